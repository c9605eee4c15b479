#pragma once
// The cashier behind the counter, built in code: a friendly, rounded figure
// on a small rig of joints (engine/animation/Skeleton), dressed in a shirt
// and a cloth apron (a bib on a neck strap, a waist tie with a bow, a chest
// pocket with a pen in it), with a face that lives: eyes that blink and
// follow what matters, brows, and a mouth for each mood. Its clips:
//   idle     breathing and blinking, by themselves, under everything else
//   "happy"  fists up and a hop, with an open grin
//   "sad"    the waiting look: a glance down at the counter, the fingers
//            drumming on it, a flat mouth and one brow up
//   "drag"   both arms reach over the counter and sweep the money in; the
//            right hand comes back holding the takings
//   "give"   a lean forward with both arms out and a smile
//   "cheer"  the face alone lights up (the grin, brows up, cheeks raised), so
//            that the joy of being paid plays over the drag without delaying it
// The joints: Body/Torso, Head (EyeL/PupilL, EyeR/PupilR, BrowL, BrowR,
// Mouth, MouthOpen, CheekL, CheekR), ArmL/ElbowL/HandL and ArmR/ElbowR/HandR/Cash.
#include "cashier/content/GameplayContent.h"
#include "engine/math/Color.h"

#include <vector>

namespace engine {
class Object;
class Scene;
} // namespace engine

class Cashier;

namespace scenes {

// What the cashier of a shop wears: a light shirt and a strong apron, both of
// a hue opposite the shop's wall and apart from it in lightness too, so that
// he stands out in every shop, from the pale market hall to the night boutique.
struct CashierOutfit {
    engine::Color shirt, apron;
};
// The lightness contrasts (as contrast ratios, 1 to 21) the outfit keeps at least.
inline constexpr float ShirtOnWall = 1.6f, ApronOnShirt = 2.2f;
CashierOutfit OutfitFor(const EnvironmentContent& look);
// The contrast ratio of two colours' relative luminances (sRGB), 1 to 21.
float ContrastRatio(engine::Color a, engine::Color b);
// Makes the figure's meshes (kept for the scene loads that follow).
void MakeCashierFigure(const CashierOutfit& outfit);
// Makes the figure under `environment` (with its animator, gaze and Cashier component).
Cashier* BuildCashierFigure(engine::Scene& scene, engine::Object& environment,
                            const CashierOutfit& outfit);
// The names of the figure's clips that a trigger plays, in the order above.
const std::vector<const char*>& CashierClipNames();

} // namespace scenes
