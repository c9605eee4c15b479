#pragma once
// Small things on the counter, made in code like the rest of the shop: the
// card reader that stands at the left of the counter top, its stand, body,
// keypad and lit screen turned to the customer. Its body and its screen are
// two meshes (the screen glows, unlit).
namespace engine {
class Object;
class Scene;
} // namespace engine

namespace scenes {

// The card reader, an object of its own named "CardReader" under `environment`,
// standing on the counter top at `counterTop` (its origin is its foot).
engine::Object* BuildCardReader(engine::Scene& scene, engine::Object& environment,
                                float counterTop);

} // namespace scenes
