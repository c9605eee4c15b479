#pragma once
// The player's hands over the counter, built in code: the paying hand, palm
// down with fingers and thumb, holding a stack of coins of the metal being
// paid or a fan of notes; the sleeve it comes out of, from the lower right;
// the soft shadow it casts on the counter; and the hint hand that points down
// at the products.
#include "engine/math/Vector.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Texture.h"

#include <memory>

namespace scenes {

// The hand alone, its wrist at the origin, fingers towards +z (away from the
// player). `moneyKind` is the money it holds: 0 to 2 the coins from copper to
// gold, 3 notes.
std::shared_ptr<const engine::MeshData> PayingHandMesh(int moneyKind);
// Where the hand holds its money, in the hand's own frame: the middle of the
// coin stack or of the fan of notes. The money it pays drops from under it.
engine::Vector3 HeldMoneyMiddle(int moneyKind);
// The forearm in its sleeve, from a wrist at the origin with a shirt cuff,
// tapering wider towards the elbow, which lies outside the picture: it runs
// along ForearmDirection(), level, to the right and towards the player.
std::shared_ptr<const engine::MeshData> PayingSleeveMesh();
engine::Vector3 ForearmDirection();
// A flat disc of radius 0.5 on y = 0, facing up, and the image for it: dark
// in the middle, fading to nothing at the rim; a soft shadow on a surface.
std::shared_ptr<const engine::MeshData> SoftShadowMesh();
engine::TextureRef SoftShadowImage();

} // namespace scenes
