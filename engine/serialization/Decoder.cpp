/*
 * Parses a byte stream into a Graph in one forward pass. After the header, top-level records are
 * read until MessageEnd; each class or array record reads its own values, which may hold further
 * records, so reading recurses. Names and texts are views into the graph's own byte buffer, while
 * objects point to their classes and values by table index, because those tables grow during the
 * pass. References are noted by id and checked only at the end, when the objects are sorted by id,
 * since a target may come after its referrer. A fault throws and abandons the graph.
 */
#include "engine/serialization/Decoder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine::nrbf {
namespace {

// Nesting of objects written inside other objects' values; standard writers
// nest only strings and boxed primitives, so this is far above real files.
constexpr int kMaxDepth = 64;

// Smallest number of bytes one value of the type takes in the stream. ReadArrayElements uses it to
// check an array's length against the input before making room for the values.
size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 1; // Char, Decimal: at least one byte each
    }
}

} // namespace

// The bytes are copied into the graph before the Decoder is built, since its constructor takes the
// buffer's address and size. The copy must not change afterwards: class names, member names and
// texts are views into it.
Graph Decoder::Decode(std::span<const uint8_t> bytes) {
    Graph graph;
    graph.bytes_.assign(bytes.begin(), bytes.end());
    Decoder decoder(graph);
    decoder.Run();
    return graph;
}

Decoder::Decoder(Graph& graph)
    : graph_(graph), data_(graph.bytes_.data()), size_(graph.bytes_.size()) {}

namespace {
// Up to this many classes are searched in the list alone; the next one, the 17th, starts the hash
// map.
constexpr size_t kLinearClasses = 16;
} // namespace

void Decoder::AddClassOf(int32_t objectId, uint32_t classIndex) {
    classOfObject_.emplace_back(objectId, classIndex);
    // The entry that crosses the limit copies the whole list into the map, itself included; later
    // classes are added one by one. Going through the list in order lets a later record with the
    // same id overwrite an earlier one.
    if (classOfObject_.size() == kLinearClasses + 1)
        for (const auto& [id, index] : classOfObject_)
            classIndex_[id] = index;
    else if (classOfObject_.size() > kLinearClasses + 1)
        classIndex_[objectId] = classIndex;
}

// Gives null for an id that no class description was read for. The pointer leads into the list or
// the map, so it is to be read before the next AddClassOf, as ReadClassRecord does.
const uint32_t* Decoder::FindClassOf(int32_t objectId) const {
    // This has to match the limit in AddClassOf: the map is filled exactly when the list first
    // exceeds kLinearClasses.
    if (classOfObject_.size() > kLinearClasses) {
        const auto it = classIndex_.find(objectId);
        return it == classIndex_.end() ? nullptr : &it->second;
    }
    // Latest first: a later record with the same id is the one that counts, as in the map.
    for (auto it = classOfObject_.rbegin(); it != classOfObject_.rend(); ++it)
        if (it->first == objectId) return &it->second;
    return nullptr;
}

void Decoder::Run() {
    // Sizes for a typical small record, so that decoding it grows no table.
    graph_.objects_.reserve(32);
    graph_.classes_.reserve(8);
    graph_.members_.reserve(64);
    graph_.values_.reserve(64);
    references_.reserve(32);
    ReadHeader();
    // Ends only at MessageEnd; running out of input throws instead, so Finish sees complete
    // streams only.
    while (ReadTopLevelRecord()) {
    }
    Finish();
}

void Decoder::Fail(const std::string& what, size_t offset) const {
    throw DecodeError(what, offset);
}

// The error's offset is the end of the input, where bytes ran out; the start of the unfinished
// record goes into the text. The bounds check covers a record that was due to begin exactly at the
// end.
void Decoder::Truncated() const {
    const uint8_t type = recordStart_ < size_ ? data_[recordStart_] : 0;
    Fail("input ends inside the " + std::string(RecordTypeName(type)) +
             " record that begins at byte " + std::to_string(recordStart_),
         size_);
}

// Each reader checks here, or against Remaining(), before it moves pos_, so pos_ never passes
// size_ and the subtraction in Remaining() cannot wrap around.
void Decoder::Need(size_t bytes) {
    if (Remaining() < bytes) Truncated();
}

