/*
 * Builds the object tree of a balance run from loaded content and wires the game's components to
 * one another by hand. BuildBalanceScene runs the steps in a fixed order, and they share a Parts
 * record in which earlier steps leave the pointers that later ones need. The frame comes first
 * with the save controller and level manager, then the environments, pool, economy and upgrades
 * under one "Gameplay" object, and last the levels. Several objects start inactive so that their
 * fields can be filled before they are switched on.
 */
#include "app/balance/BalanceScene.h"

#include "app/balance/BalanceContent.h"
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
#include "engine/core/Scene.h"
#include "template/game_states/GameStateController.h"
#include "template/game_states/GameStateDataScriptable.h"
#include "template/game_states/GameStateManager.h"
#include "template/game_states/InputManager.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/SaveLoadController.h"

#include <memory>

using engine::Object;
using Quorlan::GameStatesFactory::GameStateController;
using Quorlan::GameStatesFactory::GameStateDataScriptable;

namespace balance {
namespace {

// One asset is made on first use and shared by every scene built afterwards, so it outlives each
// of them.
std::shared_ptr<GameStateDataScriptable> StateData() {
    static auto asset = std::make_shared<GameStateDataScriptable>();
    return asset;
}

// A name other than "Env2" and "Env3" falls back to Env1, so a misspelt name is not noticed here;
// the content has to be checked before.
EnvirnomentType EnvironmentOf(const std::string& name) {
    if (name == "Env2") return EnvirnomentType::Env2;
    if (name == "Env3") return EnvirnomentType::Env3;
    return EnvirnomentType::Env1;
}

// The pointers start as null and do not own their objects. BuildFrame sets save, levelManager and
// levelsRoot, and BuildEconomy sets ladder; a step that uses one must run after the step that sets
// it.
struct Parts {
    engine::Scene& scene;
    const BalanceContent& content;
    SaveLoadController* save = nullptr;
    LevelManager* levelManager = nullptr;
    Object* levelsRoot = nullptr;
    UpgradeManager* ladder = nullptr;
};

void BuildFrame(Parts& p) {
    p.save = p.scene.CreateObject("SaveLoadController")->AddComponent<SaveLoadController>();
    Object* states = p.scene.CreateObject("GameStates");
    states->AddComponent<GameStateController>()->GameStateData = StateData();
    states->AddComponent<GameStateManager>();
    p.scene.CreateObject("InputManager")->AddComponent<InputManager>();

    const scenes::GameContent& game = p.content.game;
    // Kept apart from the level manager's own object: BuildLevels hangs the levels under this
    // root, and the manager is given its transform.
    p.levelsRoot = p.scene.CreateObject("Levels");
    auto* manager = p.scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    manager->levelsTransform = &p.levelsRoot->transform();
    manager->RepeatStartingLevel = game.repeatStartingLevel;
    manager->_levelNumber = game.startLevelNumber;
    manager->BuildType = game.buildType;
    p.levelManager = manager;
}

// Each environment holds its spawner, inactive until a product is chosen.
void BuildEnvironments(Parts& p, Object* root) {
    const scenes::GameplayContent& c = p.content.gameplay;
    auto* manager = p.scene.CreateObject("EnvirnomentManager", &root->transform())
                        ->AddComponent<EnvirnomentManager>();
    for (const scenes::EnvironmentContent& look : c.environments) {
        Object* env = p.scene.CreateObject(look.name, &root->transform());
        // Every environment starts inactive, and the list built below gives the manager the object
        // together with its type.
        env->SetActive(false);
        Object* spawnerObject = p.scene.CreateObject("Spawner", &env->transform());
        spawnerObject->SetActive(false);
        // The spawner stands at the coin hand position; the note position is handed over only as a
        // field.
        spawnerObject->transform().SetLocalPosition(c.coinHandPosition);
        auto* spawner = spawnerObject->AddComponent<Spawner>();
        spawner->spawnRadius = c.spawnRadius;
        spawner->coinHandPos = c.coinHandPosition;
        spawner->dollarHandPos = c.noteHandPosition;
        EnvirnomentManager::Env entry;
        entry.env = env;
        entry.envType = look.type;
        entry.enableFog = look.fog;
        entry.fogColor = look.fogColor;
        entry.fogStart = look.fogStart;
        entry.fogEnd = look.fogEnd;
        // The entry is copied into the list, so it has to be complete by this point.
        manager->envirnoments.push_back(entry);
    }
}

// Bare pieces: the pool hands them out and the spawner places them as in the
// game, but with no rigid body there is no push and nothing to simulate.
void BuildPool(Parts& p, Object* root) {
    Object* templates = p.scene.CreateObject("MoneyTemplates", &root->transform());
    // The four templates hang under an inactive parent, so none of them is active in the scene
    // itself.
    templates->SetActive(false);
    Object* stock = p.scene.CreateObject("MoneyStock", &root->transform());
    Object* poolObject = p.scene.CreateObject("MoneyPool", &root->transform());
    p.scene.CreateObject("Sweeper", &poolObject->transform());
    auto* pool = poolObject->AddComponent<PoolManager>();
    pool->smallCoinPrefab = p.scene.CreateObject("SmallCoin", &templates->transform());
    pool->mediumCoinPrefab = p.scene.CreateObject("MediumCoin", &templates->transform());
    pool->bigCoinPrefab = p.scene.CreateObject("BigCoin", &templates->transform());
    pool->dollarPrefab = p.scene.CreateObject("Dollar", &templates->transform());
    // Coins and notes share one parent; the two fields need not point to different objects.
    pool->coinParent = &stock->transform();
    pool->dollarParent = &stock->transform();
    // Has to follow the assignments above, since the pool works from these templates and parents.
    pool->Generate(); // empty lists: they grow by the pool's own batches as pieces are asked for
}

void BuildEconomy(Parts& p, Object* root) {
    const scenes::GameplayContent& c = p.content.gameplay;
    auto make = [&](const char* name) { return p.scene.CreateObject(name, &root->transform()); };
    // The money values and, below, the money counts come straight from the content, so overridden
    // lists take effect here.
    make("MoneyManager")->AddComponent<MoneyManager>()->moneyVal = c.moneyValues;
    make("PointsManager")->AddComponent<PointsManager>();
    p.ladder = make("UpgradeManager")->AddComponent<UpgradeManager>();
    p.ladder->noOfMoney = c.moneyCounts;
}

// After the level manager and the economy in scene order, as in the game, so
// that they apply their stored levels to a wired level flow.
void BuildUpgrades(Parts& p, Object* root) {
    using T = UpgradeItem::ItemType;
    const scenes::GameplayContent& c = p.content.gameplay;
    std::vector<engine::Handle<UpgradeItem>> items;
    // The order matters twice: items[0] must be the Speed item for the ladder below, and the save
    // controller receives the items in this same order.
    for (auto [type, name, maxIndex] : {std::tuple{T::Speed, "SpeedUpgrade", 0},
                                        {T::Amount, "AmountUpgrade", c.amountMaxIndex},
                                        {T::Points, "PointsUpgrade", c.pointsMaxIndex}}) {
        Object* o = p.scene.CreateObject(name, &root->transform());
        o->SetActive(false); // fields first, then created
        auto* item = o->AddComponent<UpgradeItem>();
        item->itemType = type;
        item->maxIndex = maxIndex;
        items.push_back(item);
    }
    p.ladder->upgradeItem = items[0];
    // The ladder and the save controller get their handles while the items are still inactive, so
    // both are wired by the time the loop below switches the items on.
    p.save->items.assign(items.begin(), items.end());
    for (auto& item : items)
        item->gameObject().SetActive(true);
}

void BuildLevels(Parts& p) {
    const auto& levels = p.content.game.levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        Object* level = p.scene.CreateObject(levels[i].name, &p.levelsRoot->transform());
        // Each level stays inactive while its products and properties are added.
        level->SetActive(false);
        auto* handler = level->AddComponent<ProductHandler>();
        // Level i of the level list goes with entry i of levelProducts, so the two lists must have
        // the same length and order.
        for (const scenes::ProductContent& product : p.content.gameplay.levelProducts[i]) {
            auto* item = p.scene.CreateObject(product.name, &level->transform())
                             ->AddComponent<ProductItem>();
            item->price = product.price;
            handler->products.push_back(item);
        }
        auto* properties = level->AddComponent<LevelSpecificProperties>();
        // The properties component refers to the product row on the same object, which is why the
        // row is made first.
        properties->productHandler = handler;
        properties->envType = EnvironmentOf(levels[i].environment);
        // Appended in content order, so the manager's list has the same indexes as the content's
        // levels.
        p.levelManager->levels.push_back(level);
    }
}

} // namespace

void BuildBalanceScene(engine::Scene& scene, const BalanceContent& content) {
    Parts p{scene, content};
    BuildFrame(p);
    // BuildFrame has to run before this, because BuildUpgrades and BuildLevels follow the pointers
    // it leaves in p. BuildUpgrades also needs the ladder from BuildEconomy.
    Object* gameplay = scene.CreateObject("Gameplay");
    gameplay->AddComponent<GameController>();
    BuildEnvironments(p, gameplay);
    BuildPool(p, gameplay);
    BuildEconomy(p, gameplay);
    BuildUpgrades(p, gameplay);
    BuildLevels(p);
}

} // namespace balance
