#pragma once
// The three shops' sets, built in code: the room (floor, back wall, a cabinet
// behind the cashier), the counter, and the props that tell the shops apart.
//   corner    a corner shop in daylight: shelves of goods, a window
//   market    a market hall: striped awning, crates of fruit, scales, hanging lamps
//   boutique  a night boutique: dark panels with gold trim, glass cases, a glowing sign
// Parts of one kind are painted into one mesh, so a set draws in a handful of calls.
// Every prop stands inside the view of a portrait screen from 9:16 to 9:21.
#include "cashier/content/GameplayContent.h"

namespace engine {
class Object;
class Scene;
} // namespace engine

namespace scenes {

// The counter top's width: wider than the money's part of it, so that its
// back corners lie outside a tablet's wider view (3:4) as well.
constexpr float CounterWidth = 3.4f;

// Makes the set's meshes (kept for the scene loads that follow).
void MakeShopSet(const EnvironmentContent& look);
void BuildShopSet(engine::Scene& scene, engine::Object& environment,
                  const EnvironmentContent& look);
// The shop's till, an object of its own named "Register" on the counter top.
engine::Object* BuildTill(engine::Scene& scene, engine::Object& environment,
                          const EnvironmentContent& look);

} // namespace scenes
