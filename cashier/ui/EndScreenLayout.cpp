/*
 * Keeps the stack of text between the button and the cashier as the figure moves and the screen
 * changes. Layout has Measure project the head, counter and products into pixels and turn them
 * into ceilings in canvas units, then chooses one ceiling and a scale, and Place writes them to
 * the lines. The lowest chin and the screen size it belongs to carry over between frames, so the
 * result depends on earlier frames until OnEnable or a size change clears them. If anything needed
 * is absent, the lines stay where they were.
 */
#include "cashier/ui/EndScreenLayout.h"

#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <utility>

namespace {

// A box on the screen, in pixels.
struct ScreenBox {
    // Starts inside out, so the first point added sets all four edges. Merging a still empty box
    // changes nothing.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;

    bool Empty() const { return left > right; }
    void Merge(const ScreenBox& b) {
        left = std::min(left, b.left), right = std::max(right, b.right);
        bottom = std::min(bottom, b.bottom), top = std::max(top, b.top);
    }
    void Add(const engine::Camera& camera, const glm::mat4& world, engine::Vector3 min,
             engine::Vector3 max) {
        // The three bits of k pick the low or high side on each axis: k = 5 takes max x, min y and
        // max z. All eight corners are needed, since under rotation and perspective any of them
        // can be the outermost on the screen.
        for (int k = 0; k < 8; ++k) {
            const glm::vec4 corner(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y,
                                   k & 4 ? max.z : min.z, 1);
            const engine::Vector3 at = camera.WorldToScreenPoint(engine::Vector3(world * corner));
            if (at.z <= 0) continue; // behind the camera
            left = std::min(left, at.x), right = std::max(right, at.x);
            bottom = std::min(bottom, at.y), top = std::max(top, at.y);
        }
    }
};

// What the meshes shown under `root` cover on the screen (parts kept out of
// sight by a tiny scale do not count).
ScreenBox MeshesOf(const engine::Camera& camera, engine::Object& root) {
    ScreenBox box;
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->transform().LocalScale().x < 0.01f) continue;
        const engine::MeshBounds b = r->Bounds();
        box.Add(camera, engine::RenderQueue::LocalToWorld(r->transform()), b.min, b.max);
    }
    return box;
}

ScreenBox ColliderOf(const engine::Camera& camera, const engine::BoxCollider& box) {
    ScreenBox seen;
    // Size is the full extent, so half of it goes to each side of the centre, in the collider's
    // own space.
    const engine::Vector3 half = box.Size() * 0.5f;
    seen.Add(camera, engine::RenderQueue::LocalToWorld(box.transform()), box.Center() - half,
             box.Center() + half);
    return seen;
}

float HeightOf(const std::vector<engine::Handle<engine::RectTransform>>& lines) {
    float h = 0;
    for (const auto& line : lines)
        if (line) h += line->sizeDelta.y;
    // There is one gap fewer than lines: heights of 100, 60 and 40 give 200 + 2 * 32 = 264. The
    // list must not be empty, as size() - 1 would wrap around; Layout returns before that.
    return h + EndScreenLayout::Spacing * static_cast<float>(lines.size() - 1);
}

} // namespace

void EndScreenLayout::OnEnable() {
    // A new showing starts from the head's present pose, not from the lowest nod of the last one.
    lowestChin_.reset();
    Layout(); // before the screen's first frame is drawn
}

void EndScreenLayout::LateUpdate() {
    Layout();
}

// The scene is searched only when the remembered cashier is gone or inactive, which matters
// because this runs at every layout.
Cashier* EndScreenLayout::Figure() {
    Cashier* cashier = figure_.Get();
    if (!cashier || !cashier->gameObject().ActiveInHierarchy()) {
        cashier = engine::FindObjectOfType<Cashier>();
        figure_ = cashier;
    }
    return cashier;
}

