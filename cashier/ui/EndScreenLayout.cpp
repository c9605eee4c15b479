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

using Span = EndScreenLayout::Span;
using Lines = std::vector<engine::RectTransform*>;

float HeightOf(const Lines& lines, size_t from, size_t to) {
    float h = 0;
    for (size_t i = from; i < to; ++i)
        h += lines[i]->sizeDelta.y;
    return to > from ? h + EndScreenLayout::Spacing * static_cast<float>(to - from - 1) : 0;
}

// What is left of `room` once the products (each with a margin) are taken out,
// highest first.
std::vector<Span> FreeBands(Span room, const std::vector<Span>& products) {
    std::vector<Span> bands;
    if (room.top > room.bottom) bands.push_back(room); // none on a screen too short for it
    for (const Span& p : products) {
        std::vector<Span> left;
        for (const Span& b : bands) {
            const float under = p.bottom - EndScreenLayout::Margin;
            const float over = p.top + EndScreenLayout::Margin;
            if (over <= b.bottom || under >= b.top) {
                left.push_back(b);
                continue;
            }
            if (over < b.top) left.push_back({over, b.top});
            if (under > b.bottom) left.push_back({b.bottom, under});
        }
        bands = std::move(left);
    }
    std::sort(bands.begin(), bands.end(),
              [](const Span& a, const Span& b) { return a.top > b.top; });
    return bands;
}

// Which band each line goes in (never above the line before it), and the one
// scale at which every band holds its lines.
struct Fill {
    std::vector<size_t> band;
    float scale = -1;
};

void TryFills(const Lines& lines, const std::vector<Span>& bands, float widest,
              std::vector<size_t>& band, Fill& best) {
    const size_t i = band.size();
    if (i == lines.size()) {
        float scale = 1e9f;
        for (size_t b = 0, first = 0; first < lines.size(); ++b) {
            size_t last = first;
            while (last < lines.size() && band[last] == b)
                ++last;
            if (last > first)
                scale = std::min(scale, (bands[b].top - bands[b].bottom) /
                                            std::max(1.0f, HeightOf(lines, first, last)));
            first = last;
        }
        // No larger than made; ties go to the fill found first, the one that
        // keeps the lines highest.
        scale = std::min(scale, widest);
        if (scale > best.scale + 1e-4f) best = {band, scale};
        return;
    }
    for (size_t b = i == 0 ? 0 : band.back(); b < bands.size(); ++b) {
        band.push_back(b);
        TryFills(lines, bands, widest, band, best);
        band.pop_back();
    }
}

Fill BestFill(const Lines& lines, const std::vector<Span>& bands, float widest) {
    Fill best;
    if (bands.empty()) return best;
    std::vector<size_t> band;
    TryFills(lines, bands, widest, band, best);
    return best;
}

} // namespace

void EndScreenLayout::OnEnable() {
    lowestChin_.reset();
    productsSeen_.clear();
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
    c.chin = face.bottom / canvasScale - Margin;
    c.chest = std::min(edge.top / canvasScale - Margin, c.chin);
    // Only the products under the stack count: one at the side is in no one's way.
    const float middle = static_cast<float>(engine::Screen::Width()) * 0.5f;
    const float reach = stackWidth * canvasScale * 0.5f;
    if (ProductHandler* row = ProductHandler::Shown())
        for (const auto& handle : row->products) {
            ProductItem* item = handle.Get();
            if (!item || (rowOnly && !item->gameObject().ActiveInHierarchy())) continue;
            ScreenBox seen = MeshesOf(*camera, item->gameObject());
            if (EndProdcut* model = item->endProduct.Get())
                seen.Merge(MeshesOf(*camera, model->gameObject()));
            if (seen.Empty() || seen.right < middle - reach || seen.left > middle + reach) continue;
            c.products.push_back({seen.bottom / canvasScale, seen.top / canvasScale});
        }
    return c;
}

// The chin as low, and each product as large, as they have been at this screen
// size: the head nods and hops, a product may turn, and the words should not
// follow them up and down.
void EndScreenLayout::Remember(Ceilings& c) {
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    if (w != measuredWidth_ || h != measuredHeight_) {
        lowestChin_.reset();
        productsSeen_.clear();
    }
    measuredWidth_ = w, measuredHeight_ = h;
    lowestChin_ = std::min(lowestChin_.value_or(c.chin), c.chin);
    c.chin = *lowestChin_;
    c.chest = std::min(c.chest, *lowestChin_);
    for (const Span& p : c.products) {
        auto seen = std::find_if(productsSeen_.begin(), productsSeen_.end(), [&](const Span& s) {
            return s.bottom < p.top && p.bottom < s.top;
        });
        if (seen == productsSeen_.end()) {
            productsSeen_.push_back(p);
        } else {
            seen->bottom = std::min(seen->bottom, p.bottom);
            seen->top = std::max(seen->top, p.top);
        }
    }
    c.products = productsSeen_;
}

void EndScreenLayout::Layout() {
    engine::RectTransform* below = button.Get();
    engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    if (!below || !canvas || lines.empty()) return;
    Lines shown;
    float width = 0;
    for (const auto& handle : lines)
        if (engine::RectTransform* line = handle.Get()) {
            shown.push_back(line);
            width = std::max(width, line->sizeDelta.x);
        }
    if (shown.empty()) return;
    measured_ = Measure(canvas->ScaleFactor(), width);
    if (!measured_) return;
    Remember(*measured_);

    const engine::Rect foot = below->CanvasRect();
    const float floor = foot.y + foot.height + Spacing;
    // As wide as the screen allows, and no larger than made.
    const float widest = std::min(1.0f, (canvas->Size().x - 2 * Margin) / width);
    // Under the chest where the words fit there a little shrunk at most, else
    // under the chin.
    std::vector<Span> bands = FreeBands({floor, measured_->chest}, measured_->products);
    Fill fill = BestFill(shown, bands, widest);
    if (fill.scale < widest * ShrinkLimit) {
        std::vector<Span> roomier = FreeBands({floor, measured_->chin}, measured_->products);
        Fill under = BestFill(shown, roomier, widest);
        if (under.scale > fill.scale) bands = std::move(roomier), fill = std::move(under);
    }
    if (fill.band.empty()) { // no room at all: under the chin, as small as allowed
        bands = {{floor, measured_->chin}};
        fill = {std::vector<size_t>(shown.size(), 0), SmallestScale};
    }
    const float scale = std::max(SmallestScale, fill.scale);
    // Each band's lines stacked down from its top, centred across the screen.
    std::optional<size_t> band;
    float y = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (band != fill.band[i]) band = fill.band[i], y = bands[*band].top;
        const float h = shown[i]->sizeDelta.y * scale;
        shown[i]->SetAnchoredPosition({0, y - h * 0.5f});
        shown[i]->transform().SetLocalScale(engine::Vector3(scale, scale, 1));
        y -= h + Spacing * scale;
    }
}
