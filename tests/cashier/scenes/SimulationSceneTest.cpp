// The balance simulator's scene comes from the game's own assembly: every
// gameplay component a player's scene has, as many of them, and nothing that
// is only seen or simulated.
#include "support/TempDataDir.h"

#include "cashier/content/GameContent.h"
#include "cashier/content/GameplayContent.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/economy/UpgradeItem.h"
#include "cashier/economy/UpgradeManager.h"
#include "cashier/gameplay/EnvirnomentManager.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/LevelSpecificProperties.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/SaveLoadController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Count = std::function<size_t(engine::Engine&)>;

// Turns a component type into a value that can sit in a list. T is fixed here, but the engine is
// handed over only at the call, so one list of counters can be run on several engines in turn.
template <class T> Count Counter() {
    return [](engine::Engine& e) { return e.FindObjectsOfType<T>(true).size(); };
}

// The name is only printed when a check fails. Nothing ties it to the type that count looks for,
// so the two must be kept in step by hand.
struct Kind {
    const char* name;
    Count count;
};

// Loads the game scene the given way and counts each kind of component in it.
std::vector<size_t> CountsIn(bool simulation, const std::vector<Kind>& kinds) {
    // Declared before the engine and so destroyed after it: the directory object outlives
    // everything the engine holds. Each call makes its own pair, so no engine is carried from one
    // count to the next.
    TempDataDir data;
    engine::Engine engine;
    // Both branches must leave a scene registered under kGameSceneIndex, because the load below is
    // the same for both and goes straight to that index.
    if (simulation)
        engine.RegisterScene(
            {scenes::kGameSceneName, scenes::kGameSceneIndex, [](engine::Scene& s) {
                 scenes::BuildSimulationScene(s, scenes::Content(), scenes::Gameplay());
             }});
    else
        scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kGameSceneIndex);
    // The count is taken after three frames, 0.05 s of game time, so it includes what the
    // components add or remove in their first updates.
    engine.StepFrames(3, 1.0f / 60);
    std::vector<size_t> counts;
    for (const Kind& k : kinds)
        counts.push_back(k.count(engine));
    // counts[i] belongs to kinds[i]. These are plain numbers, so they stay valid when the engine
    // is destroyed on return.
    return counts;
}

} // namespace

TEST(SimulationScene, HoldsThePlayersGameplayAndNoLooksInterfaceOrPhysics) {
    const std::vector<Kind> gameplay = {
        {"SaveLoadController", Counter<SaveLoadController>()},
        {"GameStateManager", Counter<GameStateManager>()},
        {"LevelManager", Counter<LevelManager>()},
        {"GameController", Counter<GameController>()},
        {"EnvirnomentManager", Counter<EnvirnomentManager>()},
        {"Spawner", Counter<Spawner>()},
        {"PoolManager", Counter<PoolManager>()},
        {"MoneyManager", Counter<MoneyManager>()},
        {"PointsManager", Counter<PointsManager>()},
        {"UpgradeManager", Counter<UpgradeManager>()},
        {"UpgradeItem", Counter<UpgradeItem>()},
        {"ProductHandler", Counter<ProductHandler>()},
        {"ProductItem", Counter<ProductItem>()},
        {"LevelSpecificProperties", Counter<LevelSpecificProperties>()},
    };
    const std::vector<size_t> player = CountsIn(false, gameplay);
    const std::vector<size_t> simulated = CountsIn(true, gameplay);
    for (size_t i = 0; i < gameplay.size(); ++i) {
        // Without this check a kind absent from both scenes would pass below as 0 == 0. EXPECT
        // lets the loop go on, so one run names every kind that differs.
        EXPECT_GT(player[i], 0u) << gameplay[i].name;
        EXPECT_EQ(simulated[i], player[i]) << gameplay[i].name;
    }

    const std::vector<Kind> shown = {
        {"MeshRenderer", Counter<engine::MeshRenderer>()},
        {"TextMesh", Counter<engine::TextMesh>()},
        {"Graphic", Counter<engine::Graphic>()},
        {"Canvas", Counter<engine::Canvas>()},
        {"Camera", Counter<engine::Camera>()},
        {"Light", Counter<engine::Light>()},
        {"Collider", Counter<engine::Collider>()},
        {"Rigidbody", Counter<engine::Rigidbody>()},
    };
    // These kinds are held to zero, not to the player's numbers, so only the simulation scene is
    // loaded again.
    const std::vector<size_t> simulatedLooks = CountsIn(true, shown);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(simulatedLooks[i], 0u) << shown[i].name;
}