uint8_t Decoder::U8() {
    Need(1);
    return data_[pos_++];
}

template <class T> T Decoder::Fixed() {
    Need(sizeof(T));
    T value;
    // Copied rather than read through a cast pointer, because values lie at any byte position and
    // may be unaligned.
    std::memcpy(&value, data_ + pos_, sizeof(T)); // the format and our targets are little-endian
    pos_ += sizeof(T);
    return value;
}

int32_t Decoder::I32() {
    return Fixed<int32_t>();
}

// The length comes in groups of 7 bits, lowest first, with the high bit set on each byte that has
// another after it: AC 02 gives 0x2C + (2 << 7) = 300. The result is a view into the graph's
// buffer, not a copy.
std::string_view Decoder::LengthPrefixedString() {
    const size_t start = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        const uint8_t byte = U8();
        // Four bytes have given 28 bits, so the fifth may add only 3 more, which keeps the length
        // within 31 bits.
        if (i == 4 && byte > 0x07) Fail("string length prefix too large", start);
        length |= uint32_t(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80)) break;
        if (i == 4) Fail("string length prefix longer than 5 bytes", start);
    }
    if (length > Remaining())
        Fail("string length " + std::to_string(length) + " exceeds the " +
                 std::to_string(Remaining()) + " bytes left",
             start);
    std::string_view text(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return text;
}

PrimitiveType Decoder::ReadPrimitiveType() {
    const size_t at = pos_;
    const uint8_t t = U8();
    if (t == 0 || t == 4 || t > 16) Fail("invalid primitive type " + std::to_string(t), at);
    return PrimitiveType(t);
}

BinaryType Decoder::ReadBinaryType() {
    const size_t at = pos_;
    const uint8_t t = U8();
    if (t > 7) Fail("invalid member binary type " + std::to_string(t), at);
    return BinaryType(t);
}

void Decoder::ReadHeader() {
    recordStart_ = 0;
    if (size_ == 0) Fail("empty input, expected a SerializedStreamHeader record", 0);
    if (data_[0] != uint8_t(RecordType::SerializedStreamHeader))
        Fail("expected a SerializedStreamHeader record, found record type " +
                 std::to_string(data_[0]),
             0);
    // Steps over the type byte, which was checked through data_[0] without moving pos_.
    pos_ = 1;
    graph_.rootId_ = I32();
    I32(); // header id
    const size_t versionAt = pos_;
    const int32_t major = I32();
    const int32_t minor = I32();
    const std::string version = std::to_string(major) + "." + std::to_string(minor);
    // Tested before the general check so that a newer file gets its own error type: 1.1 and 2.0
    // raise NewerFormatError, while 0.9 falls through to the plain DecodeError below.
    if (major > 1 || (major == 1 && minor > 0))
        throw NewerFormatError(
            "format version " + version + " is newer than 1.0, the one read here", versionAt);
    if (major != 1 || minor != 0) Fail("unsupported format version " + version, versionAt);
}

bool Decoder::ReadTopLevelRecord() {
    recordStart_ = pos_;
    // Checked before U8 so that a missing MessageEnd is reported as such and not as a truncated
    // record.
    if (pos_ >= size_) Fail("input ends without a MessageEnd record", pos_);
    const size_t start = pos_;
    const auto type = RecordType(U8());
    switch (type) {
    case RecordType::MessageEnd:
        return false;
    case RecordType::BinaryLibrary:
        ReadLibrary(start);
        return true;
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
        ReadClassRecord(type, start);
        return true;
    case RecordType::BinaryObjectString:
        ReadStringRecord(start);
        return true;
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
        ReadArrayRecord(type, start);
        return true;
    // Known types that have no place between top-level records: values belong to an object or
    // array, and the header comes once, at the start. Numbers outside the enum match no case and
    // reach the Fail after the switch.
    case RecordType::SerializedStreamHeader:
    case RecordType::MemberPrimitiveTyped:
    case RecordType::MemberReference:
    case RecordType::ObjectNull:
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple:
        Fail("record type " + std::to_string(int(type)) + " (" +
                 std::string(RecordTypeName(uint8_t(type))) + ") outside an object",
             start);
    }
    Fail("unknown record type " + std::to_string(int(type)), start);
}

