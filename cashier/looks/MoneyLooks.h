#pragma once
// How the money looks, made in code at start-up: coins with a raised rim and a
// struck star on both faces, and banknotes with a printed face per value
// (border, value, colour by value). The meshes keep the sizes of the unit
// shapes they replace (a coin is the unit cylinder, a note the unit box), so a
// piece's scale and collider stay as they are.
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {
class Object;
}

namespace scenes {

// Radius 0.5, y from -1 to 1, like the unit cylinder; painted white, as metal,
// for the coin's colour to tint. `kind` 0 to 2 is the coin from copper to gold
// (its rim differs); -1 a plain coin.
std::shared_ptr<const engine::MeshData> CoinMesh(int kind = -1);
// 1 x 1 x 1, centred, the printed face on top and bottom; like the unit box.
std::shared_ptr<const engine::MeshData> NoteMesh();
// The printed face of a note worth `value`, made once per value.
engine::TextureRef NoteFaceImage(float value);
// The same, painted afresh.
std::shared_ptr<const engine::Texture> PaintNoteFace(float value);

// Gives a coin template of `kind` (0 to 2) its mesh and a metal's shine; the
// colour stays the template's.
void DressCoin(engine::Object& piece, int kind);
// Gives a note template its mesh and faces for every value of `values`.
void DressNote(engine::Object& piece, const std::vector<float>& values);

} // namespace scenes
