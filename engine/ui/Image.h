#pragma once
// A picture on a canvas: a sprite tinted by the colour; a filled image shows
// only the fill amount of it, from one edge (progress bars).
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
    ENGINE_CLONEABLE(Image)

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    std::string sprite; // by name; empty draws a plain rectangle of the colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0; // 0 fills from the left (bottom), 1 from the right (top)

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1: more than full shows full.
    void SetFillAmount(float amount);
    // The part of the rectangle shown, in screen pixels.
    Rect FilledScreenRect() const;
    // Sizes the rectangle to the sprite's pixels; false for an unknown sprite.
    bool SetNativeSize();

private:
    float fillAmount_ = 1;
};

} // namespace engine
