#pragma once
// The text a game component shows on a label. It keeps the string and the
// colour itself, so the game logic runs (and is tested) without a canvas; the
// scene binds it to the interface toolkit's text, which then mirrors it.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <string>

class TextLabel {
public:
    // The label's own scene object, shown or hidden by the game; scene data.
    engine::Handle<engine::Object> object;

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    void SetColor(engine::Color color);
    engine::Color GetColor() const { return color_; }
    void SetVisible(bool visible);

private:
    std::string text_;
    engine::Color color_ = engine::Color::White();
};