void Decoder::ReadLibrary(size_t start) {
    const int32_t id = I32();
    const std::string_view name = LengthPrefixedString();
    for (const auto& library : graph_.libraries_)
        if (library.id == id) Fail("duplicate library id " + std::to_string(id), start);
    graph_.libraries_.push_back({id, name});
}

// Hands back an index, not a pointer, because reading nested objects can move the table. The index
// holds until Finish sorts the objects.
uint32_t Decoder::AddObject(const Object& object) {
    graph_.objects_.push_back(object);
    return uint32_t(graph_.objects_.size() - 1);
}

// Reads a class object after its type byte and returns its id. A ClassWithId borrows the
// description of an earlier object; the other forms bring their own, which is stored under this
// object's id for later ones to name.
int32_t Decoder::ReadClassRecord(RecordType type, size_t start) {
    Object object;
    object.offset = start;
    object.kind = Object::Kind::Class;
    object.id = I32();
    if (type == RecordType::ClassWithId) {
        const size_t metaAt = pos_;
        const int32_t metadataId = I32();
        const uint32_t* found = FindClassOf(metadataId);
        if (!found)
            Fail("ClassWithId names metadata of missing object id " + std::to_string(metadataId),
                 metaAt);
        object.classIndex = *found;
    } else {
        ClassInfo info;
        info.name = LengthPrefixedString();
        const size_t countAt = pos_;
        const int32_t count = I32();
        // Each member needs at least a one-byte name and one byte of value.
        if (count < 0 || size_t(count) > Remaining() / 2)
            Fail("member count " + std::to_string(count) + " exceeds what the " +
                     std::to_string(Remaining()) + " bytes left can hold",
                 countAt);
        info.memberCount = uint32_t(count);
        info.firstMember = uint32_t(graph_.members_.size());
        graph_.members_.resize(info.firstMember + info.memberCount);
        for (uint32_t i = 0; i < info.memberCount; ++i)
            graph_.members_[info.firstMember + i].name = LengthPrefixedString();
        // Without types, each member value is a full record that says what it is; with them,
        // primitive members stand as bare bytes.
        info.hasTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                        type == RecordType::ClassWithMembersAndTypes;
        if (info.hasTypes) ReadMemberTypes(info.firstMember, info.memberCount);
        // Only these two forms carry a library id, and it follows the member types, so it must be
        // read after ReadMemberTypes.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            const size_t libraryAt = pos_;
            info.libraryId = I32();
            if (!HasLibrary(info.libraryId))
                Fail("class names missing library id " + std::to_string(info.libraryId), libraryAt);
        }
        graph_.classes_.push_back(info);
        object.classIndex = uint32_t(graph_.classes_.size() - 1);
        // Registered before the values are read, so an object nested in this one can already name
        // it: object 1 may contain a ClassWithId that refers to 1.
        AddClassOf(object.id, object.classIndex);
    }
    const uint32_t index = AddObject(object);
    ReadMemberValues(index, graph_.classes_[object.classIndex]);
    return object.id;
}

bool Decoder::HasLibrary(int32_t id) const {
    for (const auto& library : graph_.libraries_)
        if (library.id == id) return true;
    return false;
}

// Takes two passes because the stream holds all type bytes first and the details after them. For
// Primitive, String, Class that is three type bytes, then one primitive type byte, nothing for the
// String, then a class name and library id.
void Decoder::ReadMemberTypes(uint32_t firstMember, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        graph_.members_[firstMember + i].type = ReadBinaryType();
    for (uint32_t i = 0; i < count; ++i) {
        MemberInfo& member = graph_.members_[firstMember + i];
        switch (member.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            member.primitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            member.className = LengthPrefixedString();
            break;
        case BinaryType::Class:
            member.className = LengthPrefixedString();
            member.libraryId = I32();
            break;
        default:
            break;
        }
    }
}

