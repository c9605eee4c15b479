#pragma once
// The gameplay's content data: the money-value and money-count ladders, the
// upgrade tops, the pool's stock, the counter's hands and camera views, the
// three environments (Content/Gameplay), and each level's products (the
// "Products" of every entry of Content/Game's "Levels", in the same order).
#include "cashier/gameplay/EnvirnomentType.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace scenes {

// What a product looks like: a recipe of the product models built in code, with
// its parameters ({"Recipe": "fruit", "Leaf": true}), or a glTF model file
// ({"File": "Models/Lamp.glb"}, under the resources folder).
struct ProductModelContent {
    std::string recipe;
    std::string file;
    // The whole "Model" object, shared by the copies of the content (it never changes).
    std::shared_ptr<const nlohmann::json> params;

    // The recipe's parameters: an empty object when none were read.
    const nlohmann::json& Params() const;
};

struct ProductContent {
    std::string name;
    ProductModelContent model;
    engine::Color color;
    int price = 0;
};

struct EnvironmentContent {
    EnvirnomentType type = EnvirnomentType::Env1;
    std::string name;
    bool fog = false;
    engine::Color fogColor;
    float fogStart = 0, fogEnd = 0;
    engine::Color counter, floor, wall, sky;
    // The shop's build ("corner", "market" or "boutique") and its own light:
    // the main light's angles, colour and strength, and the sky and ground ambient.
    std::string layout = "corner";
    engine::Vector3 lightAngles{50, -30, 0};
    engine::Color lightColor{1.0f, 0.96f, 0.88f, 1};
    float lightIntensity = 1.05f;
    engine::Color ambientSky{0.42f, 0.4f, 0.38f, 1};
    engine::Color ambientGround{0.2f, 0.16f, 0.12f, 1};
    // How much of the light a shadow takes away (0..1), where the tier draws them.
    float shadowStrength = 0.6f;
};

struct ViewContent {
    engine::Vector3 position{0};
    engine::Vector3 rotation{0};
};

struct GameplayContent {
    std::vector<float> moneyValues; // one per amount level, 0 … amountMaxIndex
    std::vector<int> moneyCounts;   // the speed ladder, indices 0 … 19
    int amountMaxIndex = 0;
    int pointsMaxIndex = 1;
    int smallCoins = 0, mediumCoins = 0, bigCoins = 0, notes = 0;
    float spawnRadius = 0.1f;
    // Notes are placed wider across (no higher) than coins: a burst of them
    // spreads over the counter instead of stacking where the hand holds still
    // (it must fit the counter's depth with their toss).
    float noteSpawnRadius = 0.1f;
    engine::Vector3 coinHandPosition{0};
    engine::Vector3 noteHandPosition{0};
    engine::Vector3 payingHandPosition{0};
    float handMinX = -1, handMaxX = 1, handMinY = 0, handMaxY = 2;
    engine::Vector3 spawnerOffset{0};
    // Notes are tossed forward, towards the counter's back edge: they leave
    // from a little nearer the front than coins, which drop straight down.
    engine::Vector3 noteSpawnerOffset{0};
    engine::Vector3 hintHandPosition{0};
    float hintStartX = 0, hintEndX = 1;
    ViewContent productView, tableView;
    float cameraSlideSpeed = 0.5f;
    float fieldOfView = 60;
    engine::Vector3 productSlot{0};
    float productSlotScale = 1;
    engine::Vector3 handOverSpot{0};
    float handOverScale = 1;
    std::vector<EnvironmentContent> environments;
    std::vector<std::vector<ProductContent>> levelProducts; // per level of Content/Game

    static constexpr const char* kResource = "Content/Gameplay";
    static constexpr const char* kLevelsResource = "Content/Game";

    // Throws engine::ResourceError or std::runtime_error naming the field at fault.
    static GameplayContent Load();
    static GameplayContent FromJson(const nlohmann::json& gameplay, const nlohmann::json& game);
};

// Whether a product's "Recipe" names a model that the looks can make. The
// looks set it when the program starts: the content is read without them.
inline bool (*IsKnownProductRecipe)(const std::string& recipe) = nullptr;

// Reads a product's model file, throwing when it cannot be read, so that the
// level list leaves that level out. Set by the looks, like the recipes.
inline void (*CheckProductModel)(const ProductContent& product) = nullptr;

// The shipped content; loaded on first use.
const GameplayContent& Gameplay();

} // namespace scenes
