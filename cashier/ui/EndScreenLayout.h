#pragma once
// Where the words of an end screen (level complete, level failed) sit: under
// the cashier, never over his face.
//
// The screen's button keeps its own place near the foot of the screen, where
// a thumb reaches it. The other elements (the title, the tally) are stacked
// top to bottom above it, under a ceiling: the counter's back edge, which
// hides the cashier from the chest down, where they fit there shrunk a little
// at most; else his chin (shrunk as far as they must). Between the ceiling and
// the button the products in view are kept clear: the product just handed
// over on the complete screen, the row on show; the elements go into the free
// bands above and below them, the title first, all at one scale, as large as
// the bands allow and as high as that scale lets them. They are never wider
// than the screen. Everything is projected from the scene through the main
// camera, so the layout follows the screen's shape.
//
// With `rowOnly` only the product row on show counts, not a product already
// chosen: the fail screen then takes one place whatever the level's products.
//
// The cashier is the active `Cashier`; his head is its child "Head" and the
// counter before him his environment's "CounterCollider" (a box collider).
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

class Cashier;

class EndScreenLayout : public engine::Component {
public:
    // The elements above the button, top to bottom, anchored at the middle of
    // the canvas's foot.
    std::vector<engine::Handle<engine::RectTransform>> lines;
    engine::Handle<engine::RectTransform> button;
    bool rowOnly = false;

    // Canvas units kept free under what the stack keeps clear of and at the
    // screen's sides, and between the elements and above the button.
    static constexpr float Margin = 24;
    static constexpr float Spacing = 32;
    // The chest's ceiling is taken when the stack fits under it at this share
    // or more of the scale the screen's width allows (at most 1).
    static constexpr float ShrinkLimit = 0.75f;
    // The smallest the stack shrinks to under the chin.
    static constexpr float SmallestScale = 0.6f;

    // A stretch of height on the canvas, in canvas units from its foot.
    struct Span {
        float bottom = 0, top = 0;
    };
    // The ceilings as last measured: the chin and the counter's back edge; and
    // the products under the stack, each as the span it covers (margins not
    // included), as large as it has been while this screen is shown.
    struct Ceilings {
        float chin = 0;
        float chest = 0;
        std::vector<Span> products;
    };
    std::optional<Ceilings> Measured() const { return measured_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Layout();
    std::optional<Ceilings> Measure(float canvasScale, float stackWidth);
    void Remember(Ceilings& c);
    Cashier* Figure();

    engine::Handle<Cashier> figure_;
    std::optional<Ceilings> measured_;
    // The lowest the chin has been while this screen is shown at this size:
    // the head nods and hops, and the stack should not follow it up and down.
    std::optional<float> lowestChin_;
    std::vector<Span> productsSeen_;
    int measuredWidth_ = 0, measuredHeight_ = 0;
};
