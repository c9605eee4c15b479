/*
 * Supplies the codecs for field types and the template bodies of Encoder and Binder that turn a
 * record into bytes and back. When writing, WriteObject puts an object's fields down through
 * Codec::Member, where nested records and arrays appear as references, each with a callback that
 * writes it under its id. When reading, the bytes become a Graph first; then Get makes one record
 * per object, and Fill reads its fields through Codec::Read, which calls Get again for nested
 * records. Both directions follow Fields().
 */
#pragma once
// Record graphs to MS-NRBF bytes and back:
//   auto bytes = nrbf::Encode(record, "MyLibrary, Version=1.0.0.0, ...");
//   std::shared_ptr<GameData> back = nrbf::Decode<GameData>(bytes);
// Field types: bool, the fixed-size integers, float, double, std::string,
// std::optional<std::string> (absent = null), std::shared_ptr<R> of a record
// R (null allowed, shared pointers stay shared), std::vector of any of these
// (an array), and std::vector<std::pair<K, V>> (an ordered map, written as
// one object array of alternating keys and values).
#include "engine/core/Log.h"
#include "engine/serialization/Binder.h"
#include "engine/serialization/Decoder.h"
#include "engine/serialization/Encoder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::nrbf {

// Codec<T> writes and reads one field type. Unsupported types do not compile.
template <class T> struct Codec;

namespace detail {

std::string Describe(const Binder& binder, const Value& value);

// Codec for values stored inline. A member's type is already in the class description, so Member
// writes the bare value. Elements of an object array have no such description, so Element puts a
// MemberPrimitiveTyped record and the type byte first: for a float, the bytes 8 and 11, then the
// value.
template <class T, PrimitiveType P> struct PrimitiveCodec {
    static constexpr BinaryType kBinaryType = BinaryType::Primitive;
    static constexpr PrimitiveType kPrimitive = P;
    static void TypeInfo(Encoder& e) { e.Byte(uint8_t(P)); }
    static void Member(Encoder& e, const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            e.Byte(value ? 1 : 0);
        else
            e.Raw(value);
    }
    static void Element(Encoder& e, const T& value) {
        e.Type(RecordType::MemberPrimitiveTyped);
        e.Byte(uint8_t(P));
        Member(e, value);
    }
    static void Read(Binder& b, const Value& value, T& out, const Binder::Site& site) {
        // The test comes first because the branches below pick the member of Value by T alone.
        // Integers of all widths share two members, split by signedness, and are cast back to T.
        if (!value.Is(P))
            Binder::Fail(site, "is " + Describe(b, value) + ", expected " +
                                   std::string(PrimitiveTypeName(P)));
        if constexpr (std::is_same_v<T, bool>)
            out = value.boolean;
        else if constexpr (std::is_same_v<T, float>)
            out = value.single;
        else if constexpr (std::is_same_v<T, double>)
            out = value.real;
        else if constexpr (std::is_signed_v<T>)
            out = T(value.integer);
        else
            out = T(value.unsignedInteger);
    }
};

// Texts are written in place, each as a string record with a fresh id, so equal texts are written
// again and not referenced. A null reads as an empty std::string or as an optional without a
// value; only the optional can write a null back.
template <class S> struct TextCodec {
    static constexpr BinaryType kBinaryType = BinaryType::String;
    static void TypeInfo(Encoder&) {}
    static void Member(Encoder& e, const S& value) {
        if constexpr (std::is_same_v<S, std::optional<std::string>>) {
            if (!value) {
                e.Type(RecordType::ObjectNull);
                return;
            }
            Write(e, *value);
        } else {
            Write(e, value);
        }
    }
    static void Element(Encoder& e, const S& value) { Member(e, value); }
    static void Write(Encoder& e, const std::string& text) {
        e.Type(RecordType::BinaryObjectString);
        e.Int32(e.NextId());
        e.String(text);
    }
    static void Read(Binder& b, const Value& value, S& out, const Binder::Site& site) {
        if (value.IsNull()) {
            out = S{};
            return;
        }
        if (!value.IsReference() || b.Target(value).kind != Object::Kind::String)
            Binder::Fail(site, "is " + Describe(b, value) + ", expected a string");
        out = std::string(b.Target(value).text);
    }
};

// Objects arrays are bound into vectors; refuse lengths the input could not
// have carried element by element, so a null run cannot make us allocate wildly.
void CheckArrayLength(const Binder& b, const Object& array, const Binder::Site& site);
const Object& ArrayTarget(Binder& b, const Value& value, const Binder::Site& site);

} // namespace detail

