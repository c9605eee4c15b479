#pragma once
// Small helpers for laying out interface elements in the scene assembly:
// rectangles anchored in their parent, labels, buttons and panels, in the
// 1080 x 1920 units of the reference canvas.
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace scenes::ui {

// Room kept free at the screen's edges, in canvas units: a notch or camera hole
// at the top, rounded corners and the home bar below.
inline constexpr float kSafeTop = 80;
inline constexpr float kSafeSide = 36;
inline constexpr float kSafeBottom = 44;

// The type scale: titles, headline numbers, labels, small print.
inline constexpr int kTitleSize = 96;
inline constexpr int kFigureSize = 72; // the one number that matters now: the amount paid
inline constexpr int kHeadlineSize = 54;
inline constexpr int kLabelSize = 40;
inline constexpr int kSmallSize = 32;
// A shadow under labels that sit over the 3D scene.
inline constexpr engine::Color kTextShadow{0, 0, 0, 0.45f};
// The backdrop of counters and badges over the scene: dark enough that white
// type on it keeps 4.5:1 over the palest counter and wall.
inline constexpr engine::Color kBackdrop{0.08f, 0.07f, 0.1f, 0.72f};
// The outline of words that stand on the scene itself, or on a bright face
// (the upgrade cards): a warm near-black band round the letters.
inline constexpr engine::Color kTextOutline{0.16f, 0.07f, 0.02f, 1};

// Where an element sits in its parent: anchors (0..1) and, around the anchor
// point, an offset and a size in canvas units.
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{100, 100};

    static Place Fill() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
        return {anchor, anchor, position, size};
    }
};

// A root canvas scaled from the reference resolution, drawn at `sortingOrder`.
engine::Object* Canvas(engine::Scene& scene, const std::string& name, int sortingOrder = 0);
// An empty rectangle, for grouping.
engine::Object* Rect(engine::Object& parent, const std::string& name, const Place& place);
engine::Image* Panel(engine::Object& parent, const std::string& name, const Place& place,
                     engine::Color color);
engine::Text* Label(engine::Object& parent, const std::string& name, const Place& place,
                    const std::string& text, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::White());
// Gives `label` an outline (see kTextOutline); returns it.
engine::Text* Outlined(engine::Text* label, float width = 0.08f,
                       engine::Color color = kTextOutline);
// A picture (an icon) that lets the pointer through.
engine::Image* Icon(engine::Object& parent, const std::string& name, const Place& place,
                    const std::string& sprite, engine::Color color = engine::Color::White());
// A button with a background and a centred caption; `onClick` is subscribed to its click.
engine::Button* Button(engine::Object& parent, const std::string& name, const Place& place,
                       const std::string& caption, engine::Color color,
                       std::function<void()> onClick = {});

} // namespace scenes::ui
