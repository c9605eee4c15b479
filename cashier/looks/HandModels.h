#pragma once
// The player's hands over the counter, built in code: the paying hand, palm
// down with fingers and thumb, holding a stack of coins or a fan of notes,
// and the hint hand that points down at the products.
#include "engine/render/ProceduralMesh.h"

#include <memory>

namespace scenes {

// Fingers towards +z (away from the player), the sleeve towards -z.
std::shared_ptr<const engine::MeshData> PayingHandMesh(bool holdsNotes);
// Pointing down, its fingertip at the origin.
std::shared_ptr<const engine::MeshData> HintHandMesh();

} // namespace scenes
