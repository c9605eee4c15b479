#pragma once
// The cashier behind the counter, built in code: a figure with a readable face
// (eyes with highlights, brows, nose, a mouth that smiles or turns down) and
// hands with fingers, and the clips of the four triggers:
//   "happy"  a hop with a wide grin and raised brows
//   "sad"    the mouth turns down, the brows knit and the head shakes
//   "drag"   both arms reach over the counter and pull the money in; the
//            right hand comes back holding a stack of notes and coins
//   "give"   a lean forward with both arms out and a smile
#include "cashier/content/GameplayContent.h"
#include "engine/math/Color.h"

namespace engine {
class Object;
class Scene;
} // namespace engine

class Cashier;

namespace scenes {

// The shirt of the cashier of a shop: a darker shade of its wall.
engine::Color CashierShirt(const EnvironmentContent& look);
// Makes the figure's meshes (kept for the scene loads that follow).
void MakeCashierFigure(engine::Color shirt);
// Makes the figure under `environment` (with its animator and Cashier component).
Cashier* BuildCashierFigure(engine::Scene& scene, engine::Object& environment, engine::Color shirt);

} // namespace scenes
