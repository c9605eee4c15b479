#pragma once
// One product of a level: its price and its price tag. Its own object is the
// click target the tap ray hits; its model is a separate object.
#include "engine/core/Component.h"
#include "engine/ui/TextMesh.h"

#include <cstdint>
#include <string>

class EndProdcut;

class ProductItem : public engine::Component {
public:
    engine::Handle<EndProdcut> endProduct;
    engine::Handle<engine::TextMesh> priceText;
    int32_t price = 0;

    void MakeProductTarget();
    void GiveProduct();
    static std::string ConvertText(float val);

protected:
    void OnEnable() override;
};
