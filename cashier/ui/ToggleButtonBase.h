#pragma once
// A two-state button that shows its state with the image's colour and the
// label "ON" or "OFF"; derived toggles say what each state means.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

class ToggleButtonBase : public engine::Component {
public:
    bool isOn = true;
    engine::Color OnColor = engine::Color::White();
    engine::Color OffColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Text> _text;
    // Sprites of the image for each state; empty keeps the image's sprite.
    std::string OnSprite;
    std::string OffSprite;

    // Wired to the button's click in the scene.
    void Toggle();
    void On();
    void Off();

protected:
    virtual void OnOnSelected() = 0;
    virtual void OnOffSelected() = 0;
};
