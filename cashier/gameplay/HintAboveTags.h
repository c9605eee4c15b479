#pragma once
// Keeps the hint hand's fingertip (the hand's origin) just above the highest
// price tag of the row being shown. Each product's tag stands on its own
// product, so rows differ in height; a finger at one fixed height slid over
// the tags of the taller ones.
#include "engine/core/Component.h"

#include <optional>

class ProductHandler;

class HintAboveTags : public engine::Component {
public:
    // World units between the top of the highest tag and the fingertip: the
    // hand is nearer the camera than the tags, which lowers it on the screen.
    float clearance = 0.06f;

    // The world height of the fingertip over a row; none for a row without tags.
    std::optional<float> FingertipHeight(const ProductHandler& row) const;

protected:
    void LateUpdate() override;

private:
    engine::Handle<ProductHandler> placedFor_;
};
