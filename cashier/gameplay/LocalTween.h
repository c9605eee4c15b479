#pragma once
// The gameplay's tweens of a node's local position, rotation (the shortest
// way to Euler targets) and scale: a duration and a start delay in game
// seconds, the default out-quad ease, and a completion call.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <functional>

class LocalTween {
public:
    using Done = std::function<void()>;
    static void Move(engine::Component& owner, engine::Transform& node, engine::Vector3 target,
                     float duration, float delay = 0, Done done = {});
    static void Rotate(engine::Component& owner, engine::Transform& node,
                       engine::Vector3 targetEuler, float duration, float delay = 0,
                       Done done = {});
    static void Scale(engine::Component& owner, engine::Transform& node, engine::Vector3 target,
                      float duration, float delay = 0, Done done = {});
};
