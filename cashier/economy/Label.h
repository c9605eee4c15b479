#pragma once
// Writes and reads the interface labels the game components show. A label is
// a text on a canvas or a text mesh in the scene; one not set in the scene is
// skipped, so a component works (and is tested) without its labels.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

#include <string>

class Label {
public:
    static void Set(const engine::Handle<engine::Text>& label, std::string text) {
        if (engine::Text* t = label.Get()) t->SetText(std::move(text));
    }
    // The text shown, or empty when there is no label.
    static std::string Get(const engine::Handle<engine::Text>& label) {
        const engine::Text* t = label.Get();
        return t ? t->text : std::string();
    }
    static void SetColor(const engine::Handle<engine::Text>& label, engine::Color color) {
        if (engine::Text* t = label.Get()) t->color = color;
    }
    // Shows or hides the label's own object.
    static void SetVisible(const engine::Handle<engine::Text>& label, bool visible) {
        if (engine::Text* t = label.Get()) t->gameObject().SetActive(visible);
    }
};
