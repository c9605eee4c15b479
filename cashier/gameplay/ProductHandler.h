#pragma once
// The product row of one level: the models appear one every 0.25 s, then a
// tap that begins on a product chooses it; after payment it is handed over.
#include "engine/core/Component.h"

#include <vector>

class ProductItem;

class ProductHandler : public engine::Component {
public:
    int layer = ~0; // layer mask of the products' click targets
    engine::Handle<engine::Object> targetSprite;
    std::vector<engine::Handle<ProductItem>> products;

    // The row of the level being played, or null.
    static ProductHandler* Shown();

    void EnableProducts();
    void OnGiveProduct();

    bool CanSelect() const { return canSelect; }
    ProductItem* CurrentProduct() const { return currentProduct.Get(); }

protected:
    void Update() override;

private:
    engine::Routine ShowProducts();
    void OnProductClicked(engine::Transform& hit);

    engine::Handle<ProductItem> currentProduct;
    bool canSelect = false;
};
