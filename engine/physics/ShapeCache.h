#pragma once
// Collision shapes shared between colliders of the same kind and size, as many
// money pieces are (physics sources only).
#include "engine/physics/Collider.h"

#include <map>
#include <memory>
#include <tuple>

class btCollisionShape;

namespace engine {

class ShapeCache {
public:
    std::shared_ptr<btCollisionShape> Get(const ShapeSpec& wanted);
    size_t Size() const { return shapes_.size(); }

private:
    using Key = std::tuple<int, int, long long, long long, long long>;
    std::map<Key, std::weak_ptr<btCollisionShape>> shapes_;
    size_t sweepAt_ = 64;
};

} // namespace engine
