#pragma once
// Puts the hint's fingertip (the hint's origin) at the foot of the row's
// products as the camera sees them: in front of the row, on the line from the
// camera to a point a little above the products' foot, far enough towards the
// camera that the glove hanging below the fingertip stays above the counter. Seen from the
// counter's side the products rise in front of the cashier, and only their
// foot lies below his body; so the fingertip touches them there, the glove
// hangs below it over the counter, and the ripple spreads flat on the counter
// round the product's foot. Rows differ, so it is placed from the row shown.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <optional>

class ProductHandler;

class HintAtRow : public engine::Component {
public:
    // The ripple on the counter, placed at the row's foot (a child of the hint).
    engine::Handle<engine::Transform> ring;
    // World units from the front of the row to the fingertip, towards the
    // camera, and from the products' foot up to where the fingertip points.
    float ahead = 0.6f;
    float lift = 0.04f;

    struct Spot {
        engine::Vector3 fingertip; // its y and z; x is the slide's
        engine::Vector3 foot;      // the middle of the row's foot on the counter
    };
    // Where the hint goes for a row seen from `eye`; none for a row without models.
    std::optional<Spot> Place(const ProductHandler& row, engine::Vector3 eye) const;

protected:
    void LateUpdate() override;

private:
    engine::Handle<ProductHandler> placedFor_;
};
