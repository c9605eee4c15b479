#pragma once
// Where the words of an end screen (level complete, level failed) sit: under
// the cashier, never over his face.
//
// The screen's button keeps its own place near the foot of the screen, where
// a thumb reaches it. The other elements (the title, the tally) are stacked
// top to bottom above it, their top at the highest ceiling under which they
// fit: below the cashier and the products in view (at full size only); below
// the cashier, that is the counter's back edge, which hides him from the chest
// down (shrunk a little if need be); below his chin (shrunk as far as it
// must). It is never wider than the screen. Each ceiling is projected from the
// scene through the main camera, so the stack follows the screen's shape.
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

    // Canvas units kept free under what the stack keeps clear of and at the
    // screen's sides, and between the elements and above the button.
    static constexpr float Margin = 24;
    static constexpr float Spacing = 32;
    // The chest's ceiling is taken when the stack fits under it at this share
    // or more of the scale the screen's width allows (at most 1).
    static constexpr float ShrinkLimit = 0.75f;
    // The smallest the stack shrinks to under the chin.
    static constexpr float SmallestScale = 0.6f;

    // The ceilings as last measured, in canvas units from the canvas's foot:
    // the chin, the counter's back edge, and the lowest product in view (none
    // when no product is under the stack).
    struct Ceilings {
        float chin = 0;
        float chest = 0;
        std::optional<float> products;
    };
    std::optional<Ceilings> Measured() const { return measured_; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Layout();
    void Place(float ceiling, float scale);
    std::optional<Ceilings> Measure(float canvasScale, float stackWidth);
    Cashier* Figure();

    engine::Handle<Cashier> figure_;
    std::optional<Ceilings> measured_;
    // The lowest the chin has been while this screen is shown at this size:
    // the head nods and hops, and the stack should not follow it up and down.
    std::optional<float> lowestChin_;
    int measuredWidth_ = 0, measuredHeight_ = 0;
};
