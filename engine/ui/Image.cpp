/*
 * Works out which part of an image's rectangle its fill amount leaves visible, and fits the
 * rectangle to its sprite's size.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = math::Clamp01(amount);
}

// Filling from the far edge moves the origin as well: x 100, width 200 and amount 0.25 give a
// width of 50, starting at 250 instead of 100.
Rect Image::FilledScreenRect() const {
    Rect r = rectTransform().ScreenRect();
    if (type != Type::Filled) return r;
    bool fromFar = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * fillAmount_;
        return {fromFar ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    float h = r.height * fillAmount_;
    return {r.x, fromFar ? r.y + r.height - h : r.y, r.width, h};
}

bool Image::SetNativeSize() {
    auto size = SpriteRegistry::Find(sprite);
    // An unknown sprite leaves the rectangle as it was.
    if (!size) {
        Log::Warning("No size known for sprite \"" + sprite + "\"");
        return false;
    }
    // Anchors collapse to one point so that the size delta is the whole size.
    RectTransform& rt = rectTransform();
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = *size;
    return true;
}

} // namespace engine
