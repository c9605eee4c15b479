/*
 * Hands out Bullet collision shapes, reusing a live one when kind, axis and rounded dimensions
 * match. The map holds weak pointers, so the callers' shared pointers decide how long a shape
 * lives. Holders share one object, so changing a shape changes it for all of them.
 */
#include "engine/physics/ShapeCache.h"

#include "engine/physics/BulletMath.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace engine {

namespace {

constexpr float MinSize = 1e-4f;
constexpr float DefaultMargin = 0.04f;

// Sizes become whole steps of 0.00001, so 0.5 gives 50000 and sizes rounding to the same step
// share a key.
long long Quantize(float v) {
    return std::llround(static_cast<double>(v) * 1e5);
}

// Bullet keeps a collision margin inside boxes and cylinders; a thin piece needs
// a thinner one, or the margin would be larger than the piece.
float MarginFor(float smallestHalf) {
    return std::min(DefaultMargin, smallestHalf * 0.2f);
}

std::unique_ptr<btCollisionShape> Make(const ShapeSpec& s) {
    Vector3 d = glm::max(s.dims, Vector3(MinSize));
    switch (s.kind) {
    case ShapeSpec::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(bullet::ToBt(d));
        box->setMargin(MarginFor(std::min({d.x, d.y, d.z})));
        return box;
    }
    case ShapeSpec::Kind::Sphere:
        return std::make_unique<btSphereShape>(d.x);
    case ShapeSpec::Kind::Capsule:
        // The length is passed unclamped, unlike the radius: at zero the capsule is simply a
        // sphere of radius d.x.
        switch (s.axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(d.x, s.dims.y * 2);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(d.x, s.dims.y * 2);
        default:
            return std::make_unique<btCapsuleShape>(d.x, s.dims.y * 2);
        }
    case ShapeSpec::Kind::Cylinder: {
        std::unique_ptr<btCylinderShape> c;
        Vector3 half(d.x);
        // Radius 0.5 and half length 0.1 on axis 1 give half extents (0.5, 0.1, 0.5).
        half[std::clamp(s.axis, 0, 2)] = d.y;
        switch (s.axis) {
        case 0:
            c = std::make_unique<btCylinderShapeX>(bullet::ToBt(half));
            break;
        case 2:
            c = std::make_unique<btCylinderShapeZ>(bullet::ToBt(half));
            break;
        default:
            c = std::make_unique<btCylinderShape>(bullet::ToBt(half));
            break;
        }
        c->setMargin(MarginFor(std::min(d.x, d.y)));
        return c;
    }
    }
    return std::make_unique<btSphereShape>(d.x);
}

} // namespace

std::shared_ptr<btCollisionShape> ShapeCache::Get(const ShapeSpec& wanted) {
    Key key{static_cast<int>(wanted.kind), wanted.axis, Quantize(wanted.dims.x),
            Quantize(wanted.dims.y), Quantize(wanted.dims.z)};
    auto it = shapes_.find(key);
    if (it != shapes_.end())
        if (auto shared = it->second.lock()) return shared;
    // Forget shapes nobody uses any more (objects whose scale was tweened leave many).
    if (shapes_.size() >= sweepAt_) {
        std::erase_if(shapes_, [](auto& kv) { return kv.second.expired(); });
        // With 100 live entries left, the next sweep waits for 200, so sweeps stay rare.
        sweepAt_ = std::max<size_t>(64, shapes_.size() * 2);
    }
    std::shared_ptr<btCollisionShape> shape(Make(wanted));
    // Indexes by key again because the sweep may have erased the entry `it` points to; an expired
    // entry still there is overwritten.
    shapes_[key] = shape;
    return shape;
}

} // namespace engine
