#pragma once
// A set of 64-bit keys of touching pairs, emptied and filled again on every
// physics step: open addressing over a table kept at most half full, so that
// adding or finding a key is a probe or two. A sorted list of a pile's
// thousands of touching pairs cost a sort and a binary search per pair on
// every step. Emptying it clears only the slots that were filled.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairKeySet {
public:
    void Clear();
    void Insert(uint64_t key);
    bool Contains(uint64_t key) const;
    size_t Size() const { return used_.size() + (hasZero_ ? 1 : 0); }

private:
    // Fibonacci hashing: the high bits of the product, which every bit of the
    // key stirs (pointers' low bits are all zero).
    size_t Slot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    void Grow();

    std::vector<uint64_t> slots_; // 0 for an empty slot
    std::vector<size_t> used_;    // the filled slots, in the order filled
    int shift_ = 0;               // 64 less the log2 of the table's size
    bool hasZero_ = false;        // key 0, which cannot sit in a slot
};

} // namespace engine
