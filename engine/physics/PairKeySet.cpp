/*
 * Linear probing over a power-of-two table, where the list of filled slots drives both emptying
 * and regrowing.
 */
#include "engine/physics/PairKeySet.h"

namespace engine {

void PairKeySet::Clear() {
    for (size_t i : used_)
        slots_[i] = 0;
    used_.clear();
    hasZero_ = false;
}

void PairKeySet::Insert(uint64_t key) {
    if (key == 0) {
        hasZero_ = true;
        return;
    }
    // Growing before the probe keeps an empty slot to end it: 256 slots take 128 keys, and the
    // next insert, even of a duplicate, doubles them.
    if (2 * (used_.size() + 1) > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = Slot(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) return;
        if (slots_[i] == 0) {
            slots_[i] = key;
            used_.push_back(i);
            return;
        }
    }
}

bool PairKeySet::Contains(uint64_t key) const {
    if (key == 0) return hasZero_;
    // With no table yet, the mask would wrap and the probe read out of bounds.
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Slot(key);; i = (i + 1) & mask) {
        if (slots_[i] == key) return true;
        if (slots_[i] == 0) return false;
    }
}

void PairKeySet::Grow() {
    std::vector<uint64_t> keys;
    keys.reserve(used_.size());
    for (size_t i : used_)
        keys.push_back(slots_[i]);
    const size_t size = slots_.empty() ? 256 : 2 * slots_.size();
    int bits = 0;
    while ((size_t(1) << bits) < size)
        ++bits;
    // 256 slots give 8 bits and a shift of 56, so Slot stays below the size.
    shift_ = 64 - bits;
    slots_.assign(size, 0);
    used_.clear();
    for (uint64_t k : keys)
        Insert(k);
}

} // namespace engine
