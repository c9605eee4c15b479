/*
 * Builds layer sets with one bit per layer: Of({0, 3}) gives 1 | 8 = 9.
 */
#pragma once
// Bit sets of the 32 object layers.
#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    static constexpr uint32_t All = 0xFFFFFFFFu;
    static constexpr uint32_t None = 0;
    // A layer outside 0..31 adds no bit, which also keeps the shift within its defined range.
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    static constexpr uint32_t Of(std::initializer_list<int> layers) {
        uint32_t m = 0;
        for (int l : layers)
            m |= Of(l);
        return m;
    }
};

} // namespace engine
