#pragma once
// Writes an object graph of records (see Record.h) as MS-NRBF, the way a
// standard writer does: ids in the order objects are first met, referenced
// objects written after their referrer in first-in first-out order, a class's
// full description (ClassWithMembersAndTypes) once and ClassWithId after it,
// primitives in place, texts as BinaryObjectString, absent values as
// ObjectNull. An object referred to twice keeps one id. All classes belong
// to the one library named at construction.
//
// The templates are defined in Serialization.h; include that.
#include "engine/serialization/Format.h"
#include "engine/serialization/Record.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::nrbf {

class Encoder {
public:
    explicit Encoder(std::string_view libraryName) : libraryName_(libraryName) {}

    // Replaces the contents of `out` with the encoded graph of `root`.
    template <Record R> void Encode(const R& root, std::vector<uint8_t>& out);
    template <Record R> std::vector<uint8_t> Encode(const R& root) {
        std::vector<uint8_t> out;
        Encode(root, out);
        return out;
    }

    // Building blocks for the field codecs.
    void Byte(uint8_t value) {
        Reserve(1);
        (*out_)[size_++] = value;
    }
    void Type(RecordType type) { Byte(uint8_t(type)); }
    void Int32(int32_t value) { Raw(value); }
    template <class T> void Raw(T value) {
        Reserve(sizeof(T));
        std::memcpy(out_->data() + size_, &value, sizeof(T)); // little-endian targets only
        size_ += sizeof(T);
    }
    void Bytes(const void* data, size_t count) {
        Reserve(count);
        if (count) std::memcpy(out_->data() + size_, data, count);
        size_ += count;
    }
    void String(std::string_view text);
    int32_t NextId() { return nextId_++; }
    // Id of the library; its BinaryLibrary record is written on first use.
    int32_t LibraryId();

    // Id of `object`; when first met it gets the next id and `write` is queued for it.
    using WriteFn = void (*)(Encoder&, const void* object, int32_t id);
    int32_t Reference(const void* object, WriteFn write);
    template <Record R> int32_t Reference(const R* object);

    template <Record R> void WriteObject(const R& object, int32_t id);

private:
    static constexpr int32_t kUsualLibraryId = 2;
    // Class name, member names, types and library id: the same bytes for every object of R.
    template <Record R> void WriteDescription(int32_t library);
    template <Record R> static const std::vector<uint8_t>& CachedDescription();

    struct Pending {
        const void* object;
        int32_t id;
        WriteFn write;
    };

    // The output is grown ahead and trimmed at the end, so each write is one copy.
    void Reserve(size_t bytes) {
        if (size_ + bytes > out_->size()) [[unlikely]]
            Grow(bytes);
    }
    void Grow(size_t bytes);
    void Begin(std::vector<uint8_t>& out);
    void End() { out_->resize(size_); }
    void WriteHeader(int32_t rootId);
    void Drain();
    int32_t FindId(const void* object) const;
    // Id of the first object of a class, 0 while none was written.
    int32_t ClassMetadataId(const void* typeTag) const;

    std::string libraryName_;
    std::vector<uint8_t>* out_ = nullptr;
    size_t size_ = 0;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::vector<std::pair<const void*, int32_t>> ids_;
    std::unordered_map<const void*, int32_t> idIndex_; // used once ids_ grows large
    std::vector<Pending> queue_;
    size_t queueHead_ = 0;
    std::vector<std::pair<const void*, int32_t>> classes_;
};

} // namespace engine::nrbf
