/*
 * Loads the shipped level and gameplay documents, lays the values of a what-if file over local
 * copies of them and hands the result to the game's own loaders. ContentFromFile reads and parses
 * the text, ContentWithOverrides checks and applies it section by section, and Read turns both
 * documents into a BalanceContent. The upgrade pricing and the price bands take another path: they
 * are filled as structs and attached after Read. The checking helpers report a bad value by
 * throwing ContentError with the field's path, and the outer functions put the source name in
 * front.
 */
#include "app/balance/BalanceContent.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Resources.h"

#include <cmath>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace balance {
namespace {

// A what-if file is a few kilobytes; these are far beyond any that means it.
constexpr size_t kMaxFileBytes = size_t(1) << 20;
constexpr size_t kMaxPrices = 100;         // the products a level may show
constexpr size_t kMaxLadderEntries = 1000; // as many as the content's own ladders may have

// Where in the what-if file a value sits, for messages: "Levels[3].Prices[0]".
std::string At(const std::string& path, const std::string& key) {
    // The top level has an empty path, so its fields read "Levels" and not ".Levels".
    return path.empty() ? key : path + "." + key;
}
// Indexes count from 0, so the fourth entry of a list reads "Levels[3]".
std::string At(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The helpers do not know which file they work on, so the message starts with the field;
// ContentWithOverrides adds the source.
[[noreturn]] void Fail(const std::string& field, const std::string& what) {
    throw ContentError(field + " " + what);
}

int WholeNumber(const json& v, const std::string& field, int min) {
    // The parser keeps 5.0 as a floating-point number, so it is refused here although its value is
    // whole.
    if (!v.is_number_integer()) Fail(field, "must be a whole number");
    // Read as 64 bits first: 3000000000 then fails the range check below instead of being changed
    // by the cast to int.
    const auto n = v.get<int64_t>();
    if (n < min || n > INT32_MAX) Fail(field, "must be a whole number from " + std::to_string(min));
    return static_cast<int>(n);
}

double PositiveNumber(const json& v, const std::string& field) {
    if (!v.is_number()) Fail(field, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d <= 0) Fail(field, "must be a number above 0");
    return d;
}

// Every list of the file is counted before anything of it is copied.
const json& Array(const json& v, const std::string& field, size_t maxCount) {
    if (!v.is_array()) Fail(field, "must be a list");
    if (v.size() > maxCount)
        Fail(field, "must hold at most " + std::to_string(maxCount) + " entries, not " +
                        std::to_string(v.size()));
    // The caller's own value comes back by reference, so the check can stand inside an expression
    // without copying the list.
    return v;
}

const json& Object(const json& v, const std::string& field) {
    if (!v.is_object()) Fail(field, "must be an object");
    return v;
}

// The fields an object of the file may have; anything else is a typing error
// that would otherwise be ignored without a word.
void OnlyKnown(const json& object, const std::string& path,
               std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        // The first unknown key ends the check, so a message names one field at a time.
        if (!ok) Fail(At(path, key), "is not a field the balance run knows");
    }
}

void CheckEnvironment(const json& v, const std::string& field) {
    if (!v.is_string() || (v != "Env1" && v != "Env2" && v != "Env3"))
        Fail(field, "must be \"Env1\", \"Env2\" or \"Env3\"");
}

// Prices of a level: one product each, the looks taken in turn from `looks`.
json ProductsWithPrices(const json& looks, const json& prices, const std::string& field) {
    // An empty list would leave the level without a product to sell.
    if (prices.empty()) Fail(field, "must hold at least one price");
    json products = json::array();
    for (size_t k = 0; k < prices.size(); ++k) {
        // A copy of the whole shipped product, so whatever else it holds besides price and name
        // carries over.
        json product = looks.at(k % looks.size());
        product["Price"] = WholeNumber(prices[k], At(field, k), 0);
        // A look used again gets a number to keep the names apart. With 3 looks, k = 3 takes look
        // 0 and adds " 2" (3 / 3 + 1), and k = 6 takes it again with " 3".
        if (k >= looks.size())
            product["Name"] =
                product["Name"].get<std::string>() + " " + std::to_string(k / looks.size() + 1);
        products.push_back(std::move(product));
    }
    return products;
}

// One level of the file laid over `level` (a level of Content/Game).
void PatchLevel(json& level, const json& entry, const std::string& path) {
    Object(entry, path);
    OnlyKnown(entry, path, {"Name", "Environment", "Prices"});
    // A field the entry leaves out keeps the value already in the level.
    if (entry.contains("Name")) {
        if (!entry["Name"].is_string()) Fail(At(path, "Name"), "must be a text");
        level["Name"] = entry["Name"];
    }
    if (entry.contains("Environment")) {
        CheckEnvironment(entry["Environment"], At(path, "Environment"));
        level["Environment"] = entry["Environment"];
    }
    if (entry.contains("Prices")) {
        const std::string field = At(path, "Prices");
        // The new list is finished from the level's current products before it takes their place.
        // Fewer prices than products drop the products at the end; more prices repeat the looks.
        level["Products"] = ProductsWithPrices(level.at("Products"),
                                               Array(entry["Prices"], field, kMaxPrices), field);
    }
}

// A list replaces the levels (level i borrows the looks of shipped level i,
// in turn); an object keyed by level number changes the levels it names.
void OverrideLevels(json& game, const json& levels) {
    const json shipped = game.at("Levels");
    if (levels.is_array()) {
        // Levels accepts two forms, so the list form is recognised first and Array is called here
        // for its length limit.
        Array(levels, "Levels", scenes::GameContent::kMaxLevels);
        if (levels.empty()) Fail("Levels", "must hold at least one level");
        json replaced = json::array();
        for (size_t i = 0; i < levels.size(); ++i) {
            // With 10 shipped levels, entry 12 starts from shipped level 12 % 10 = 2 and is called
            // "Level 13" unless it brings a name. The default name has to be set before
            // PatchLevel, or it would overwrite the one in the file.
            json level = shipped.at(i % shipped.size());
            level["Name"] = "Level " + std::to_string(i + 1);
            PatchLevel(level, levels[i], At("Levels", i));
            replaced.push_back(std::move(level));
        }
        game["Levels"] = std::move(replaced);
        return;
    }
    Object(levels, "Levels");
    for (const auto& [key, entry] : levels.items()) {
        const std::string path = "Levels." + key;
        size_t used = 0;
        int number = 0;
        try {
            // stoi stops at the first character that is no digit and reports how far it got. For
            // "2x" it gives 2 with one character used, which the comparison with the key's length
            // below refuses.
            number = std::stoi(key, &used);
        } catch (const std::exception&) {
            // number is still 0 here, so the range check refuses the key; that covers an empty key
            // too, whose length equals used.
            used = 0;
        }
        if (used != key.size() || number < 1 || number > static_cast<int>(shipped.size()))
            Fail(path, "must name a level from 1 to " + std::to_string(shipped.size()));
        // Keys count from 1 and the list from 0, so "1" changes the first level. Levels that are
        // not named stay as shipped.
        PatchLevel(game["Levels"][number - 1], entry, path);
    }
}

void OverrideItemData(ItemData& data, const json& values) {
    Object(values, "ItemData");
    for (const auto& [key, value] : values.items()) {
        const std::string field = At("ItemData", key);
        bool known = false;
        // ItemData::Fields() gives a tuple of name and member pointer pairs. The fold runs the
        // inner lambda once for each pair, and pairs with another name return at once, so the
        // field list lives in ItemData alone.
        std::apply(
            [&](const auto&... fields) {
                (
                    [&](const auto& f) {
                        if (key != f.name) return;
                        known = true;
                        using T = std::remove_reference_t<decltype(data.*(f.member))>;
                        // The member's type picks the rule: integers take whole numbers from 0,
                        // the others a number above 0. The choice must be made at compile time
                        // because T differs from pair to pair.
                        if constexpr (std::is_integral_v<T>)
                            data.*(f.member) = WholeNumber(value, field, 0);
                        else
                            data.*(f.member) = static_cast<float>(PositiveNumber(value, field));
                    }(fields),
                    ...);
            },
            ItemData::Fields());
        if (!known) Fail(field, "is not a field of the upgrade pricing");
    }
}

PriceBands OverridePriceBands(const json& values) {
    Object(values, "PriceBands");
    OnlyKnown(values, "PriceBands",
              {"cheapMinPrice", "cheapMaxPrice", "midMinPrice", "midMaxPrice", "expensiveMinPrice",
               "expensiveMaxPrice"});
    // Starts from the defaults of PriceBands, so a file may set just some of the six bounds.
    PriceBands b;
    auto read = [&](const char* key, int& into) {
        if (values.contains(key)) into = WholeNumber(values[key], At("PriceBands", key), 0);
    };
    read("cheapMinPrice", b.cheapMinPrice);
    read("cheapMaxPrice", b.cheapMaxPrice);
    read("midMinPrice", b.midMinPrice);
    read("midMaxPrice", b.midMaxPrice);
    read("expensiveMinPrice", b.expensiveMinPrice);
    read("expensiveMaxPrice", b.expensiveMaxPrice);
    // Checked after all six are read, because a bound from the file may clash with a default:
    // cheapMinPrice 200 alone fails against cheapMaxPrice 150. Equal bounds pass, and the bands
    // are not compared with one another.
    for (auto [lo, hi, name] : {std::tuple{b.cheapMinPrice, b.cheapMaxPrice, "cheap"},
                                {b.midMinPrice, b.midMaxPrice, "mid"},
                                {b.expensiveMinPrice, b.expensiveMaxPrice, "expensive"}})
        if (lo > hi)
            Fail(std::string("PriceBands.") + name + "MinPrice",
                 std::string("must not exceed ") + name + "MaxPrice");
    return b;
}

// The plain values of Content/Gameplay that a what-if file may set.
void OverrideLadders(json& gameplay, const json& overrides) {
    if (overrides.contains("MoneyValues")) {
        const json& values = Array(overrides["MoneyValues"], "MoneyValues", kMaxLadderEntries);
        for (size_t i = 0; i < values.size(); ++i)
            PositiveNumber(values[i], At("MoneyValues", i));
        // The list is stored only after each entry has passed; the loop above checks the values
        // and discards the results.
        gameplay["MoneyValues"] = values;
    }
    if (overrides.contains("MoneyCounts")) {
        const json& counts = Array(overrides["MoneyCounts"], "MoneyCounts", kMaxLadderEntries);
        for (size_t i = 0; i < counts.size(); ++i)
            WholeNumber(counts[i], At("MoneyCounts", i), 1);
        gameplay["MoneyCounts"] = counts;
    }
    // Both fields are single whole numbers from 0 and use the same key in the file and in the
    // document.
    for (const char* key : {"AmountMaxIndex", "PointsMaxIndex"})
        if (overrides.contains(key)) gameplay[key] = WholeNumber(overrides[key], key, 0);
}

// A level names its environment in one document and the environments are defined in the other, so
// the match can be checked only once both are loaded. A level set to "Env2" fails when no loaded
// environment has that type.
void CheckLevelEnvironments(const scenes::GameContent& game,
                            const scenes::GameplayContent& gameplay) {
    for (size_t i = 0; i < game.levels.size(); ++i) {
        bool found = false;
        for (const auto& env : gameplay.environments)
            found = found ||
                    game.levels[i].environment == (env.type == EnvirnomentType::Env1   ? "Env1"
                                                   : env.type == EnvirnomentType::Env2 ? "Env2"
                                                                                       : "Env3");
        if (!found)
            throw std::runtime_error("Levels[" + std::to_string(i) + "].Environment " +
                                     game.levels[i].environment + " has no environment");
    }
}

BalanceContent Read(const json& game, const json& gameplay) {
    BalanceContent c;
    c.game = scenes::GameContent::FromJson(game);
    // The gameplay loader is given the level document as well, so both must already carry their
    // overrides.
    c.gameplay = scenes::GameplayContent::FromJson(gameplay, game);
    CheckLevelEnvironments(c.game, c.gameplay);
    return c;
}

} // namespace

