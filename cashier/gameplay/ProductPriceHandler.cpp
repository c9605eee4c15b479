/*
 * Keeps six price bounds in step with the preference store through one table that ties each field
 * to its key and default. Enabling the component loads the fields, an edit writes field and store
 * together, and GetPrice draws from the fields alone.
 */
#include "cashier/gameplay/ProductPriceHandler.h"

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"

#include <algorithm>

engine::Handle<ProductPriceHandler> ProductPriceHandler::instance;

namespace {
struct Bound {
    int32_t ProductPriceHandler::*field;
    const char* key;
    int32_t defaultValue;
};
// These defaults equal the field initialisers in the header, so a change to one belongs in both.
constexpr Bound Bounds[] = {
    {&ProductPriceHandler::cheapMinPrice, "cheapMinPrice", 70},
    {&ProductPriceHandler::cheapMaxPrice, "cheapMaxPrice", 150},
    {&ProductPriceHandler::midMinPrice, "midMinPrice", 1000},
    {&ProductPriceHandler::midMaxPrice, "midMaxPrice", 2000},
    {&ProductPriceHandler::expensiveMinPrice, "expensiveMinPrice", 3000},
    {&ProductPriceHandler::expensiveMaxPrice, "expensiveMaxPrice", 6000},
};
} // namespace

void ProductPriceHandler::Init() {
    auto& prefs = engine::Preferences::Shared();
    for (const Bound& b : Bounds)
        this->*b.field = prefs.GetInt(b.key, b.defaultValue);
}

void ProductPriceHandler::Reset() {
    auto& prefs = engine::Preferences::Shared();
    for (const Bound& b : Bounds)
        prefs.SetInt(b.key, b.defaultValue);
    // Init reads the store, so it has to follow the writes above to bring the defaults into the
    // fields.
    Init();
}

void ProductPriceHandler::Set(int32_t& field, const char* key, int val) {
    field = val;
    engine::Preferences::Shared().SetInt(key, val);
}

int ProductPriceHandler::GetPrice(ProductType type) const {
    int lo = 0, hi = 0;
    switch (type) {
    case ProductType::cheap:
        lo = cheapMinPrice, hi = cheapMaxPrice;
        break;
    case ProductType::mid:
        lo = midMinPrice, hi = midMaxPrice;
        break;
    case ProductType::expensive:
        lo = expensiveMinPrice, hi = expensiveMaxPrice;
        break;
    default:
        return 0;
    }
    // A band set upside down draws between its two bounds, the lower one included.
    if (hi < lo) std::swap(lo, hi);
    const int drawn = engine::Engine::Current().GetRandom().Range(lo, hi);
    // Integer division drops the last digit: the default cheap band draws 70 to 149, and 149
    // becomes 140, so 150 never comes out.
    return drawn / 10 * 10;
}
