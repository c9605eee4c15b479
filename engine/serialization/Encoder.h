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
    void Byte(uint8_t value) { out_->push_back(value); }
    void Type(RecordType type) { Byte(uint8_t(type)); }
    void Int32(int32_t value) { Raw(value); }
    template <class T> void Raw(T value) {
        const size_t at = out_->size();
        out_->resize(at + sizeof(T));
        std::memcpy(out_->data() + at, &value, sizeof(T)); // little-endian targets only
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
    struct Pending {
        const void* object;
        int32_t id;
        WriteFn write;
    };

    void Begin(std::vector<uint8_t>& out);
    void WriteHeader(int32_t rootId);
    void Drain();
    int32_t FindId(const void* object) const;
    // Id of the first object of a class, 0 while none was written.
    int32_t ClassMetadataId(const void* typeTag) const;

    std::string libraryName_;
    std::vector<uint8_t>* out_ = nullptr;
    int32_t nextId_ = 1;
    int32_t libraryId_ = 0;
    std::vector<std::pair<const void*, int32_t>> ids_;
    std::unordered_map<const void*, int32_t> idIndex_; // used once ids_ grows large
    std::vector<Pending> queue_;
    size_t queueHead_ = 0;
    std::vector<std::pair<const void*, int32_t>> classes_;
};

} // namespace engine::nrbf