template <> struct Codec<bool> : detail::PrimitiveCodec<bool, PrimitiveType::Boolean> {};
template <> struct Codec<uint8_t> : detail::PrimitiveCodec<uint8_t, PrimitiveType::Byte> {};
template <> struct Codec<int8_t> : detail::PrimitiveCodec<int8_t, PrimitiveType::SByte> {};
template <> struct Codec<int16_t> : detail::PrimitiveCodec<int16_t, PrimitiveType::Int16> {};
template <> struct Codec<uint16_t> : detail::PrimitiveCodec<uint16_t, PrimitiveType::UInt16> {};
template <> struct Codec<int32_t> : detail::PrimitiveCodec<int32_t, PrimitiveType::Int32> {};
template <> struct Codec<uint32_t> : detail::PrimitiveCodec<uint32_t, PrimitiveType::UInt32> {};
template <> struct Codec<int64_t> : detail::PrimitiveCodec<int64_t, PrimitiveType::Int64> {};
template <> struct Codec<uint64_t> : detail::PrimitiveCodec<uint64_t, PrimitiveType::UInt64> {};
template <> struct Codec<float> : detail::PrimitiveCodec<float, PrimitiveType::Single> {};
template <> struct Codec<double> : detail::PrimitiveCodec<double, PrimitiveType::Double> {};
template <> struct Codec<std::string> : detail::TextCodec<std::string> {};
template <>
struct Codec<std::optional<std::string>> : detail::TextCodec<std::optional<std::string>> {};

// A record field is just an id in the bytes: Member writes a reference, and the object itself
// becomes a record of its own through WriteObject. Reading relies on Binder::Get, which hands out
// the same pointer for the same id, so sharing and cycles survive.
template <Record R> struct Codec<std::shared_ptr<R>> {
    static constexpr BinaryType kBinaryType = BinaryType::Class;
    static void TypeInfo(Encoder& e) {
        e.String(R::ClassName);
        e.Int32(e.LibraryId());
    }
    static void Member(Encoder& e, const std::shared_ptr<R>& value) {
        if (!value) {
            e.Type(RecordType::ObjectNull);
            return;
        }
        e.Type(RecordType::MemberReference);
        e.Int32(e.Reference(value.get()));
    }
    static void Element(Encoder& e, const std::shared_ptr<R>& value) { Member(e, value); }
    static void Read(Binder& b, const Value& value, std::shared_ptr<R>& out,
                     const Binder::Site& site) {
        if (value.IsNull()) {
            out.reset();
            return;
        }
        if (!value.IsReference() || b.Target(value).kind != Object::Kind::Class)
            Binder::Fail(site, "is " + detail::Describe(b, value) +
                                   ", expected an object of class '" + std::string(R::ClassName) +
                                   "'");
        out = b.Get<R>(value.id, site.object);
    }
};

