/*
 * Folds a material's fields into one hash; equal materials hash equal. A new field joins
 * operator== by itself, but Hash only by hand.
 */
#include "engine/render/Material.h"

#include <bit>
#include <functional>

namespace engine {

namespace {

void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

void MixColor(std::size_t& seed, const Color& c) {
    // +0.0f keeps -0 and 0 (equal as floats) on the same hash.
    for (float f : {c.r, c.g, c.b, c.a})
        Mix(seed, std::bit_cast<uint32_t>(f + 0.0f));
}

} // namespace

std::size_t Material::Hash() const {
    std::size_t seed = 0;
    MixColor(seed, color);
    Mix(seed, lit ? 1 : 0);
    // Mixed in even when unset, so that no glow and black glow take different steps.
    Mix(seed, emissive.has_value() ? 1 : 0);
    if (emissive) MixColor(seed, *emissive);
    Mix(seed, std::hash<std::string>{}(texture));
    Mix(seed, std::hash<const Texture*>{}(image.get()));
    return seed;
}

} // namespace engine