BalanceContent ShippedContent() {
    // Nothing is caught here, so errors of the loaders reach the caller as they were thrown.
    return Read(engine::Resources::Load(scenes::GameContent::kResource),
                engine::Resources::Load(scenes::GameplayContent::kResource));
}

BalanceContent ContentWithOverrides(const json& overrides, const std::string& source) {
    json game = engine::Resources::Load(scenes::GameContent::kResource);
    json gameplay = engine::Resources::Load(scenes::GameplayContent::kResource);
    ItemData itemData;
    // Stays empty when the file has no PriceBands, which keeps "not set" apart from "set to the
    // defaults".
    std::optional<PriceBands> bands;
    try {
        Object(overrides, "the file");
        // Comes before any section is applied, so a mistyped section name stops the run instead of
        // leaving the shipped values in force.
        OnlyKnown(overrides, "",
                  {"RepeatStartingLevel", "Levels", "MoneyValues", "MoneyCounts", "AmountMaxIndex",
                   "PointsMaxIndex", "ItemData", "PriceBands"});
        if (overrides.contains("Levels")) OverrideLevels(game, overrides["Levels"]);
        if (overrides.contains("RepeatStartingLevel"))
            game["RepeatStartingLevel"] =
                WholeNumber(overrides["RepeatStartingLevel"], "RepeatStartingLevel", 0);
        OverrideLadders(gameplay, overrides);
        if (overrides.contains("ItemData")) OverrideItemData(itemData, overrides["ItemData"]);
        if (overrides.contains("PriceBands")) bands = OverridePriceBands(overrides["PriceBands"]);
        // Inside the try, so that a runtime_error from the game's loaders also gets the source
        // name.
        BalanceContent c = Read(game, gameplay);
        c.itemData = itemData;
        c.priceBands = bands;
        return c;
    } catch (const ContentError& e) {
        throw ContentError(source + ": " + e.what());
    } catch (const std::runtime_error& e) {
        // A value that is well formed but breaks a rule of the content itself.
        throw ContentError(source + ": " + e.what());
    }
}

BalanceContent ContentFromFile(const std::filesystem::path& file) {
    std::vector<uint8_t> text;
    try {
        // The limit is passed to the read itself, ahead of any parsing.
        text = engine::ReadWholeFile(file, kMaxFileBytes);
    } catch (const std::exception& e) {
        throw ContentError(file.string() + ": cannot be read (" + e.what() + ")");
    }
    json overrides;
    try {
        overrides =
            engine::ParseJsonText({reinterpret_cast<const char*>(text.data()), text.size()});
    } catch (const engine::JsonTextError& e) {
        // A fault inside names its field; one at the top says what the file is not.
        throw ContentError(file.string() + ": " + (e.Field().empty() ? "not JSON" : e.Field()) +
                           ": " + e.Problem());
    }
    // Outside the try blocks: ContentWithOverrides already puts the file name in front of its
    // errors.
    return ContentWithOverrides(overrides, file.string());
}

} // namespace balance