template <class E> struct Codec<std::vector<E>> {
    static constexpr BinaryType kElementType = Codec<E>::kBinaryType;
    // Primitives and texts have array kinds of their own; everything else, nested arrays included,
    // is an array of objects. So std::vector<float> is PrimitiveArray, and a vector of those is
    // ObjectArray.
    static constexpr BinaryType kBinaryType =
        kElementType == BinaryType::Primitive ? BinaryType::PrimitiveArray
        : kElementType == BinaryType::String  ? BinaryType::StringArray
                                              : BinaryType::ObjectArray;
    static void TypeInfo(Encoder& e) {
        if constexpr (kElementType == BinaryType::Primitive) e.Byte(uint8_t(Codec<E>::kPrimitive));
    }
    static void Member(Encoder& e, const std::vector<E>& value) {
        e.Type(RecordType::MemberReference);
        // The vector's own address is handed over with the function that knows its type, so the
        // record must stay in place and unchanged until Encode returns. An empty vector still gets
        // an array record, of length 0, and not a null.
        e.Int32(e.Reference(&value, &WriteArray));
    }
    static void Element(Encoder& e, const std::vector<E>& value) { Member(e, value); }
    static void WriteArray(Encoder& e, const void* object, int32_t id) {
        const auto& items = *static_cast<const std::vector<E>*>(object);
        if constexpr (kElementType == BinaryType::Primitive) {
            e.Type(RecordType::ArraySinglePrimitive);
            e.Int32(id);
            e.Int32(int32_t(items.size()));
            e.Byte(uint8_t(Codec<E>::kPrimitive));
            for (const E& item : items)
                Codec<E>::Member(e, item);
        } else {
            e.Type(kElementType == BinaryType::String ? RecordType::ArraySingleString
                                                      : RecordType::ArraySingleObject);
            e.Int32(id);
            e.Int32(int32_t(items.size()));
            for (const E& item : items)
                Codec<E>::Element(e, item);
        }
    }
    static void Read(Binder& b, const Value& value, std::vector<E>& out, const Binder::Site& site) {
        out.clear();
        if (value.IsNull()) return;
        const Object& array = detail::ArrayTarget(b, value, site);
        detail::CheckArrayLength(b, array, site);
        // Only after CheckArrayLength, as the length comes from the input. Elements that a sparse
        // array leaves out come back from Graph::Element as null, which a text or pointer element
        // takes as empty and a primitive one refuses.
        out.resize(size_t(array.length));
        for (int64_t i = 0; i < array.length; ++i)
            Codec<E>::Read(b, b.GetGraph().Element(array, i), out[size_t(i)], site);
    }
};

template <class K, class V> struct Codec<std::vector<std::pair<K, V>>> {
    using Map = std::vector<std::pair<K, V>>;
    static constexpr BinaryType kBinaryType = BinaryType::ObjectArray;
    static void TypeInfo(Encoder&) {}
    static void Member(Encoder& e, const Map& value) {
        e.Type(RecordType::MemberReference);
        e.Int32(e.Reference(&value, &WriteArray));
    }
    static void Element(Encoder& e, const Map& value) { Member(e, value); }
    static void WriteArray(Encoder& e, const void* object, int32_t id) {
        const auto& entries = *static_cast<const Map*>(object);
        e.Type(RecordType::ArraySingleObject);
        e.Int32(id);
        // Each entry takes two elements: 3 entries give the length 6, and on reading, entry 1
        // comes from elements 2 and 3. Order and repeated keys are kept.
        e.Int32(int32_t(entries.size() * 2));
        for (const auto& [key, mapped] : entries) {
            Codec<K>::Element(e, key);
            Codec<V>::Element(e, mapped);
        }
    }
    static void Read(Binder& b, const Value& value, Map& out, const Binder::Site& site) {
        out.clear();
        if (value.IsNull()) return;
        const Object& array = detail::ArrayTarget(b, value, site);
        detail::CheckArrayLength(b, array, site);
        // Halving an odd length rounds down, which would silently drop the last key.
        if (array.length % 2 != 0) Binder::Fail(site, "has an odd number of key/value elements");
        out.resize(size_t(array.length / 2));
        for (int64_t i = 0; i < array.length / 2; ++i) {
            Codec<K>::Read(b, b.GetGraph().Element(array, 2 * i), out[size_t(i)].first, site);
            Codec<V>::Read(b, b.GetGraph().Element(array, 2 * i + 1), out[size_t(i)].second, site);
        }
    }
};

// ---- Encoder templates ----

template <Record R> void Encoder::Encode(const R& root, std::vector<uint8_t>& out) {
    Begin(out);
    // The header holds the root's id, so the id is taken first, while the root object itself has
    // to wait until the header is written.
    const int32_t rootId = Reference(&root);
    WriteHeader(rootId);
    Drain();
}

template <Record R> int32_t Encoder::Reference(const R* object) {
    return Reference(object, [](Encoder& e, const void* o, int32_t id) {
        e.WriteObject(*static_cast<const R*>(o), id);
    });
}

