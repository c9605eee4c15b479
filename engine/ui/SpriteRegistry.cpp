/*
 * Holds process-wide tables of sprite sizes and paintings by name, with a counter that tells
 * caches when the paintings have changed.
 */
#include "engine/ui/SpriteRegistry.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, Vector2, std::less<>>& Sizes() {
    static std::map<std::string, Vector2, std::less<>> sizes;
    return sizes;
}
std::map<std::string, SpritePaint, std::less<>>& Paints() {
    static std::map<std::string, SpritePaint, std::less<>> paints;
    return paints;
}

uint64_t& Generation() {
    static uint64_t generation = 0;
    return generation;
}
} // namespace

void SpriteRegistry::RegisterPainted(const std::string& name, int pixels, SpritePaint paint) {
    // A request for 0 pixels becomes 1, and one for 500 becomes 128.
    pixels = std::clamp(pixels, 1, MaxPaintedPixels);
    Sizes()[name] = Vector2(float(pixels));
    Paints()[name] = std::move(paint);
    ++Generation();
}

const SpritePaint* SpriteRegistry::FindPaint(const std::string& name) {
    auto it = Paints().find(name);
    // The pointer leads into the map: it survives other registrations, shows the new painting if
    // this name is painted again, and dangles after Clear.
    return it == Paints().end() ? nullptr : &it->second;
}

uint64_t SpriteRegistry::PaintGeneration() {
    return Generation();
}

void SpriteRegistry::Register(const std::string& name, Vector2 pixelSize) {
    Sizes()[name] = pixelSize;
}

std::optional<Vector2> SpriteRegistry::Find(const std::string& name) {
    auto it = Sizes().find(name);
    if (it == Sizes().end()) return std::nullopt;
    return it->second;
}

void SpriteRegistry::Clear() {
    Sizes().clear();
    Paints().clear();
    // Raised rather than reset, so a cache holding an older number still notices the change.
    ++Generation();
}

} // namespace engine
