/*
 * Tests a serializer that turns C++ structs into NRBF byte streams and back. The structs at the
 * top declare a class name and a table of fields, which Encode and Decode work from. Round-trip
 * tests compare a decoded graph with the one encoded, including which pointers share an object.
 * Layout and error tests instead build streams by hand with Bytes or patch encoded ones at
 * computed offsets, so they depend on exact record sizes. Failures are expected as DecodeError,
 * and most checks look for a fragment of its message.
 */
#include "engine/serialization/Serialization.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine::nrbf;

namespace {

struct Leaf {
    int32_t Value = 0;
    static constexpr std::string_view ClassName = "Leaf";
    // Ties the member name in the stream to a pointer to the C++ field, so the string has to match
    // the name stored in the data.
    static constexpr auto Fields() { return std::tuple{Field("Value", &Leaf::Value)}; }
};

struct Tree {
    std::optional<std::string> Name;
    std::shared_ptr<Leaf> A;
    std::shared_ptr<Leaf> B;
    // Can point back at its own tree. Such a loop of shared_ptr never frees itself, so a test that
    // makes one has to break it.
    std::shared_ptr<Tree> Self;
    std::vector<std::shared_ptr<Leaf>> Leaves;
    std::vector<std::pair<std::shared_ptr<Leaf>, float>> Weights;
    std::vector<std::pair<std::string, double>> Named;
    std::vector<int32_t> Numbers;
    std::vector<std::string> Words;
    bool Flag = false;
    int64_t Big = 0;
    static constexpr std::string_view ClassName = "Tree";
    static constexpr auto Fields() {
        return std::tuple{Field("Name", &Tree::Name),     Field("A", &Tree::A),
                          Field("B", &Tree::B),           Field("Self", &Tree::Self),
                          Field("Leaves", &Tree::Leaves), Field("Weights", &Tree::Weights),
                          Field("Named", &Tree::Named),   Field("Numbers", &Tree::Numbers),
                          Field("Words", &Tree::Words),   Field("Flag", &Tree::Flag),
                          Field("Big", &Tree::Big)};
    }
};

struct Pair {
    std::shared_ptr<Leaf> A, B;
    static constexpr std::string_view ClassName = "Pair";
    static constexpr auto Fields() {
        return std::tuple{Field("A", &Pair::A), Field("B", &Pair::B)};
    }
};

// Shares the class name "Leaf" but declares Value as float. Decoding an encoded Leaf into it
// therefore passes the name check and fails on the member type.
struct Other {
    float Value = 0;
    static constexpr std::string_view ClassName = "Leaf";
    static constexpr auto Fields() { return std::tuple{Field("Value", &Other::Value)}; }
};

// At 60 characters its length prefix is one byte, which the leafAt offset in the malformed input
// test relies on.
constexpr std::string_view kLibrary =
    "Tests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Hand-made streams, for layouts our encoder never writes.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& U8(uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& I32(int32_t v) {
        // Low byte first: 300 becomes 2C 01 00 00. The cast to unsigned makes the shift of a
        // negative value such as -1 well defined, giving FF four times.
        for (int i = 0; i < 4; ++i)
            data.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    // Writes a single length byte, so it suits text of up to 127 bytes. From 128 on, the top bit
    // would mean that another length byte follows.
    Bytes& Str(std::string_view s) {
        U8(uint8_t(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    // Takes 17 bytes: the record type at 0, the root id at 1, the header id at 5, the major
    // version at 9 and the minor version at 13. The version cases below patch bytes 9 and 13.
    Bytes& Header(int32_t root) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    // Describes the class and gives its value in one record: id, name, one member called Value,
    // its type (0 for primitive, 8 for Int32), the library id, then the value. The library id
    // should belong to a Library record written earlier.
    Bytes& LeafClass(int32_t id, int32_t library, int32_t value) {
        return U8(5).I32(id).Str("Leaf").I32(1).Str("Value").U8(0).U8(8).I32(library).I32(value);
    }
};

// Returns the message of a failed decode, or "no error", which matches none of the expected
// fragments. Exceptions of other types pass through and fail the test.
std::string DecodeFailure(const std::vector<uint8_t>& bytes) {
    try {
        Decode<Tree>(bytes);
    } catch (const DecodeError& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(Nrbf, RoundTripKeepsValuesAndSharedObjects) {
    Tree tree;
    tree.Name = "oak \xC3\xA9";
    tree.A = std::make_shared<Leaf>(Leaf{7});
    tree.B = tree.A; // one object, two references
    tree.Leaves = {tree.A, nullptr, std::make_shared<Leaf>(Leaf{9})};
    tree.Weights = {{tree.Leaves[2], 0.5f}, {tree.A, 1.5f}};
    tree.Named = {{"x", 1.25}, {"y", -2.0}};
    tree.Numbers = {1, -2, 3};
    tree.Words = {"a", "", "c"};
    tree.Flag = true;
    // Needs more than 32 bits, so a narrowed write or read would change it.
    tree.Big = -1234567890123;

    const auto back = Decode<Tree>(Encode(tree, kLibrary));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name, tree.Name);
    EXPECT_EQ(back->A->Value, 7);
    // Compares pointers, not values: two separate leaves both holding 7 would fail here.
    EXPECT_EQ(back->A, back->B);
    EXPECT_FALSE(back->Self);
    ASSERT_EQ(back->Leaves.size(), 3u);
    EXPECT_EQ(back->Leaves[0], back->A);
    EXPECT_FALSE(back->Leaves[1]);
    EXPECT_EQ(back->Leaves[2]->Value, 9);
    ASSERT_EQ(back->Weights.size(), 2u);
    EXPECT_EQ(back->Weights[0].first, back->Leaves[2]);
    EXPECT_EQ(back->Weights[1].second, 1.5f);
    EXPECT_EQ(back->Named, tree.Named);
    EXPECT_EQ(back->Numbers, tree.Numbers);
    EXPECT_EQ(back->Words, tree.Words);
    EXPECT_TRUE(back->Flag);
    EXPECT_EQ(back->Big, tree.Big);
}

// Text lengths are written 7 bits a byte: every length on either side of a
// byte boundary comes back whole, with a prefix of the right size, in a
// string member and in a string array alike. Array lengths go along.
TEST(Nrbf, LengthsAcrossTheirEncodingBoundariesRoundTrip) {
    // Serves as the base size for the rows below. A name of 127 bytes adds 1 + 4 + 1 + 127 = 133
    // bytes and one of 128 adds 1 + 4 + 2 + 128 = 135, so one more character costs two bytes at
    // the boundary.
    const auto emptyName = Encode(Tree{}, kLibrary).size() - 1; // a null name is one byte
    const struct {
        size_t length;
        size_t prefixBytes;
    } rows[] = {{0, 1},     {1, 1},       {127, 1},     {128, 2},    {16383, 2},
                {16384, 3}, {2097151, 3}, {2097152, 4}, {2097153, 4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.length);
        std::string text(r.length, 'x');
        // A repeating alphabet, unlike a run of one letter, shows text that came back shifted.
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = char('a' + i % 26);
        Tree tree;
        tree.Name = text;
        const auto bytes = Encode(tree, kLibrary);
        // The name's object record: a type byte, an id and the prefixed text.
        EXPECT_EQ(bytes.size(), emptyName + 1 + 4 + r.prefixBytes + r.length);
        const auto back = Decode<Tree>(bytes);
        ASSERT_TRUE(back && back->Name);
        EXPECT_EQ(back->Name->size(), r.length);
        EXPECT_TRUE(*back->Name == text);

        if (r.length > 16384) continue; // the arrays below only need their sizes crossed
        Tree lists;
        lists.Words = {text, "", text};
        lists.Numbers.assign(r.length, 7);
        const auto listsBack = Decode<Tree>(Encode(lists, kLibrary));
        ASSERT_TRUE(listsBack);
        EXPECT_TRUE(listsBack->Words == lists.Words);
        EXPECT_EQ(listsBack->Numbers, lists.Numbers);
    }
}

TEST(Nrbf, CyclesDecodeWithoutEndlessRecursion) {
    auto tree = std::make_shared<Tree>();
    tree->Self = tree;
    const auto back = Decode<Tree>(Encode(*tree, kLibrary));
    // The decoded root must be its own Self, the same object and not a copy one level down.
    EXPECT_EQ(back->Self, back);
    // Both loops are cut by hand, since each tree otherwise keeps itself alive after the test
    // ends.
    back->Self.reset();
    tree->Self.reset();
}

TEST(Nrbf, IdsFollowFirstMeetingAndClassDescriptionIsSentOnce) {
    Tree tree;
    tree.A = std::make_shared<Leaf>(Leaf{1});
    tree.B = std::make_shared<Leaf>(Leaf{2});
    const auto bytes = Encode(tree, kLibrary);
    const Graph graph = Decoder::Decode(bytes);
    EXPECT_EQ(graph.RootId(), 1);
    EXPECT_EQ(graph.LibraryName(2), kLibrary);
    // Root 1, library 2, then A 3 and B 4 (Name is null and takes no id).
    const Object* a = graph.Find(3);
    const Object* b = graph.Find(4);
    ASSERT_TRUE(a && b);
    // An object's offset is the position of its record's type byte. The first Leaf carries the
    // full class description, and the second only refers back to it.
    EXPECT_EQ(bytes[a->offset], uint8_t(RecordType::ClassWithMembersAndTypes));
    EXPECT_EQ(bytes[b->offset], uint8_t(RecordType::ClassWithId));
    EXPECT_LT(a->offset, b->offset);
}

TEST(Nrbf, ReadsReferencesInAnyOrderAndAnyLibraryName) {
    // The leaf is written before the root that refers to it, and twice referred to.
    Bytes s;
    s.Header(1).Library(2, "Whatever library name").LeafClass(3, 2, 42);
    // The root has two members, both of type 4 (class). Each then names its class and library, and
    // the last id is the root's own library.
    s.U8(5)
        .I32(1)
        .Str("Pair")
        .I32(2)
        .Str("A")
        .Str("B")
        .U8(4)
        .U8(4)
        .Str("Leaf")
        .I32(2)
        .Str("Leaf")
        .I32(2)
        .I32(2);
    // Two references to id 3 fill A and B, then 11 ends the message. Both members must end up
    // holding the one leaf.
    s.U8(9).I32(3).U8(9).I32(3).U8(11);
    const auto pair = Decode<Pair>(s.data);
    ASSERT_TRUE(pair->A);
    EXPECT_EQ(pair->A->Value, 42);
    EXPECT_EQ(pair->A, pair->B);
}

TEST(Nrbf, IgnoresBytesAfterMessageEnd) {
    auto bytes = Encode(Leaf{5}, kLibrary);
    bytes.insert(bytes.end(), {0xFF, 0x00, 0x13});
    EXPECT_EQ(Decode<Leaf>(bytes)->Value, 5);
}

TEST(Nrbf, MalformedInputIsReportedWithWhatAndWhere) {
    const auto valid = Encode(Leaf{5}, kLibrary);
    // Gives 17 + 1 + 4 + 1 + 60 = 83, the type byte of the Leaf record. The class name's length
    // prefix is then at leafAt + 5 and the member count at leafAt + 10.
    const size_t leafAt = 17 + 1 + 4 + 1 + kLibrary.size(); // after header and library records
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    // Overwrites bytes in a copy without changing its length, so the patch has to fit inside the
    // valid stream.
    auto with = [&](size_t at, std::initializer_list<uint8_t> patch) {
        auto b = valid;
        std::copy(patch.begin(), patch.end(), b.begin() + long(at));
        return b;
    };
    Bytes missingRef;
    missingRef.Header(1).Library(2, "L");
    // The root here is a Pair although Tree is asked for. The expected message is about id 77, so
    // dangling references must be reported before the root's class is compared.
    missingRef.U8(5).I32(1).Str("Pair").I32(1).Str("A").U8(2).I32(2).U8(9).I32(77).U8(11);
    Bytes hugeArray;
    // Claims a million Int32 elements but supplies four bytes, so the count has to be checked
    // against the input that remains.
    hugeArray.Header(1).U8(15).I32(1).I32(1000000).U8(8).I32(1).U8(11);
    Bytes hugeNulls;
    hugeNulls.Header(1).U8(16).I32(1).I32(3).U8(14).I32(1000000).U8(11);
    Bytes wrongRoot;
    wrongRoot.Header(1).Library(2, "L").LeafClass(1, 2, 1).U8(11);
    // The two string length rows sit on either side of a limit. FF FF FF FF 07 decodes to
    // 2147483647, a legal prefix but far longer than the input, while 80 80 80 80 08 gives
    // 2147483648, which the prefix itself may not hold.
    const std::vector<Case> cases = {
        {"empty", {}, "empty input"},
        {"not a header", {7, 1, 2}, "expected a SerializedStreamHeader record"},
        {"major version", with(9, {2}),
         "format version 2.0 is newer than 1.0, the one read here at byte 9"},
        {"minor version", with(13, {1}),
         "format version 1.1 is newer than 1.0, the one read here at byte 9"},
        {"older version", with(9, {0}), "unsupported format version 0.0 at byte 9"},
        {"unknown record", with(leafAt, {0x63}),
         "unknown record type 99 at byte " + std::to_string(leafAt)},
        {"cut", std::vector<uint8_t>(valid.begin(), valid.end() - 6),
         "input ends inside the ClassWithMembersAndTypes record"},
        {"no end", std::vector<uint8_t>(valid.begin(), valid.end() - 1),
         "input ends without a MessageEnd record"},
        {"member count", with(leafAt + 1 + 4 + 5, {0xFF, 0xFF, 0xFF, 0x7F}),
         "member count 2147483647 exceeds"},
        {"string length", with(leafAt + 5, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "string length"},
        {"length past 32 bits", with(leafAt + 5, {0x80, 0x80, 0x80, 0x80, 0x08}),
         "string length prefix too large at byte " + std::to_string(leafAt + 5)},
        {"missing reference", missingRef.data, "reference to missing object id 77 at byte"},
        {"huge primitive array", hugeArray.data, "array of 1000000 elements exceeds"},
        {"null run past the end", hugeNulls.data,
         "run of 1000000 nulls exceeds the 3 elements left"},
        {"root of the wrong class", wrongRoot.data, "root is of class 'Leaf', expected 'Tree'"},
    };
    for (const auto& c : cases)
        EXPECT_NE(DecodeFailure(c.bytes).find(c.expected), std::string::npos)
            << c.name << ": " << DecodeFailure(c.bytes);
}

TEST(Nrbf, EveryCutOfAValidFileIsACleanError) {
    Tree tree;
    tree.Name = "name";
    tree.A = std::make_shared<Leaf>(Leaf{1});
    tree.Leaves = {tree.A, nullptr};
    tree.Weights = {{tree.A, 2.0f}};
    tree.Numbers = {4, 5};
    tree.Words = {"w"};
    const auto bytes = Encode(tree, kLibrary);
    // Runs from the empty input to one byte short of the whole, where only the end record is
    // missing. An exception of another type also fails the check.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(length));
        EXPECT_THROW(Decode<Tree>(cut), DecodeError) << "cut at " << length;
    }
}

TEST(Nrbf, TypeMismatchNamesTheMember) {
    try {
        Decode<Other>(Encode(Leaf{3}, kLibrary));
        // Reached only if the decode succeeds, so an Int32 quietly converted to float counts as a
        // failure.
        FAIL();
    } catch (const DecodeError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "member 'Value' of class 'Leaf' is of type Int32, expected Single"),
                  std::string::npos)
            << e.what();
    }
}