// The format groups the parts of all members, hence three passes over the same fields: names,
// kinds, then extra type data. For three floats X, Y and Z they give the three names, the bytes 0
// 0 0 and the bytes 11 11 11. Kinds without extra data, such as String, add nothing in the last
// pass.
template <Record R> void Encoder::WriteDescription(int32_t library) {
    constexpr auto fields = R::Fields();
    String(R::ClassName);
    Int32(int32_t(std::tuple_size_v<decltype(fields)>));
    std::apply([&](const auto&... f) { (String(f.name), ...); }, fields);
    std::apply(
        [&](const auto&... f) {
            (Byte(uint8_t(Codec<typename std::decay_t<decltype(f)>::Type>::kBinaryType)), ...);
        },
        fields);
    std::apply(
        [&](const auto&... f) {
            (Codec<typename std::decay_t<decltype(f)>::Type>::TypeInfo(*this), ...);
        },
        fields);
    Int32(library);
}

template <Record R> const std::vector<uint8_t>& Encoder::CachedDescription() {
    // The library is always the second id (the root is the first), so one copy serves all.
    static const std::vector<uint8_t> description = [] {
        std::vector<uint8_t> bytes;
        Encoder scratch({});
        scratch.Begin(bytes);
        // Set by hand because TypeInfo of a record field writes LibraryId(), which has to agree
        // with the id passed to WriteDescription. The bytes are built once for each R, on first
        // use.
        scratch.libraryId_ = kUsualLibraryId;
        scratch.WriteDescription<R>(kUsualLibraryId);
        scratch.End();
        return bytes;
    }();
    return description;
}

template <Record R> void Encoder::WriteObject(const R& object, int32_t id) {
    const int32_t library = LibraryId();
    const void* tag = &TypeTag<R>::id;
    // Just the first object of a class carries its description, and later ones name that object's
    // id. If object 3 described the class, object 7 is written as ClassWithId, 7, 3 and then its
    // values.
    if (const int32_t metadataId = ClassMetadataId(tag)) {
        Type(RecordType::ClassWithId);
        Int32(id);
        Int32(metadataId);
    } else {
        classes_.emplace_back(tag, id);
        Type(RecordType::ClassWithMembersAndTypes);
        Int32(id);
        if (library == kUsualLibraryId) {
            const auto& description = CachedDescription<R>();
            Bytes(description.data(), description.size());
        } else {
            WriteDescription<R>(library);
        }
    }
    // The values carry no names, so they must come in the same order as in the description; both
    // take it from Fields().
    std::apply(
        [&](const auto&... f) {
            (Codec<typename std::decay_t<decltype(f)>::Type>::Member(*this, object.*(f.member)),
             ...);
        },
        R::Fields());
}

// ---- Binder templates ----

template <Record R> std::shared_ptr<R> Binder::Root() {
    // A null root is a valid result and not an error, so callers of Decode must expect a null
    // pointer.
    if (graph_.RootId() == 0) return nullptr;
    const Object& root = *graph_.Root();
    if (root.kind != Object::Kind::Class)
        throw DecodeError(std::string("root is ") +
                              (root.kind == Object::Kind::String ? "a string" : "an array") +
                              ", expected an object of class '" + std::string(R::ClassName) + "'",
                          root.offset);
    if (graph_.ClassOf(root).name != R::ClassName)
        throw DecodeError("root is of class '" + Log::Excerpt(graph_.ClassOf(root).name, 40) +
                              "', expected '" + std::string(R::ClassName) + "'",
                          root.offset);
    return Get<R>(root.id, root);
}

