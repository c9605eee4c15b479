#pragma once
// The content a balance run plays: the shipped level list, ladders and upgrade
// tops, the fresh record's upgrade pricing and the price bands, with the
// values of a what-if file laid over them. The override is applied to the
// content documents before the game's own loaders read them, so every check
// of those loaders holds for a what-if run too.
#include "cashier/content/GameContent.h"
#include "cashier/content/GameplayContent.h"
#include "template/save_load/ItemData.h"

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace balance {

// The six bounds kept by the product price handler, by their preference keys.
struct PriceBands {
    int cheapMinPrice = 70, cheapMaxPrice = 150;
    int midMinPrice = 1000, midMaxPrice = 2000;
    int expensiveMinPrice = 3000, expensiveMaxPrice = 6000;
};

struct BalanceContent {
    scenes::GameContent game;
    scenes::GameplayContent gameplay;
    // The upgrade pricing a fresh record starts with.
    ItemData itemData;
    std::optional<PriceBands> priceBands;
};

// A what-if file that cannot be used; the text names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shipped content.
BalanceContent ShippedContent();
// The shipped content with the values of `overrides` laid over it; `source`
// names the file in messages. Throws ContentError.
BalanceContent ContentWithOverrides(const nlohmann::json& overrides, const std::string& source);
BalanceContent ContentFromFile(const std::filesystem::path& file);

} // namespace balance
