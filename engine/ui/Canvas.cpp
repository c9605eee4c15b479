/*
 * Answers a canvas's questions by walking up the transforms: the scale comes from the outermost
 * enabled canvas, the sorting order from the nearest one that overrides it. The draw order built
 * from these is also what the event system searches, backwards, for the element under a finger.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Disabled canvases are passed over, so their elements belong to the next enabled one above.
Canvas* Canvas::Of(const Object& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

const Canvas* Canvas::ParentCanvas() const {
    // The search starts at the parent, or a canvas would find itself.
    const Transform* parent = transform().Parent();
    return parent ? Of(parent->gameObject()) : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* up = c->ParentCanvas())
        c = up;
    return *c;
}

// With a reference of 1080x1920, a 2160x1920 screen and a match of 0.5, the logs are 1 and 0,
// their blend 0.5 and the scale about 1.41.
float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (root.scaleMode == ScaleMode::ConstantPixelSize) return root.scaleFactor;
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
    float w = std::log2(static_cast<float>(Screen::Width()) / root.referenceResolution.x);
    float h = std::log2(static_cast<float>(Screen::Height()) / root.referenceResolution.y);
    return std::exp2(math::LerpUnclamped(w, h, math::Clamp01(root.matchWidthOrHeight)));
}

Vector2 Canvas::Size() const {
    return Screen::Size() / ScaleFactor();
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        const Canvas* up = c->ParentCanvas();
        if (!up) break;
        c = up;
    }
    return c->sortingOrder;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    struct Entry {
        Graphic* graphic;
        int order;
    };
    std::vector<Entry> shown;
    for (Graphic* g : Engine::Current().FindObjectsOfType<Graphic>()) {
        if (!g->Enabled()) continue;
        if (Canvas* c = Of(g->gameObject())) shown.push_back({g, c->EffectiveSortingOrder()});
    }
    // The sort must be stable, as canvases of equal order keep their elements in the order found.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<Graphic*> out;
    out.reserve(shown.size());
    for (auto& e : shown)
        out.push_back(e.graphic);
    return out;
}

} // namespace engine
