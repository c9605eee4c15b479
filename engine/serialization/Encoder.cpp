/*
 * Writes the stream with a work queue instead of recursion. Begin resets everything kept per
 * stream; Drain then runs each queued object's write function, whose calls to Reference may queue
 * more, until none is left. The buffer is kept larger than its content, so size_ marks the real
 * end until Drain trims it through End.
 */
#include "engine/serialization/Encoder.h"

namespace engine::nrbf {
namespace {
// Linear search beats hashing for the few objects of a typical record.
constexpr size_t kLinearIds = 32;
} // namespace

void Encoder::Grow(size_t bytes) {
    // The max covers a write larger than the doubling: 2048 bytes full and 5000 more gives 7048,
    // not 4096.
    out_->resize(std::max(out_->size() * 2, size_ + bytes));
}

void Encoder::String(std::string_view text) {
    auto length = uint32_t(text.size());
    // Seven bits per byte, lowest first, high bit set while more follow: 300 becomes AC 02. An
    // empty text still gets its one zero byte.
    do {
        uint8_t byte = length & 0x7F;
        length >>= 7;
        if (length) byte |= 0x80;
        Byte(byte);
    } while (length);
    Bytes(text.data(), text.size());
}

int32_t Encoder::LibraryId() {
    if (libraryId_ == 0) {
        libraryId_ = NextId();
        Type(RecordType::BinaryLibrary);
        Int32(libraryId_);
        String(libraryName_);
    }
    return libraryId_;
}

void Encoder::Begin(std::vector<uint8_t>& out) {
    out.resize(std::max<size_t>(out.capacity(), 2048));
    out_ = &out;
    size_ = 0;
    nextId_ = 1;
    libraryId_ = 0;
    ids_.clear();
    idIndex_.clear();
    queue_.clear();
    queueHead_ = 0;
    classes_.clear();
}

void Encoder::WriteHeader(int32_t rootId) {
    Type(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1); // header id: no headers
    Int32(1);  // major version
    Int32(0);  // minor version
}

void Encoder::Drain() {
    // FIFO: objects met while writing one are written after everything queued before them.
    while (queueHead_ < queue_.size()) {
        // Copied, because write may push to queue_ and move its storage.
        const Pending next = queue_[queueHead_++];
        next.write(*this, next.object, next.id);
    }
    Type(RecordType::MessageEnd);
    End();
}

int32_t Encoder::FindId(const void* object) const {
    if (ids_.size() <= kLinearIds) {
        for (const auto& [known, id] : ids_)
            if (known == object) return id;
        return 0;
    }
    const auto it = idIndex_.find(object);
    return it == idIndex_.end() ? 0 : it->second;
}

int32_t Encoder::Reference(const void* object, WriteFn write) {
    if (const int32_t known = FindId(object)) return known;
    const int32_t id = NextId();
    ids_.emplace_back(object, id);
    if (ids_.size() > kLinearIds) {
        // The 33rd object finds the index empty and copies all 33 entries, itself included; later
        // ones add themselves. FindId switches at the same count.
        if (idIndex_.empty())
            for (const auto& [known, knownId] : ids_)
                idIndex_.emplace(known, knownId);
        else
            idIndex_.emplace(object, id);
    }
    queue_.push_back({object, id, write});
    return id;
}

int32_t Encoder::ClassMetadataId(const void* typeTag) const {
    for (const auto& [tag, id] : classes_)
        if (tag == typeTag) return id;
    return 0;
}

} // namespace engine::nrbf