// Takes the ClassInfo by value on purpose: the caller passes an element of classes_, and a nested
// class record can grow that table and move it.
void Decoder::ReadMemberValues(uint32_t objectIndex, ClassInfo info) {
    // Each member takes at least one byte. The check in ReadClassRecord does not cover
    // ClassWithId, where a record of nine bytes can call for a class with a thousand members.
    if (info.memberCount > Remaining())
        Fail("values of " + std::to_string(info.memberCount) + " members exceed the " +
                 std::to_string(Remaining()) + " bytes left",
             pos_);
    const auto first = uint32_t(graph_.values_.size());
    // The object's slots are reserved as one block before any value is read, so nested objects
    // append theirs behind it and firstValue plus the member index stays right.
    graph_.values_.resize(first + info.memberCount);
    graph_.objects_[objectIndex].firstValue = first;
    graph_.objects_[objectIndex].valueCount = info.memberCount;
    for (uint32_t i = 0; i < info.memberCount; ++i) {
        const MemberInfo member =
            graph_.members_[info.firstMember + i]; // copied: nested reads grow the table
        // A typed Int32 takes just its 4 bytes. The same number in a class without types comes as
        // a MemberPrimitiveTyped record of 6: record type, primitive type and value.
        if (info.hasTypes && member.type == BinaryType::Primitive) {
            ReadPrimitiveInto(member.primitive, graph_.values_[first + i]);
        } else {
            const Value value = ReadValueRecord(false).value; // may append to the tables
            graph_.values_[first + i] = value;
        }
    }
}

Value Decoder::ReadPrimitive(PrimitiveType type) {
    Value v;
    ReadPrimitiveInto(type, v);
    return v;
}

// Writes straight into the destination: building a Value on the stack and
// copying it costs a store-forwarding stall per member.
void Decoder::ReadPrimitiveInto(PrimitiveType type, Value& v) {
    v.kind = Value::Kind::Primitive;
    v.type = type;
    switch (type) {
    case PrimitiveType::Boolean:
        v.boolean = U8() != 0;
        break;
    case PrimitiveType::Byte:
        v.unsignedInteger = U8();
        break;
    case PrimitiveType::SByte:
        v.integer = Fixed<int8_t>();
        break;
    case PrimitiveType::Int16:
        v.integer = Fixed<int16_t>();
        break;
    case PrimitiveType::UInt16:
        v.unsignedInteger = Fixed<uint16_t>();
        break;
    case PrimitiveType::Int32:
        v.integer = Fixed<int32_t>();
        break;
    case PrimitiveType::UInt32:
        v.unsignedInteger = Fixed<uint32_t>();
        break;
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        v.integer = Fixed<int64_t>();
        break;
    case PrimitiveType::UInt64:
        v.unsignedInteger = Fixed<uint64_t>();
        break;
    case PrimitiveType::Single:
        v.single = Fixed<float>();
        break;
    case PrimitiveType::Double:
        v.real = Fixed<double>();
        break;
    // Kept as the text in the stream; no number is made from it.
    case PrimitiveType::Decimal:
        v.text = LengthPrefixedString();
        break;
    // One UTF-8 character of 1 to 4 bytes, kept both as a code point and as a view of its bytes.
    case PrimitiveType::Char: {
        const size_t start = pos_;
        const uint8_t lead = U8();
        // The count of leading one bits gives the length; 0 marks a byte that cannot begin a
        // character, such as a continuation byte.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0) Fail("invalid UTF-8 lead byte in a Char", start);
        Need(length - 1);
        // The mask drops the length bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4. E2 82 AC
        // starts as 2, then becomes 0x82, then 0x20AC.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            const uint8_t next = data_[pos_++];
            if ((next & 0xC0) != 0x80) Fail("invalid UTF-8 continuation byte in a Char", pos_ - 1);
            code = (code << 6) | (next & 0x3F);
        }
        v.unsignedInteger = code;
        v.text = std::string_view(reinterpret_cast<const char*>(data_ + start), length);
        break;
    }
    default:
        Fail("invalid primitive type " + std::to_string(int(type)), pos_);
    }
}

