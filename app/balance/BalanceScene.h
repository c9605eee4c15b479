#pragma once
// The game scene as the balance run plays it: the game's own level manager,
// level flow, product rows, spawner, pool, payment, points income, ladder and
// upgrade items, wired and ordered as the shipped scene wires them, without
// the models, the cameras, the interface or physics. Money pieces are bare
// objects, so a drop counts as the game counts it and nothing is simulated.
namespace engine {
class Scene;
}

namespace balance {

struct BalanceContent;

// Builds the scene into `scene`; `content` must outlive every load of it.
void BuildBalanceScene(engine::Scene& scene, const BalanceContent& content);

} // namespace balance
