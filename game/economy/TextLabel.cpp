#include "game/economy/TextLabel.h"

void TextLabel::SetText(std::string text) {
    text_ = std::move(text);
}

void TextLabel::SetColor(engine::Color color) {
    color_ = color;
}

void TextLabel::SetVisible(bool visible) {
    // Text and colour are kept without a bound object; only visibility needs one.
    if (engine::Object* o = object.Get()) o->SetActive(visible);
}
