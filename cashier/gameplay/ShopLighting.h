#pragma once
// A shop's own light: when its environment is shown, the scene's main light
// takes the shop's angles, colour and strength, its shadows cover the counter
// and take away the shop's share of the light, and the ambient light takes the
// shop's sky and ground colours.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Light.h"

class ShopLighting : public engine::Component {
public:
    engine::Handle<engine::Light> light;
    engine::Vector3 angles{50, -30, 0};
    engine::Color color = engine::Color::White();
    float intensity = 1;
    float shadowStrength = 1;
    engine::Color ambientSky{0.4f, 0.4f, 0.4f, 1};
    engine::Color ambientGround{0.2f, 0.2f, 0.2f, 1};
    // The place whose shadows matter: the counter top, the products and the cashier.
    engine::Vector3 shadowCenter{0};
    float shadowRadius = 0;

protected:
    void OnEnable() override;
};
