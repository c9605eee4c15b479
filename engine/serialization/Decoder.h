#pragma once
// Reads an MS-NRBF stream into a Graph: every record type a standard writer
// emits for object graphs (header to ArraySingleString), references resolved
// in any order, any library name, up to the MessageEnd record; bytes after it
// are ignored. Malformed input raises DecodeError naming the fault and the
// byte where it was found; no count read from the input is trusted for an
// allocation larger than the rest of the input could fill.
#include "engine/serialization/DecodeError.h"
#include "engine/serialization/Graph.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

class Decoder {
public:
    static Graph Decode(std::span<const uint8_t> bytes);

private:
    explicit Decoder(Graph& graph);

    struct ValueRecord {
        Value value;
        int64_t nullCount = 0; // > 0 for the null-run records of arrays
    };

    void Run();
    void ReadHeader();
    bool ReadTopLevelRecord(); // false at MessageEnd
    ValueRecord ReadValueRecord(bool inArray);
    Value ReadPrimitive(PrimitiveType type);
    void ReadPrimitiveInto(PrimitiveType type, Value& out);

    int32_t ReadClassRecord(RecordType type, size_t start);
    void ReadMemberTypes(uint32_t firstMember, uint32_t count);
    void ReadMemberValues(uint32_t objectIndex, ClassInfo info);
    int32_t ReadStringRecord(size_t start);
    int32_t ReadArrayRecord(RecordType type, size_t start);
    void ReadArrayElements(uint32_t objectIndex);
    void ReadLibrary(size_t start);
    bool HasLibrary(int32_t id) const;
    uint32_t AddObject(const Object& object);
    void Finish();

    // Primitive readers; each fails with "truncated" when the input ends.
    void Need(size_t bytes);
    uint8_t U8();
    int32_t I32();
    template <class T> T Fixed();
    std::string_view LengthPrefixedString();
    PrimitiveType ReadPrimitiveType();
    BinaryType ReadBinaryType();
    size_t Remaining() const { return size_ - pos_; }
    [[noreturn]] void Fail(const std::string& what, size_t offset) const;
    [[noreturn]] void Truncated() const;

    Graph& graph_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    size_t recordStart_ = 0; // start of the outermost record being read
    int depth_ = 0;
    std::vector<std::pair<int32_t, size_t>> references_; // (id, offset) to check at the end
    // Object id -> class index, for ClassWithId; a hash map only once there are many classes.
    std::vector<std::pair<int32_t, uint32_t>> classOfObject_;
    std::unordered_map<int32_t, uint32_t> classIndex_;
    void AddClassOf(int32_t objectId, uint32_t classIndex);
    const uint32_t* FindClassOf(int32_t objectId) const;
};

} // namespace engine::nrbf
