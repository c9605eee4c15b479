#include "engine/ui/SpriteRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, Vector2, std::less<>>& Sizes() {
    static std::map<std::string, Vector2, std::less<>> sizes;
    return sizes;
}
} // namespace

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
}

} // namespace engine