// Reads one value in record form for a member or an array element. An object written in place is
// added to the graph under its own id, and the value is just a reference to that id, as if it
// stood elsewhere. recordStart_ is set to this record and put back on return, so a truncation
// message names the innermost unfinished record.
Decoder::ValueRecord Decoder::ReadValueRecord(bool inArray) {
    const size_t outerStart = recordStart_;
    size_t start = pos_;
    recordStart_ = start;
    // Bounds the recursion through class and array records, so deep nesting ends in a DecodeError
    // before it can exhaust the stack.
    if (++depth_ > kMaxDepth)
        Fail("objects nested more than " + std::to_string(kMaxDepth) + " deep", start);
    ValueRecord result;
    for (bool done = false; !done;) {
        done = true;
        const auto type = RecordType(U8());
        switch (type) {
        case RecordType::BinaryLibrary: // a library may precede the object that needs it
            ReadLibrary(start);
            // The library record is done, so the start moves on to the next one; otherwise the
            // object's offset and later messages would point at the library.
            start = pos_;
            recordStart_ = start;
            done = false;
            break;
        case RecordType::MemberReference: {
            const int32_t id = I32();
            references_.emplace_back(id, start);
            result.value = Value::Reference(id);
            break;
        }
        case RecordType::ObjectNull:
            break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            // A member has room for exactly one value, so a run of nulls makes sense only among
            // array elements.
            if (!inArray) Fail("null run outside an array", start);
            const int64_t count = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
            if (count < 0) Fail("negative null count " + std::to_string(count), start);
            result.nullCount = count;
            break;
        }
        case RecordType::MemberPrimitiveTyped:
            result.value = ReadPrimitive(ReadPrimitiveType());
            break;
        case RecordType::BinaryObjectString:
            result.value = Value::Reference(ReadStringRecord(start));
            break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            result.value = Value::Reference(ReadClassRecord(type, start));
            break;
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            result.value = Value::Reference(ReadArrayRecord(type, start));
            break;
        case RecordType::SerializedStreamHeader:
        case RecordType::MessageEnd:
            Fail("record type " + std::to_string(int(type)) + " (" +
                     std::string(RecordTypeName(uint8_t(type))) + ") where a value was expected",
                 start);
        default:
            Fail("unknown record type " + std::to_string(int(type)), start);
        }
    }
    --depth_;
    recordStart_ = outerStart;
    return result;
}

int32_t Decoder::ReadStringRecord(size_t start) {
    Object object;
    object.kind = Object::Kind::String;
    object.offset = start;
    object.id = I32();
    object.text = LengthPrefixedString();
    AddObject(object);
    return object.id;
}

