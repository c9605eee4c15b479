// Our side of the interop tests with the standard .NET serializer:
//   write-sample OUT | write-varied OUT | check-varied IN | check-graph IN | same A B
//   write-lengths N OUT | check-lengths N IN   the varied record with a level order of N bytes
// The sample values are the same as in SaveInterop.cs.
#include "engine/serialization/Serialization.h"
#include "template/save_load/GameData.h"
#include "template/save_load/SaveLibrary.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace engine::nrbf;

namespace {

// Mismatches are counted rather than ending the run, so one run lists them all; CheckRecord and
// CheckGraph turn the count into the exit status.
int failures = 0;

// Compares exactly, floats included, as a value that went through a file must come back unchanged.
// Both types need a stream operator for the message.
template <class A, class B> void Check(const std::string& name, const A& got, const B& want) {
    if (!(got == want)) {
        std::ostringstream text;
        text << name << ": got " << got << ", expected " << want;
        std::cerr << text.str() << "\n";
        ++failures;
    }
}

// These fractions all have an exact binary form, so rounding cannot blur a difference between the
// two sides.
GameData Sample() {
    return GameData(1.25f, 2.5f, {1.0f, -2.0f, 3.75f}, {30.0f, 45.0f, 0.0f}, 6.125f,
                    {0.0f, 5.0f, -10.0f}, {0.0f, 1.5f, 2.0f}, 7.5f, 8.25f);
}

// Starts from the sample and changes members in each part of the record, so a reader that falls
// back to defaults is noticed. It both writes and checks the varied files, so a change here must
// be made on the other side too.
GameData Varied() {
    GameData d = Sample();
    d.LevelNumber = 42;
    d.points = 1234.5f;
    d.Settings->Sounds = false;
    d.Settings->CameraMoveMin = 11.0f;
    d.Settings->CameraMoveMax = 55.5f;
    d.Settings->FreeCameraPositionOffset->X = 9.5f;
    d.Settings->TargetCameraLookSpeed = 0.1f;
    // Nine characters in eleven UTF-8 bytes, so a length prefix that counts characters would not
    // match.
    d.Settings->RemoteLevelOrder = "3,1,2 \xC3\xBCn\xC3\xAF";
    d.Player->Money = 777;
    d.Player->PlayerPosition = std::make_shared<Vector3DataType>(1.1f, 2.2f, 3.3f);
    d.Player->PlayerRotation = std::make_shared<QuaternionDataType>(0.1f, 0.2f, 0.3f, 0.9f);
    d.Player->PlayerSpeed = 4.75f;
    d.itemData->speedBasePrice = 99.5f;
    d.itemData->amountPriceMultiplier1 = 1.7f;
    d.itemData->thirdPointsStart = 31;
    return d;
}

// Lengths on either side of the text length prefix's byte boundaries.
GameData WithLength(const std::string& n) {
    // The count comes as text from the command line; std::stoul throws if it is not a number, and
    // main reports that. The cycling letters are one byte each, so N is also the byte length, and
    // a shifted or cut text shows up. The prefix holds seven bits per byte: 127 fits in one, 128
    // needs two.
    GameData d = Varied();
    std::string text(std::stoul(n), ' ');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = char('a' + i % 26);
    d.Settings->RemoteLevelOrder = std::move(text);
    return d;
}

// Throws when the file cannot be opened, so a missing file is reported as an error and not taken
// for an empty one.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Every field of two records, by the field tables, so no field can be forgotten.
template <class T> void CheckFields(const std::string& path, const T& got, const T& want);

// Handles plain values. The overloads below take optional text and nested records, and the nested
// ones call back into CheckFields, which is why that is declared ahead.
template <class T> void CheckValue(const std::string& name, const T& got, const T& want) {
    Check(name, got, want);
}
void CheckValue(const std::string& name, const std::optional<std::string>& got,
                const std::optional<std::string>& want) {
    Check(name, got.value_or("<null>"), want.value_or("<null>"));
}
template <Record R>
void CheckValue(const std::string& name, const std::shared_ptr<R>& got,
                const std::shared_ptr<R>& want) {
    // Neither side is dereferenced unless both are there. Two missing records count as equal.
    if (!got || !want) {
        Check(name + " present", bool(got), bool(want));
        return;
    }
    CheckFields(name, *got, *want);
}

// Unpacks the tuple from Fields() and runs CheckValue on each entry, using its member pointer on
// both records. The path grows on the way down, so a message reads like GameData.Settings.Sounds.
template <class T> void CheckFields(const std::string& path, const T& got, const T& want) {
    std::apply(
        [&](const auto&... f) {
            (CheckValue(path + "." + std::string(f.name), got.*(f.member), want.*(f.member)), ...);
        },
        T::Fields());
}

// Decodes the file and compares it with the wanted record field by field, then checks object
// identity, which equal values cannot reveal.
int CheckRecord(const std::string& path, const GameData& want) {
    const auto bytes = ReadBytes(path);
    const auto got = Decode<GameData>(bytes);
    CheckFields("GameData", *got, want);
    const auto& s = *got->Settings;
    // Each camera vector and its default must be objects of their own: if two members shared one,
    // changing the first would change the other. The eight pointers make 28 pairs.
    const std::vector<const void*> vectors{
        s.FreeCameraPositionOffset.get(), s.FreeCameraPositionOffsetDefault.get(),
        s.FreeCameraAngles.get(),         s.FreeCameraAnglesDefault.get(),
        s.TargetCameraPosOffset.get(),    s.TargetCameraPosOffsetDefault.get(),
        s.TargetCameraLookOffset.get(),   s.TargetCameraLookOffsetDefault.get()};
    for (size_t i = 0; i < vectors.size(); ++i)
        for (size_t j = i + 1; j < vectors.size(); ++j)
            Check("vectors " + std::to_string(i) + "/" + std::to_string(j) + " distinct",
                  vectors[i] != vectors[j], true);
    return failures == 0 ? 0 : 1;
}

// --- the richer graph, read as a plain decoded graph ---

const Value& MemberOf(const Graph& g, const Object& o, std::string_view name) {
    // The returned reference points into the graph, so the graph must outlive it. A member that is
    // not there throws and ends the check, as later lookups depend on it.
    const int index = g.MemberIndex(g.ClassOf(o), name);
    if (index < 0) throw std::runtime_error("no member " + std::string(name));
    return g.Values(o)[size_t(index)];
}

std::string TextOf(const Graph& g, const Value& v) {
    // Anything but a string becomes a marker text, so the caller's Check reports a mismatch. The
    // reference test comes first because only a reference has an id to look up.
    if (!v.IsReference() || g.Find(v.id)->kind != Object::Kind::String) return "<not a string>";
    return std::string(g.Find(v.id)->text);
}

// Walks a decoded graph by member name and object id, without binding it to C++ records. It covers
// what the save record does not show: shared objects, arrays with gaps, a cycle and library
// collections.
int CheckGraph(const std::string& path) {
    const auto bytes = ReadBytes(path);
    const Graph g = Decoder::Decode(bytes);
    const Object& root = *g.Root();
    Check("root class", std::string(g.ClassOf(root).name), "GraphRoot");
    const Value& shared = MemberOf(g, root, "Shared");
    Check("Shared", TextOf(g, shared), "shared text");
    // Compares ids, not texts: two equal strings stored apart would fail here.
    Check("SharedAgain is the same object", MemberOf(g, root, "SharedAgain").id, shared.id);
    Check("Boxed", MemberOf(g, root, "Boxed").real, 2.5);
    const Object& numbers = *g.Find(MemberOf(g, root, "Numbers").id);
    Check("Numbers length", numbers.length, 3);
    Check("Numbers[1]", g.Element(numbers, 1).integer, -2);
    const Object& names = *g.Find(MemberOf(g, root, "Names").id);
    Check("Names[1] null", g.Element(names, 1).IsNull(), true);
    Check("Names[2]", TextOf(g, g.Element(names, 2)), "\xC3\xBC");
    const Object& sparse = *g.Find(MemberOf(g, root, "Sparse").id);
    Check("Sparse length", sparse.length, 300);
    // Nulls on both sides of the one object at index 7 show whether runs of nulls are counted
    // correctly; a miscount would shift the object.
    Check("Sparse[6] null", g.Element(sparse, 6).IsNull(), true);
    Check("Sparse[7] present", g.Element(sparse, 7).IsReference(), true);
    Check("Sparse[299] null", g.Element(sparse, 299).IsNull(), true);
    const Object& grid = *g.Find(MemberOf(g, root, "Grid").id);
    Check("Grid length", grid.length, 4);
    Check("Grid[3]", g.Element(grid, 3).integer, 4);
    // This number is kept as text, so it is compared as text.
    Check("Money", std::string(MemberOf(g, root, "Money").text), "12.5");
    Check("Letter", MemberOf(g, root, "Letter").unsignedInteger, 0xE9u);
    // Far outside the 32-bit range, so a reader that cuts the value to 32 bits fails.
    Check("Big", MemberOf(g, root, "Big").integer, -1234567890123LL);
    Check("Real", MemberOf(g, root, "Real").real, 0.1);
    // The root refers to itself. Following ids copes with this, while blind recursion would not
    // end.
    Check("Self", MemberOf(g, root, "Self").id, root.id);
    // The list keeps its items in an array; the first is the item Sparse[7] names.
    const Object& list = *g.Find(MemberOf(g, root, "Items").id);
    // The array behind a .NET list may be longer than the list, so the count is taken from _size.
    Check("Items size", MemberOf(g, list, "_size").integer, 2);
    const Object& items = *g.Find(MemberOf(g, list, "_items").id);
    Check("Items[0] shared with Sparse[7]", g.Element(items, 0).id, g.Element(sparse, 7).id);
    const Object& katana = *g.Find(g.Element(items, 0).id);
    Check("Items[0].Name", TextOf(g, MemberOf(g, katana, "Name")), "Katana");
    Check("Items[1].Value", MemberOf(g, *g.Find(g.Element(items, 1).id), "Value").integer, 10);
    // The dictionary's entries: find both keys among the decoded strings.
    int keys = 0;
    for (const Object& o : g.Objects())
        if (o.kind == Object::Kind::String && (o.text == "Katana" || o.text == "Shield of Fire"))
            ++keys;
    // At least two, as the same text may be stored in more than one string object.
    Check("dictionary and item strings present", keys >= 2, true);
    return failures == 0 ? 0 : 1;
}

int Same(const std::string& a, const std::string& b) {
    const auto x = ReadBytes(a), y = ReadBytes(b);
    // Compares the common part first. If one file is merely the start of the other, no byte
    // differs and the length check below reports it.
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        if (x[i] != y[i]) {
            std::cerr << "files differ at byte " << i << "\n";
            return 1;
        }
    if (x.size() != y.size()) {
        std::cerr << "lengths differ: " << x.size() << " and " << y.size() << "\n";
        return 1;
    }
    std::cout << "identical, " << x.size() << " bytes\n";
    return 0;
}

} // namespace

