/*
 * Parses the gameplay data from two records: one gives the ladders, pool, hands, views and
 * environments, the other gives each level's products. Reading is strict, and the first bad field
 * throws with a place string that grows longer as the reading goes deeper into the record. Load
 * passes in the filtered level record, so levelProducts lines up by index with the levels of
 * GameContent. Gameplay() keeps the one parsed result for the program.
 */
#include "cashier/content/GameplayContent.h"

#include "cashier/content/GameContent.h"
#include "cashier/economy/UpgradeManager.h"
#include "engine/platform/ContentReading.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace scenes {
namespace {

// Stock and burst sizes beyond these would only exhaust memory and time.
constexpr int kMaxPoolPieces = 10000;
constexpr int kMaxBurst = 1000;
constexpr size_t kMaxListEntries = 100;

template <class T> T Get(const nlohmann::json& j, const char* key, const std::string& where) {
    return engine::content::Read<T>(j, key, where);
}

// Reads a list of any length first, so that a list of two or four numbers gets a message about the
// count.
engine::Vector3 Vec3(const nlohmann::json& j, const char* key, const std::string& where) {
    const auto v = Get<std::vector<float>>(j, key, where);
    if (v.size() != 3) throw std::runtime_error(where + ": " + key + " needs three numbers");
    return {v[0], v[1], v[2]};
}

// Alpha may be left out and is then 1: [0.2, 0.4, 0.6] gives an opaque colour, while a fourth
// number is taken as the alpha.
engine::Color Rgba(const nlohmann::json& j, const char* key, const std::string& where) {
    const auto v = Get<std::vector<float>>(j, key, where);
    if (v.size() != 3 && v.size() != 4)
        throw std::runtime_error(where + ": " + key + " needs three or four numbers");
    return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

// An unknown name throws instead of falling back to Env1, the default of EnvironmentContent.
EnvirnomentType EnvType(const std::string& text, const std::string& where) {
    if (text == "Env1") return EnvirnomentType::Env1;
    if (text == "Env2") return EnvirnomentType::Env2;
    if (text == "Env3") return EnvirnomentType::Env3;
    throw std::runtime_error(where + ": Type must be Env1, Env2 or Env3, not " +
                             engine::content::Shown(text));
}

ProductModelContent Model(const nlohmann::json& j, const std::string& where) {
    const auto m = Get<nlohmann::json>(j, "Model", where);
    if (!m.is_object()) throw std::runtime_error(where + ": Model must be an object");
    ProductModelContent model;
    // Made from the local copy m, so the parameters stay valid after the record they were read
    // from is gone.
    model.params = std::make_shared<const nlohmann::json>(m);
    if (m.contains("File")) model.file = Get<std::string>(m, "File", where + " Model");
    if (m.contains("Recipe")) model.recipe = Get<std::string>(m, "Recipe", where + " Model");
    // The two sides are equal when both names are given or neither is, and both cases are refused.
    // A model with "Recipe" and "File" together gives false == false and throws.
    if (model.file.empty() == model.recipe.empty())
        throw std::runtime_error(where + ": Model names either a Recipe or a File");
    // The check is skipped while the hook is null, and then any recipe name passes. The hook has
    // to be set before the first load, because the loaded content is kept and not checked again.
    if (!model.recipe.empty() && IsKnownProductRecipe && !IsKnownProductRecipe(model.recipe))
        throw std::runtime_error(where + ": unknown model Recipe " +
                                 engine::content::Shown(model.recipe));
    return model;
}

ViewContent View(const nlohmann::json& j, const std::string& where) {
    return {Vec3(j, "Position", where), Vec3(j, "Rotation", where)};
}

// Checks the rules that span several fields, so it must run after both lists and both top indices
// have been read.
void CheckLadders(const GameplayContent& c, const std::string& where) {
    if (c.amountMaxIndex < 0) throw std::runtime_error(where + ": AmountMaxIndex is negative");
    // The top index is itself a valid level, so a top of 4 needs at least five values; extra ones
    // are accepted. The cast keeps the comparison signed.
    if (static_cast<int64_t>(c.moneyValues.size()) <= c.amountMaxIndex)
        throw std::runtime_error(where + ": MoneyValues needs an entry for every amount level 0.." +
                                 std::to_string(c.amountMaxIndex));
    // Written as a negated test so that a NaN is refused too; v <= 0 would let it through.
    for (float v : c.moneyValues)
        if (!(v > 0)) throw std::runtime_error(where + ": MoneyValues must be positive");
    for (int n : c.moneyCounts)
        if (n < 0 || n > kMaxBurst)
            throw std::runtime_error(where + ": MoneyCounts must lie in 0.." +
                                     std::to_string(kMaxBurst));
    // TopIndex is an index, so the list needs one entry more than its value: a top of 19 needs 20.
    // This also comes before the look-ups of entries 0 and 1 below, which have no bounds check of
    // their own.
    if (static_cast<int>(c.moneyCounts.size()) < UpgradeManager::TopIndex + 1)
        throw std::runtime_error(where + ": MoneyCounts needs " +
                                 std::to_string(UpgradeManager::TopIndex + 1) + " entries");
    if (c.moneyCounts[0] != 1 || c.moneyCounts[1] != 2)
        throw std::runtime_error(where + ": MoneyCounts must begin 1, 2 (the ladder's restart "
                                         "shows these)");
    if (c.pointsMaxIndex < 1)
        throw std::runtime_error(where + ": PointsMaxIndex must be 1 or more");
}

} // namespace

const nlohmann::json& ProductModelContent::Params() const {
    // A static object, because the function returns a reference and a temporary would be gone by
    // the time the caller used it.
    static const nlohmann::json none = nlohmann::json::object();
    return params ? *params : none;
}

// Only "Levels" is read from the second record. An empty level list is accepted, which
// PlayableGameRecordOf relies on to check the rest of the gameplay data alone;
// GameContent::FromJson is the one that refuses it.
GameplayContent GameplayContent::FromJson(const nlohmann::json& j, const nlohmann::json& game) {
    const std::string where = kResource;
    GameplayContent c;
    c.moneyValues = Get<std::vector<float>>(j, "MoneyValues", where);
    c.moneyCounts = Get<std::vector<int>>(j, "MoneyCounts", where);
    c.amountMaxIndex = Get<int>(j, "AmountMaxIndex", where);
    c.pointsMaxIndex = engine::content::ReadInRange<int>(j, "PointsMaxIndex", where, 1, 1000);
    CheckLadders(c, where);

    const auto pool = Get<nlohmann::json>(j, "Pool", where);
    using engine::content::ReadInRange;
    // A stock of 0 is allowed for each kind of piece.
    c.smallCoins = ReadInRange<int>(pool, "SmallCoins", where + " Pool", 0, kMaxPoolPieces);
    c.mediumCoins = ReadInRange<int>(pool, "MediumCoins", where + " Pool", 0, kMaxPoolPieces);
    c.bigCoins = ReadInRange<int>(pool, "BigCoins", where + " Pool", 0, kMaxPoolPieces);
    c.notes = ReadInRange<int>(pool, "Notes", where + " Pool", 0, kMaxPoolPieces);

    c.spawnRadius = Get<float>(j, "SpawnRadius", where);
    // Beyond the counter's half depth a note would start off the counter.
    c.noteSpawnRadius = ReadInRange<float>(j, "NoteSpawnRadius", where, 0.0f, 0.75f);
    c.coinHandPosition = Vec3(j, "CoinHandPosition", where);
    c.noteHandPosition = Vec3(j, "NoteHandPosition", where);
    const auto hand = Get<nlohmann::json>(j, "PayingHand", where);
    // The longer place string makes an error inside the nested object name that object as well as
    // the resource.
    const std::string handAt = where + " PayingHand";
    c.payingHandPosition = Vec3(hand, "Position", handAt);
    c.handMinX = Get<float>(hand, "MinX", handAt);
    c.handMaxX = Get<float>(hand, "MaxX", handAt);
    c.handMinY = Get<float>(hand, "MinY", handAt);
    c.handMaxY = Get<float>(hand, "MaxY", handAt);
    c.spawnerOffset = Vec3(hand, "SpawnerOffset", handAt);
    c.noteSpawnerOffset = Vec3(hand, "NoteSpawnerOffset", handAt);
    const auto hint = Get<nlohmann::json>(j, "HintHand", where);
    c.hintHandPosition = Vec3(hint, "Position", where + " HintHand");
    c.hintStartX = Get<float>(hint, "StartX", where + " HintHand");
    c.hintEndX = Get<float>(hint, "EndX", where + " HintHand");

    const auto camera = Get<nlohmann::json>(j, "Camera", where);
    c.productView = View(Get<nlohmann::json>(camera, "ProductView", where), where + " ProductView");
    c.tableView = View(Get<nlohmann::json>(camera, "TableView", where), where + " TableView");
    c.cameraSlideSpeed = Get<float>(camera, "SlideSpeed", where + " Camera");
    // The limits keep the angle away from 0 and 180 degrees, where a perspective projection breaks
    // down: the tangent of half the angle is 0 at one end and unbounded at the other.
    c.fieldOfView = ReadInRange<float>(camera, "FieldOfView", where + " Camera", 1.0f, 179.0f);
    const auto slot = Get<nlohmann::json>(j, "ProductSlot", where);
    c.productSlot = Vec3(slot, "Position", where + " ProductSlot");
    c.productSlotScale = Get<float>(slot, "Scale", where + " ProductSlot");
    const auto spot = Get<nlohmann::json>(j, "HandOverSpot", where);
    c.handOverSpot = Vec3(spot, "Position", where + " HandOverSpot");
    c.handOverScale = Get<float>(spot, "Scale", where + " HandOverSpot");

    for (const auto& e : engine::content::ReadArray(j, "Environments", where, kMaxListEntries)) {
        const std::string at = where + " environment " + std::to_string(c.environments.size() + 1);
        // A new object for each entry, so optional fields that are left out take the struct's
        // defaults and not the values of the entry before.
        EnvironmentContent env;
        env.type = EnvType(Get<std::string>(e, "Type", at), at);
        env.name = Get<std::string>(e, "Name", at);
        env.fog = Get<bool>(e, "Fog", at);
        env.fogColor = Rgba(e, "FogColor", at);
        env.fogStart = Get<float>(e, "FogStart", at);
        env.fogEnd = Get<float>(e, "FogEnd", at);
        env.counter = Rgba(e, "Counter", at);
        env.floor = Rgba(e, "Floor", at);
        env.wall = Rgba(e, "Wall", at);
        env.sky = Rgba(e, "Sky", at);
        // The shop's build and light are optional: a plain corner shop in warm light.
        if (e.contains("Layout")) env.layout = Get<std::string>(e, "Layout", at);
        // Runs for the default as well, so "corner" must stay among the accepted names or entries
        // without a Layout would fail.
        if (env.layout != "corner" && env.layout != "market" && env.layout != "boutique")
            throw std::runtime_error(at + ": Layout must be corner, market or boutique, not " +
                                     engine::content::Shown(env.layout));
        // The light is all or nothing: once "Light" is present, its angles, colour, intensity and
        // both ambients are required. Only ShadowStrength may still be left out, and then stays at
        // 0.6.
        if (e.contains("Light")) {
            const auto light = Get<nlohmann::json>(e, "Light", at);
            env.lightAngles = Vec3(light, "Angles", at + " Light");
            env.lightColor = Rgba(light, "Color", at + " Light");
            env.lightIntensity = Get<float>(light, "Intensity", at + " Light");
            env.ambientSky = Rgba(light, "AmbientSky", at + " Light");
            env.ambientGround = Rgba(light, "AmbientGround", at + " Light");
            if (light.contains("ShadowStrength"))
                env.shadowStrength = engine::content::ReadInRange<float>(light, "ShadowStrength",
                                                                         at + " Light", 0.0f, 1.0f);
        }
        c.environments.push_back(env);
    }

    // Uses the same limit on levels as GameContent::FromJson, so both loaders accept lists of the
    // same length. Products are added in list order, one inner list per level.
    for (const auto& level :
         engine::content::ReadArray(game, "Levels", kLevelsResource, GameContent::kMaxLevels)) {
        const std::string at =
            std::string(kLevelsResource) + " level " + std::to_string(c.levelProducts.size() + 1);
        std::vector<ProductContent> products;
        for (const auto& p : engine::content::ReadArray(level, "Products", at, kMaxListEntries)) {
            const std::string pAt = at + " product " + std::to_string(products.size() + 1);
            // The values must follow the field order of ProductContent. Braces also evaluate from
            // left to right, so a bad Name is reported before a bad Model.
            ProductContent product{Get<std::string>(p, "Name", pAt), Model(p, pAt),
                                   Rgba(p, "Color", pAt), Get<int>(p, "Price", pAt)};
            // A price of 0 is accepted.
            if (product.price < 0) throw std::runtime_error(pAt + ": Price is negative");
            products.push_back(product);
        }
        // Guarantees at least one product for each level in the result. When PlayableGameRecordOf
        // is the caller, this throw leaves out just the level concerned.
        if (products.empty()) throw std::runtime_error(at + ": Products is empty");
        c.levelProducts.push_back(std::move(products));
    }
    return c;
}

// The level record is fetched before the parse starts, so its errors do not arise inside the
// parsing of Content/Gameplay. Its levels have already passed this same FromJson one by one.
GameplayContent GameplayContent::Load() {
    const nlohmann::json& game = PlayableGameRecord();
    return engine::content::ParseRecord(
        kResource, [&](const nlohmann::json& gameplay) { return FromJson(gameplay, game); });
}

// Stays with the resources folder in use at the first successful load. If loading throws, nothing
// is stored and the next call tries again. Replacing Content() does not change what this returns.
const GameplayContent& Gameplay() {
    static std::optional<GameplayContent> content;
    if (!content) content = GameplayContent::Load();
    return *content;
}

} // namespace scenes
