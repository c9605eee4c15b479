#pragma once
// Three price bands (cheap, mid, expensive) kept in the preference store and
// edited from the developer panel; a price can be drawn from a band.
#include "cashier/gameplay/ProductType.h"
#include "engine/core/Component.h"

#include <cstdint>

class ProductPriceHandler : public engine::Component {
public:
    static engine::Handle<ProductPriceHandler> instance;

    int32_t cheapMinPrice = 70;
    int32_t cheapMaxPrice = 150;
    int32_t midMinPrice = 1000;
    int32_t midMaxPrice = 2000;
    int32_t expensiveMinPrice = 3000;
    int32_t expensiveMaxPrice = 6000;

    // A multiple of 10 from [min, max) of the band; 0 for a value that is no band.
    int GetPrice(ProductType type) const;
    void Reset();
    void OnCheapMinChange(int val) { Set(cheapMinPrice, "cheapMinPrice", val); }
    void OnCheapMaxChange(int val) { Set(cheapMaxPrice, "cheapMaxPrice", val); }
    void OnMidMinChange(int val) { Set(midMinPrice, "midMinPrice", val); }
    void OnMidMaxChange(int val) { Set(midMaxPrice, "midMaxPrice", val); }
    void OnExpensiveMinChange(int val) { Set(expensiveMinPrice, "expensiveMinPrice", val); }
    void OnExpensiveMaxChange(int val) { Set(expensiveMaxPrice, "expensiveMaxPrice", val); }

protected:
    void OnCreate() override { instance = this; }
    void OnEnable() override { Init(); }

private:
    void Init();
    static void Set(int32_t& field, const char* key, int val);
};
