/*
 * Assembles the tuning screen as a tree of scene objects: a canvas holds panels, and a panel holds
 * labels, buttons and slider rows. Element and Stretched create an object under a parent and place
 * its rectangle; the other builders add components on top of them. Callers pass distances measured
 * downwards from the parent's top edge. A row is fully wired when it is returned: its slider
 * already reports to its SliderBinder.
 */
#include "template/devtools/TuningPanels.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Color;
using engine::Object;
using engine::Vector2;

Object* TuningPanels::Canvas(const std::string& name) {
    Object* o = scene_.CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = 100;
    engine::RectTransform::Of(*o);
    return o;
}

// Places the new object relative to the middle of the parent's top edge. Both anchors are the same
// point, so sizeDelta is the element's actual size and does not depend on the parent's.
Object* TuningPanels::Element(Object& parent, const std::string& name, Vector2 fromTop,
                              Vector2 size) {
    Object* o = scene_.CreateObject(name, &parent.transform());
    auto& rect = engine::RectTransform::Of(*o);
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.sizeDelta = size;
    // Anchored positions grow upwards while fromTop grows downwards, hence the sign change: a
    // title at {0, 120} is set to {0, -120}.
    rect.SetAnchoredPosition({fromTop.x, -fromTop.y});
    return o;
}

Object* TuningPanels::Stretched(Object& parent, const std::string& name) {
    Object* o = scene_.CreateObject(name, &parent.transform());
    engine::RectTransform::Of(*o).Stretch();
    return o;
}

engine::Text* TuningPanels::Label(Object& parent, const std::string& name, const std::string& text,
                                  Vector2 fromTop, Vector2 size, int fontSize,
                                  engine::TextAnchor alignment, Color color) {
    auto* label = Element(parent, name, fromTop, size)->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // Text lies over other elements, such as a button's face, and must not take the pointer from
    // them.
    label->raycastTarget = false;
    return label;
}

Object* TuningPanels::Panel(Object& parent, const std::string& name, const std::string& title) {
    Object* panel = Stretched(parent, name);
    panel->AddComponent<engine::Image>()->color = kPanelColor;
    Label(*panel, "Title", title, {0, 120}, {1000, 120}, 72);
    panel->SetActive(false);
    return panel;
}

engine::Button* TuningPanels::Button(Object& parent, const std::string& name,
                                     const std::string& text, Vector2 fromTop, Vector2 size,
                                     std::function<void()> onClick, Color color) {
    Object* o = Element(parent, name, fromTop, size);
    auto* face = o->AddComponent<engine::Image>();
    face->color = color;
    face->sprite = "rounded";
    auto* button = o->AddComponent<engine::Button>();
    button->onClick.Subscribe(std::move(onClick));
    // The caption has the button's own size and sits half that height below its top edge, so it
    // covers the face exactly.
    Label(*o, "Text", text, {0, size.y / 2}, size, 52);
    return button;
}

// Rows are stacked by index from 0: index 2 gives y = 260 + 170 * 2 = 600. Each is 170 - 20 = 150
// high, which leaves a gap of 20 to the next, and the children's y of 75 is half of that height.
SliderBinder* TuningPanels::Row(Object& parent, const std::string& name, int index, Vector2 range,
                                bool wholeNumbers) {
    const float y = kTop + kRowHeight * index;
    Object* row = Element(parent, name, {0, y}, {1000, kRowHeight - 20});
    auto* binder = row->AddComponent<SliderBinder>();
    binder->nameText =
        Label(*row, "Name", name, {-330, 75}, {320, 100}, 44, engine::TextAnchor::MiddleLeft);
    Object* track = Element(*row, "Slider", {60, 75}, {460, 60});
    track->AddComponent<engine::Image>()->color = kTrackColor;
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetMinValue(range.x);
    slider->SetMaxValue(range.y);
    slider->SetWholeNumbers(wholeNumbers);
    binder->slider = slider;
    // Read after the range is set, so the label starts with the value the slider holds within its
    // new limits.
    binder->valueText = Label(*row, "Value", SliderBinder::FormatValue(slider->Value()), {400, 75},
                              {200, 100}, 44, engine::TextAnchor::MiddleRight);
    // The callback keeps a handle, not the raw pointer, so an event that arrives after the binder
    // is destroyed does nothing.
    engine::Handle<SliderBinder> self = binder;
    slider->onValueChanged.Subscribe([self](float v) {
        if (self) self->ValueChange(v);
    });
    return binder;
}
