/*
 * Works out where an interface element lies by climbing its parents. Sizes come from LocalRect,
 * which asks for the parent's rectangle in turn; places come from CanvasFrame, which chains local
 * positions and scales down from the root canvas. Sync ties the anchored position to the
 * transform's local position, and the methods here run it before they use either. Only its last
 * result is remembered, so changed anchors or a resized parent show at the next query.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

RectTransform& RectTransform::Of(Object& object) {
    if (auto* r = object.GetComponent<RectTransform>()) return *r;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

bool RectTransform::DrivenByCanvas() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->IsActiveAndEnabled() && c->IsRootCanvas();
}

Rect RectTransform::ParentLocalRect() const {
    if (const RectTransform* parent = ParentRect()) return parent->LocalRect();
    // No parent element: the screen, in the units of the canvas above, if any.
    const Canvas* canvas = Canvas::Of(gameObject());
    Vector2 size = canvas ? canvas->Size() : Screen::Size();
    return {0, 0, size.x, size.y};
}

Rect RectTransform::LocalRect() const {
    Vector2 size;
    if (DrivenByCanvas()) {
        size = GetComponent<Canvas>()->Size();
    } else {
        Vector2 parentSize = ParentLocalRect().Size();
        size = (anchorMax - anchorMin) * parentSize + sizeDelta;
    }
    // The pivot is the zero point: a 100 by 40 element with pivot (0.5, 0) spans x from -50 to 50
    // and y from 0 to 40.
    Vector2 min = -size * pivot;
    return {min.x, min.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect p = ParentLocalRect();
    Vector2 lo = p.Min() + anchorMin * p.Size();
    Vector2 hi = p.Min() + anchorMax * p.Size();
    return lo + (hi - lo) * pivot;
}

// An outside move is measured against the old reference before the new one is taken. With
// reference 50 and anchored x 10, local x is 60; a tween to 75 makes the anchored x 25, and a
// later reference of 80 puts local x at 105.
void RectTransform::Sync() {
    Vector3 local = transform().LocalPosition();
    Vector2 placed{local.x, local.y};
    // Someone moved the transform since: that move is the new anchored position.
    if (placed != syncedLocal_) anchoredPosition_ = placed - syncedReference_;
    syncedReference_ = AnchorReference();
    syncedLocal_ = syncedReference_ + anchoredPosition_;
    if (syncedLocal_ != placed)
        transform().SetLocalPosition({syncedLocal_.x, syncedLocal_.y, local.z});
}

Vector2 RectTransform::AnchoredPosition() {
    if (DrivenByCanvas()) return Vector2(0);
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (DrivenByCanvas()) return;
    // Takes in any outside move first; otherwise the second Sync would find the transform moved
    // and overwrite the new position.
    Sync();
    anchoredPosition_ = position;
    Sync();
}

void RectTransform::Stretch() {
    anchorMin = Vector2(0);
    anchorMax = Vector2(1);
    sizeDelta = Vector2(0);
    SetAnchoredPosition(Vector2(0));
}

RectTransform::Frame RectTransform::CanvasFrame() {
    if (DrivenByCanvas()) return {LocalRect().Size() * pivot, Vector2(1)};
    Frame parent{Vector2(0), Vector2(1)};
    if (RectTransform* p = ParentRect()) parent = p->CanvasFrame();
    Sync();
    Vector3 scale = transform().LocalScale();
    return {parent.origin + parent.scale * syncedLocal_, parent.scale * Vector2(scale.x, scale.y)};
}

Rect RectTransform::CanvasRect() {
    Frame f = CanvasFrame();
    Rect r = LocalRect();
    Vector2 a = f.origin + f.scale * r.Min();
    Vector2 b = f.origin + f.scale * r.Max();
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::ScreenRect() {
    Rect r = CanvasRect();
    const Canvas* canvas = Canvas::Of(gameObject());
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

} // namespace engine