// Runs one command per process, so the failure count belongs to that command alone. The exit
// status is 0 for success, 1 for a mismatch or an exception, and 2 when the command or its number
// of arguments is not recognised.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // WriteBytes returns nothing, so the comma operator supplies the 0 after it has run.
        if (args.size() == 2 && args[0] == "write-sample")
            return WriteBytes(args[1], Encode(Sample(), kSaveLibraryName)), 0;
        if (args.size() == 2 && args[0] == "write-varied")
            return WriteBytes(args[1], Encode(Varied(), kSaveLibraryName)), 0;
        if (args.size() == 2 && args[0] == "check-varied") return CheckRecord(args[1], Varied());
        if (args.size() == 3 && args[0] == "write-lengths")
            return WriteBytes(args[2], Encode(WithLength(args[1]), kSaveLibraryName)), 0;
        if (args.size() == 3 && args[0] == "check-lengths")
            return CheckRecord(args[2], WithLength(args[1]));
        if (args.size() == 2 && args[0] == "check-graph") return CheckGraph(args[1]);
        if (args.size() == 3 && args[0] == "same") return Same(args[1], args[2]);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    std::cerr
        << "usage: save_peer write-sample|write-varied|check-varied|check-graph FILE | same A B"
           " | write-lengths|check-lengths N FILE\n";
    return 2;
}