template <Record R> std::shared_ptr<R> Binder::Get(int32_t id, const Object& where) {
    const Object& object = *graph_.Find(id);
    // The object's position in Objects() serves as the index into made_, which saves a second
    // search by id: the third object uses slot 2.
    const size_t slot = size_t(&object - graph_.Objects().data());
    if (made_.empty()) made_.resize(graph_.ObjectCount());
    Made& made = made_[slot];
    if (made.record) {
        // The tag guards the cast below, which is right only when the stored record really is an
        // R.
        if (made.typeTag != &TypeTag<R>::id)
            throw DecodeError("object id " + std::to_string(id) + " is read as two classes",
                              where.offset);
        return std::static_pointer_cast<R>(made.record);
    }
    if (graph_.ClassOf(object).name != R::ClassName)
        throw DecodeError("reference to object id " + std::to_string(id) + " of class '" +
                              Log::Excerpt(graph_.ClassOf(object).name, 40) + "', expected '" +
                              std::string(R::ClassName) + "'",
                          where.offset);
    // Get, Fill and Codec::Read call each other for nested records, so this bounds the call stack.
    if (++depth_ > 256) throw DecodeError("records nested more than 256 deep", object.offset);
    std::shared_ptr<R> record;
    // Fill sets every field or throws, so defaults from the ordinary constructor would be lost
    // anyway; the Empty constructor is preferred where a record has one.
    if constexpr (std::is_constructible_v<R, EmptyTag>)
        record = std::make_shared<R>(Empty);
    else
        record = std::make_shared<R>();
    made_[slot] = {id, &TypeTag<R>::id, record}; // before the fields: cycles end here
    Fill(*record, object);
    --depth_;
    return record;
}

// The answer is kept per class of the graph, so a long list of objects of one class compares the
// names once. The tag tells for which R it was worked out; another R asking about the same class
// works it out anew.
template <Record R> bool Binder::MembersInFieldOrder(uint32_t classIndex, const ClassInfo& info) {
    if (classMatch_.size() <= classIndex) classMatch_.resize(classIndex + 1);
    ClassMatch& match = classMatch_[classIndex];
    if (match.typeTag != &TypeTag<R>::id) {
        const auto members = graph_.Members(info);
        constexpr auto fields = R::Fields();
        // A differing count makes this false at once, and then && keeps members[i++] from being
        // evaluated, so the index cannot run past the end.
        bool inOrder = members.size() == std::tuple_size_v<decltype(fields)>;
        size_t i = 0;
        std::apply(
            [&](const auto&... f) { ((inOrder = inOrder && members[i++].name == f.name), ...); },
            fields);
        match = {&TypeTag<R>::id, inOrder};
    }
    return match.inOrder;
}

template <Record R> void Binder::RefuseUnknownMembers(const Object& object, const ClassInfo& info) {
    for (const MemberInfo& member : graph_.Members(info)) {
        bool known = false;
        std::apply([&](const auto&... f) { ((known = known || member.name == f.name), ...); },
                   R::Fields());
        if (!known)
            throw NewerFormatError("class '" + std::string(R::ClassName) +
                                       "' has a member this program does not know ('" +
                                       Log::Excerpt(member.name, 40) + "')",
                                   object.offset);
    }
}

template <Record R> void Binder::Fill(R& record, const Object& object) {
    const ClassInfo& info = graph_.ClassOf(object);
    const auto values = graph_.Values(object);
    const bool inOrder = MembersInFieldOrder<R>(object.classIndex, info);
    // A member more is a newer record, whose reading and saving again here would lose it.
    if (!inOrder) RefuseUnknownMembers<R>(object, info);
    int hint = 0;
    std::apply(
        [&](const auto&... f) {
            (
                [&] {
                    using T = typename std::decay_t<decltype(f)>::Type;
                    const Site site{object, R::ClassName, f.name};
                    // In order, the position is the index. Otherwise the name is looked up with
                    // the position as a hint: for members stored as Y, X, Z the field X is found
                    // at 1. Fail has to throw for a missing one, as -1 is no index into values.
                    const int index = inOrder ? hint++ : graph_.MemberIndex(info, f.name, hint++);
                    if (index < 0) Fail(site, "is missing");
                    Codec<T>::Read(*this, values[size_t(index)], record.*(f.member), site);
                }(),
                ...);
        },
        R::Fields());
}

// ---- Entry points ----

template <Record R> std::vector<uint8_t> Encode(const R& root, std::string_view libraryName) {
    return Encoder(libraryName).Encode(root);
}

template <Record R> std::shared_ptr<R> Decode(std::span<const uint8_t> bytes) {
    // The graph and the binder end with this call. The records outlive them because the codecs
    // copy texts and numbers out of the graph.
    const Graph graph = Decoder::Decode(bytes);
    return Binder(graph).Root<R>();
}

} // namespace engine::nrbf
