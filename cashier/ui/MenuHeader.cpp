#include "cashier/ui/MenuHeader.h"

#include "cashier/economy/Label.h"
#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "template/levels/LevelManager.h"

#include <algorithm>

namespace {

// The world corners of the box of every mesh under `root`, shown or not yet
// shown (one box for the whole row would reach lower than any product does).
void AddCorners(engine::Object& root, std::vector<engine::Vector3>& corners) {
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const auto world = engine::RenderQueue::WorldCorners(*r);
        corners.insert(corners.end(), world.begin(), world.end());
    }
}

// Elements side by side, centred; the lines of an arrangement are stacked.
struct Line {
    std::vector<engine::RectTransform*> items;
    float width = 0, height = 0;

    explicit Line(engine::RectTransform& r)
        : items{&r}, width(r.sizeDelta.x), height(r.sizeDelta.y) {}
    void Append(engine::RectTransform& r) {
        items.push_back(&r);
        width += MenuHeader::Spacing * 2 + r.sizeDelta.x;
        height = std::max(height, r.sizeDelta.y);
    }
};
using Lines = std::vector<Line>;

float HeightOf(const Lines& lines) {
    float h = MenuHeader::Spacing * static_cast<float>(lines.size() - 1);
    for (const Line& l : lines)
        h += l.height;
    return h;
}

// Centred between `bottom` and `top`; scaled down (not below the smallest
// scale) where it does not fit.
void Place(const Lines& lines, float bottom, float top) {
    const float scale =
        std::clamp((top - bottom) / HeightOf(lines), MenuHeader::SmallestScale, 1.0f);
    float y = (bottom + top + HeightOf(lines) * scale) * 0.5f; // the first line's top
    for (const Line& line : lines) {
        const float h = line.height * scale;
        float x = -line.width * scale * 0.5f;
        for (engine::RectTransform* item : line.items) {
            const float w = item->sizeDelta.x * scale;
            item->SetAnchoredPosition({x + w * 0.5f, y - h * 0.5f});
            item->transform().SetLocalScale(engine::Vector3(scale, scale, 1));
            x += w + MenuHeader::Spacing * 2 * scale;
        }
        y -= h + MenuHeader::Spacing * scale;
    }
}

} // namespace

void MenuHeader::LateUpdate() {
    ShowLevel();
    Layout();
}

void MenuHeader::ShowLevel() {
    LevelManager* levels = LevelManager::Instance.Get();
    if (!levels) return;
    const int number = levels->_levelNumber;
    const std::string text = "LEVEL " + std::to_string(number);
    if (Label::Get(levelText) != text) Label::Set(levelText, text);
    // Past the first level the player has bought something: they know the way.
    if (engine::Object* p = prompt.Get()) p->SetActive(number <= 1);
}

std::optional<float> MenuHeader::RowBottom(float canvasScale) {
    ProductHandler* row = ProductHandler::Shown();
    const engine::Camera* camera = engine::Camera::Main();
    if (!row || !camera) return std::nullopt;
    // The row stands still on the menu: it is measured once per level.
    if (measured_.Get() != row) {
        rowCorners_.clear();
        for (const auto& handle : row->products)
            if (ProductItem* item = handle.Get()) {
                AddCorners(item->gameObject(), rowCorners_);
                if (EndProdcut* model = item->endProduct.Get())
                    AddCorners(model->gameObject(), rowCorners_);
            }
        measured_ = row;
    }
    float bottom = 1e9f;
    for (const engine::Vector3& corner : rowCorners_) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(corner);
        if (screen.z > 0) bottom = std::min(bottom, screen.y);
    }
    if (bottom > 1e8f) return std::nullopt;
    return bottom / canvasScale;
}

void MenuHeader::Layout() {
    engine::RectTransform* below = floor.Get();
    engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    if (!below || !canvas || !badge) return;
    const auto rowBottom = RowBottom(canvas->ScaleFactor());
    if (!rowBottom) return;
    const engine::Rect cards = below->CanvasRect();
    const float bottom = cards.y + cards.height + Margin;
    const float top = *rowBottom - Margin;

    // The arrangements, roomiest first: one element a line; the title over the
    // level and the prompt on one line; those shrunk as far as allowed; and,
    // where even that does not fit, the level and the prompt alone, shrunk.
    engine::RectTransform& level = engine::RectTransform::Of(*badge);
    engine::RectTransform* ask =
        prompt && prompt->ActiveSelf() ? &engine::RectTransform::Of(*prompt) : nullptr;
    Lines untitled{Line(level)}, shared{Line(level)};
    if (ask) {
        untitled.emplace_back(*ask);
        shared[0].Append(*ask);
    }
    Lines stacked = untitled, titledShared = shared;
    if (title) {
        const Line heading(engine::RectTransform::Of(*title));
        stacked.insert(stacked.begin(), heading);
        titledShared.insert(titledShared.begin(), heading);
    }
    const float room = top - bottom;
    const Lines* chosen = &shared;
    if (HeightOf(stacked) <= room) {
        chosen = &stacked;
    } else if (HeightOf(titledShared) * (title ? SmallestScale : 1.0f) <= room) {
        chosen = &titledShared;
    }
    if (title) title->SetActive(chosen != &shared);
    Place(*chosen, bottom, top);
}
