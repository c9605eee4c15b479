#pragma once
// The hint that shows where to tap, made in code: a white cartoon glove with
// its index finger up, outlined in dark so that it reads on any product or
// shop, and a ring that spreads from the fingertip like a tap's ripple. Both
// face the player (-z); the fingertip is at the origin.
#include "engine/render/ProceduralMesh.h"

#include <memory>

namespace scenes {

// The glove upright, its palm below the fingertip, the cuff at the foot.
std::shared_ptr<const engine::MeshData> HintGloveMesh();
// A thin ring of radius 0.05 round the origin, in the x-y plane (turned flat
// onto the counter where it is used).
std::shared_ptr<const engine::MeshData> HintRingMesh();

} // namespace scenes
