#pragma once
// Building blocks of a developer tuning screen: full-screen panels with a
// title, buttons, and rows of a named slider with its value. A game builds
// its own panels from them and connects the rows to its tuning components.
// Positions are canvas units of the 1080 x 1920 reference, each element
// anchored at the top centre of its parent unless stretched.
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "template/devtools/SliderBinder.h"

#include <functional>
#include <string>

class TuningPanels {
public:
    static constexpr engine::Color kPanelColor{0.08f, 0.09f, 0.12f, 0.92f};
    static constexpr engine::Color kButtonColor{0.25f, 0.45f, 0.75f, 1};
    static constexpr engine::Color kDangerColor{0.75f, 0.25f, 0.25f, 1};
    static constexpr engine::Color kTrackColor{0.35f, 0.37f, 0.42f, 1};
    static constexpr engine::Color kFieldColor{0.95f, 0.95f, 0.95f, 1};
    static constexpr int kRowHeight = 170;
    static constexpr int kTop = 260; // below the title

    explicit TuningPanels(engine::Scene& scene) : scene_(scene) {}

    // A canvas above the game's screens (sorting order 100) for the panels.
    engine::Object* Canvas(const std::string& name);
    engine::Object* Element(engine::Object& parent, const std::string& name,
                            engine::Vector2 fromTop, engine::Vector2 size);
    engine::Object* Stretched(engine::Object& parent, const std::string& name);
    engine::Text* Label(engine::Object& parent, const std::string& name, const std::string& text,
                        engine::Vector2 fromTop, engine::Vector2 size, int fontSize,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        engine::Color color = engine::Color::White());
    // A full-screen panel with its title, hidden until opened; its backdrop
    // also keeps taps from the game below.
    engine::Object* Panel(engine::Object& parent, const std::string& name,
                          const std::string& title);
    engine::Button* Button(engine::Object& parent, const std::string& name, const std::string& text,
                           engine::Vector2 fromTop, engine::Vector2 size,
                           std::function<void()> onClick, engine::Color color = kButtonColor);
    // Row `index` of a panel: the name on the left, the slider, the value on
    // the right.
    SliderBinder* Row(engine::Object& parent, const std::string& name, int index,
                      engine::Vector2 range, bool wholeNumbers = false);
    // The height of a panel's first free line after `rows` rows.
    static float BelowRows(int rows) { return kTop + kRowHeight * rows + 40.0f; }

private:
    engine::Scene& scene_;
};

// Handlers that reach a component only while it lives: a scene load
// destroys the panels and the components they tune in any order.

// Connects a row's slider to a handler that takes the new value.
template <class C> void OnValue(SliderBinder& row, C* component, void (C::*handler)(float)) {
    engine::Handle<C> target = component;
    row.Slider()->onValueChanged.Subscribe([target, handler](float v) {
        if (target) (target.Get()->*handler)(v);
    });
}

// Connects a row's slider to a handler that takes the slider itself.
template <class C>
void OnSlider(SliderBinder& row, C* component, void (C::*handler)(const engine::Slider&)) {
    engine::Handle<C> target = component;
    engine::Handle<engine::Slider> slider = row.Slider();
    row.Slider()->onValueChanged.Subscribe([target, slider, handler](float) {
        if (target && slider) (target.Get()->*handler)(*slider);
    });
}

// A button's click handler that calls `method` of `component`.
template <class C> std::function<void()> Call(C* component, void (C::*method)()) {
    engine::Handle<C> target = component;
    return [target, method] {
        if (target) (target.Get()->*method)();
    };
}