// Reads an array after its type byte, adds it to the graph and returns its id. Only BinaryArray
// states a rank and element details; the single forms follow from the record type, plus a
// primitive type for ArraySinglePrimitive.
int32_t Decoder::ReadArrayRecord(RecordType type, size_t start) {
    Object array;
    array.kind = Object::Kind::Array;
    array.offset = start;
    array.id = I32();
    if (type == RecordType::BinaryArray) {
        const size_t kindAt = pos_;
        const uint8_t arrayType = U8();
        if (arrayType > uint8_t(BinaryArrayType::RectangularOffset))
            Fail("invalid array kind " + std::to_string(arrayType), kindAt);
        const bool offsets = arrayType >= uint8_t(BinaryArrayType::SingleOffset);
        const size_t rankAt = pos_;
        const int32_t rank = I32();
        // Each dimension takes 4 bytes for its length, and 4 more for its lower bound in the kinds
        // with offsets.
        if (rank < 1 || size_t(rank) > Remaining() / (offsets ? 8 : 4))
            Fail("array rank " + std::to_string(rank) + " invalid or larger than the input",
                 rankAt);
        int64_t length = 1;
        for (int32_t i = 0; i < rank; ++i) {
            const size_t at = pos_;
            const int32_t n = I32();
            if (n < 0) Fail("negative array length " + std::to_string(n), at);
            // Dimensions are multiplied into one flat count, so 3 by 4 gives 12 elements. Checking
            // after each step keeps the product within 64 bits, as both factors are below 2^31.
            length *= n;
            if (length > std::numeric_limits<int32_t>::max())
                Fail("array of more than 2^31 elements", at);
        }
        // The lower bounds are read only to move past them; they are not kept.
        if (offsets)
            for (int32_t i = 0; i < rank; ++i)
                I32();
        array.length = length;
        array.elementType = ReadBinaryType();
        switch (array.elementType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            array.elementPrimitive = ReadPrimitiveType();
            break;
        case BinaryType::SystemClass:
            array.elementClass = LengthPrefixedString();
            break;
        case BinaryType::Class:
            array.elementClass = LengthPrefixedString();
            I32(); // library id
            break;
        default:
            break;
        }
    } else {
        const size_t lengthAt = pos_;
        const int32_t length = I32();
        if (length < 0) Fail("negative array length " + std::to_string(length), lengthAt);
        array.length = length;
        if (type == RecordType::ArraySinglePrimitive) {
            array.elementType = BinaryType::Primitive;
            array.elementPrimitive = ReadPrimitiveType();
        } else {
            array.elementType =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }
    // Arrays of anything but primitives keep only their non-null elements, each with its position,
    // so a long run of nulls costs no memory.
    array.sparse = array.elementType != BinaryType::Primitive;
    ReadArrayElements(AddObject(array));
    return array.id;
}

void Decoder::ReadArrayElements(uint32_t index) {
    // A copy, because elements that are objects themselves grow objects_ and would leave a
    // reference dangling.
    const Object array = graph_.objects_[index];
    if (!array.sparse) {
        const size_t size = PrimitiveSize(array.elementPrimitive);
        // Multiplied in 64 bits, where a 31-bit length times at most 8 cannot overflow: 1000
        // doubles need 8000 bytes left.
        if (uint64_t(array.length) * size > Remaining())
            Fail("array of " + std::to_string(array.length) + " elements exceeds the " +
                     std::to_string(Remaining()) + " bytes left",
                 pos_);
        const auto first = uint32_t(graph_.values_.size());
        graph_.values_.resize(first + size_t(array.length));
        for (int64_t i = 0; i < array.length; ++i)
            ReadPrimitiveInto(array.elementPrimitive, graph_.values_[first + size_t(i)]);
        graph_.objects_[index].firstValue = first;
        graph_.objects_[index].valueCount = uint32_t(array.length);
        return;
    }
    // Nested objects append their own entries, so this array's are gathered first.
    std::vector<Graph::SparseEntry> entries;
    // i counts elements, not records. An array of 10 written as a value, a run of 8 nulls and a
    // value gives entries at 0 and 9.
    for (int64_t i = 0; i < array.length;) {
        const size_t at = pos_;
        const ValueRecord record = ReadValueRecord(true);
        if (record.nullCount > 0) {
            if (record.nullCount > array.length - i)
                Fail("run of " + std::to_string(record.nullCount) + " nulls exceeds the " +
                         std::to_string(array.length - i) + " elements left",
                     at);
            i += record.nullCount;
            continue;
        }
        if (!record.value.IsNull()) entries.push_back({i, record.value});
        ++i;
    }
    // Here firstValue points into sparse_, while a primitive array's points into values_; the
    // array's sparse flag tells which. valueCount is the number of entries kept, and length still
    // counts all elements.
    graph_.objects_[index].firstValue = uint32_t(graph_.sparse_.size());
    graph_.objects_[index].valueCount = uint32_t(entries.size());
    graph_.sparse_.insert(graph_.sparse_.end(), entries.begin(), entries.end());
}

// Runs the checks that need the complete graph. Sorting changes object positions but breaks no
// links, since values refer to objects by id, and class and value indexes lead into other tables.
void Decoder::Finish() {
    auto& objects = graph_.objects_;
    const auto byId = [](const Object& a, const Object& b) { return a.id < b.id; };
    if (!std::is_sorted(objects.begin(), objects.end(), byId)) // standard writers' order already is
        std::stable_sort(objects.begin(), objects.end(), byId);
    // Sorting has put equal ids side by side. The sort is stable, so the error points at the
    // object that was read later.
    for (size_t i = 1; i < objects.size(); ++i)
        if (objects[i].id == objects[i - 1].id)
            Fail("duplicate object id " + std::to_string(objects[i].id), objects[i].offset);
    for (const auto& [id, offset] : references_)
        if (!graph_.Find(id)) Fail("reference to missing object id " + std::to_string(id), offset);
    // A root id of 0 means the graph has no root. The offset 1 is where the header holds the root
    // id, just after the type byte.
    if (graph_.rootId_ != 0 && !graph_.Find(graph_.rootId_))
        Fail("root object id " + std::to_string(graph_.rootId_) + " is missing", 1);
}

} // namespace engine::nrbf