std::optional<EndScreenLayout::Ceilings> EndScreenLayout::Measure(float canvasScale,
                                                                  float stackWidth) {
    const engine::Camera* camera = engine::Camera::Main();
    Cashier* cashier = Figure();
    if (!camera || !cashier) return std::nullopt;
    engine::Transform* head = cashier->transform().Find("Head");
    engine::Transform* environment = cashier->transform().Parent();
    engine::Transform* counter = environment ? environment->Find("CounterCollider") : nullptr;
    const auto* box = counter ? counter->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
    if (!head || !box) return std::nullopt;
    const ScreenBox face = MeshesOf(*camera, head->gameObject());
    const ScreenBox edge = ColliderOf(*camera, *box);
    if (face.Empty() || edge.Empty()) return std::nullopt;

    Ceilings c;
    // Pixels divided by the canvas scale give canvas units: a chin at 900 pixels with scale 1.5 is
    // 600, less the margin 576.
    c.chin = face.bottom / canvasScale - Margin;
    // Capped by the chin, so that choosing the chest can never put the stack over the face.
    c.chest = std::min(edge.top / canvasScale - Margin, c.chin);
    // Only the products under the stack count: one at the side holds nothing up.
    const float middle = static_cast<float>(engine::Screen::Width()) * 0.5f;
    // Half the unscaled stack's width, in pixels: 800 units at scale 1.5 reach 600 pixels to each
    // side of the middle.
    const float reach = stackWidth * canvasScale * 0.5f;
    if (ProductHandler* row = ProductHandler::Shown())
        for (const auto& handle : row->products) {
            ProductItem* item = handle.Get();
            if (!item) continue;
            ScreenBox seen = MeshesOf(*camera, item->gameObject());
            if (EndProdcut* model = item->endProduct.Get())
                seen.Merge(MeshesOf(*camera, model->gameObject()));
            // Skips a product whose span misses the stack's. With the middle at 540 and a reach of
            // 300, one spanning 860 to 950 starts beyond 840 and is ignored.
            if (seen.Empty() || seen.right < middle - reach || seen.left > middle + reach) continue;
            const float under = std::min(seen.bottom / canvasScale - Margin, c.chest);
            // The lowest product decides, and the cap keeps the order products <= chest <= chin.
            c.products = c.products ? std::min(*c.products, under) : under;
        }
    return c;
}

void EndScreenLayout::Layout() {
    engine::RectTransform* below = button.Get();
    engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    if (!below || !canvas || lines.empty()) return;
    float width = 0;
    for (const auto& line : lines)
        if (line) width = std::max(width, line->sizeDelta.x);
    const float scale = canvas->ScaleFactor();
    measured_ = Measure(scale, width);
    // Without a full measurement nothing is moved, and Measured() is empty for this frame.
    if (!measured_) return;

    // The chin as low as it has been at this screen size.
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // A chin height from another screen size cannot be compared with the new one.
    if (w != measuredWidth_ || h != measuredHeight_) lowestChin_.reset();
    measuredWidth_ = w, measuredHeight_ = h;
    // Chins of 500, 480 and 510 in successive frames give 500, 480 and 480.
    lowestChin_ = std::min(lowestChin_.value_or(measured_->chin), measured_->chin);
    measured_->chin = *lowestChin_;
    // The other ceilings were capped by this frame's chin, so they are capped again by the lower
    // remembered one.
    measured_->chest = std::min(measured_->chest, *lowestChin_);
    if (measured_->products) measured_->products = std::min(*measured_->products, *lowestChin_);

    const engine::Rect foot = below->CanvasRect();
    // The lowest the stack should reach: a button at 100 that is 120 high gives 100 + 120 + 32 =
    // 252.
    const float floor = foot.y + foot.height + Spacing;
    const float height = HeightOf(lines);
    // As wide as the screen allows, and no larger than made.
    const float widest = std::min(1.0f, (canvas->Size().x - 2 * Margin) / width);
    // The ceilings, highest first: under the products only where the stack
    // fits there whole, under the chest where it fits a little shrunk, and
    // under the chin whatever room that leaves.
    const std::pair<std::optional<float>, float> ceilings[] = {{measured_->products, 1.0f},
                                                               {measured_->chest, ShrinkLimit}};
    float ceiling = measured_->chin;
    // The first ceiling with enough room wins. For a height of 400 at full width scale, the
    // products need 400 free and the chest 300; with 320 free under each, the chest is taken and
    // the scale becomes 0.8.
    for (const auto& [c, share] : ceilings)
        if (c && *c - floor >= height * widest * share) {
            ceiling = *c;
            break;
        }
    // The width limit is applied last and wins over SmallestScale. Room of 200 for a height of 400
    // gives 0.5, raised to 0.6, but a widest of 0.5 brings it back to 0.5.
    Place(ceiling, std::min(widest, std::max(SmallestScale, (ceiling - floor) / height)));
}

// Stacked down from `ceiling`, centred across the screen, at `scale`.
void EndScreenLayout::Place(float ceiling, float scale) {
    float y = ceiling;
    for (const auto& handle : lines) {
        engine::RectTransform* line = handle.Get();
        if (!line) continue;
        const float h = line->sizeDelta.y * scale;
        line->SetAnchoredPosition({0, y - h * 0.5f});
        line->transform().SetLocalScale(engine::Vector3(scale, scale, 1));
        y -= h + Spacing * scale;
    }
}
