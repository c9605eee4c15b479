#pragma once
// The player's hands over the counter, built in code: the paying hand, palm
// down with fingers and thumb, holding a stack of coins of the metal being
// paid or a fan of printed notes, in three poses as it lets money go; the
// sleeve it comes out of, from the lower right, bent at the elbow, shaded and
// creased like cloth; the soft shadow it casts on the counter; and the hint
// hand that points down at the products.
#include "engine/math/Vector.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/Texture.h"

#include <memory>

namespace scenes {

// The poses of the paying hand as it drops money: holding it, letting it go
// (the fingers part, the thumb slides back), and open after the drop.
enum class HandPose { Hold = 0, Release = 1, Open = 2 };
inline constexpr int HandPoses = 3;
// The hand alone, its wrist at the origin, fingers towards +z (away from the
// player). `moneyKind` is the money it holds: 0 to 2 the coins from copper to
// gold (the stack thinning as it lets go), 3 notes (held in the fan below).
std::shared_ptr<const engine::MeshData> PayingHandMesh(int moneyKind,
                                                       HandPose pose = HandPose::Hold);
// The fan of notes the hand pinches, in the hand's frame, with the uvs of the
// notes' printed faces (drawn with the face of the value being paid); it
// spreads and slips lower as the hand lets go.
std::shared_ptr<const engine::MeshData> NoteFanMesh(HandPose pose = HandPose::Hold);
// Where the hand holds its money, in the hand's own frame: the middle of the
// coin stack or of the fan of notes. The money it pays drops from under it.
engine::Vector3 HeldMoneyMiddle(int moneyKind);
// The arm in its sleeve, from a wrist at the origin with a shirt cuff: the
// forearm runs along ForearmDirection(), level, to the right and towards the
// player, widening to the elbow, where the sleeve bends up towards the
// shoulder and out of the picture. Lit from above, darker underneath and in
// its creases, which gather at the cuff and the inside of the elbow.
std::shared_ptr<const engine::MeshData> PayingSleeveMesh();
engine::Vector3 ForearmDirection();
// A flat disc of radius 0.5 on y = 0, facing up, and the image for it: dark
// in the middle, fading to nothing at the rim; a soft shadow on a surface.
std::shared_ptr<const engine::MeshData> SoftShadowMesh();
engine::TextureRef SoftShadowImage();

} // namespace scenes
