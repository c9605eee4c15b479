/*
 * Builds interface elements as scene objects with the matching components attached. Rect creates
 * the child object and applies its Place; Panel and Label add an image or a text to it, and Icon
 * and Button build on those. Each element needs an existing parent, so a layout starts from Canvas
 * and works inwards.
 */
#include "cashier/scenes/InterfaceBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace scenes::ui {

engine::Object* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    auto* object = scene.CreateObject(name);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->matchWidthOrHeight = 0.5f; // portrait phones of any shape keep the layout readable
    engine::RectTransform::Of(*object);
    return object;
}

engine::Object* Rect(engine::Object& parent, const std::string& name, const Place& place) {
    auto* object = parent.scene().CreateObject(name, &parent.transform());
    auto& rect = engine::RectTransform::Of(*object);
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.sizeDelta = place.size;
    rect.SetAnchoredPosition(place.position);
    return object;
}

engine::Image* Panel(engine::Object& parent, const std::string& name, const Place& place,
                     engine::Color color) {
    auto* image = Rect(parent, name, place)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(engine::Object& parent, const std::string& name, const Place& place,
                    const std::string& text, int fontSize, engine::TextAnchor alignment,
                    engine::Color color) {
    auto* label = Rect(parent, name, place)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // Button relies on this too: its caption covers the whole background, which must still receive
    // the press.
    label->raycastTarget = false; // labels never swallow a press meant for what lies below
    return label;
}

// Changes the label in place and hands the same pointer back, so it can wrap a Label call
// directly.
engine::Text* Outlined(engine::Text* label, float width, engine::Color color) {
    label->outlineColor = color;
    label->outlineWidth = width;
    return label;
}

engine::Image* Icon(engine::Object& parent, const std::string& name, const Place& place,
                    const std::string& sprite, engine::Color color) {
    engine::Image* icon = Panel(parent, name, place, color);
    icon->sprite = sprite;
    icon->raycastTarget = false;
    return icon;
}

// The image and the button share one object, with the caption as its child. The caption's font
// size is 0.42 of place.size.y, cut to a whole number: a height of 120 gives 50. The height must
// therefore be given in the size, not left to stretched anchors, since Place::Fill has a size of
// 0.
engine::Button* Button(engine::Object& parent, const std::string& name, const Place& place,
                       const std::string& caption, engine::Color color,
                       std::function<void()> onClick) {
    engine::Image* background = Panel(parent, name, place, color);
    background->sprite = "rounded";
    auto* button = background->gameObject().AddComponent<engine::Button>();
    Label(background->gameObject(), "Caption", Place::Fill(), caption,
          static_cast<int>(place.size.y * 0.42f))
        ->shadowColor = {0, 0, 0, 0.25f};
    // An empty function is not subscribed, so a caller may leave it out and subscribe to the
    // returned button later.
    if (onClick) button->onClick.Subscribe(std::move(onClick));
    return button;
}

} // namespace scenes::ui
