#include "cashier/gameplay/HintAboveTags.h"

#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace {

// The highest world point of the tags and cards on a product's tap target.
float TagTop(engine::Object& target) {
    float top = -1e9f;
    for (auto* r : target.GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const engine::Vector3& corner : engine::RenderQueue::WorldCorners(*r))
            top = std::max(top, corner.y);
    return top;
}

} // namespace

std::optional<float> HintAboveTags::FingertipHeight(const ProductHandler& row) const {
    float top = -1e9f;
    for (const auto& item : row.products)
        if (ProductItem* p = item.Get()) top = std::max(top, TagTop(p->gameObject()));
    if (top < -1e8f) return std::nullopt;
    return top + clearance;
}

void HintAboveTags::LateUpdate() {
    // The row stands still while the hint is shown: placed once per row.
    ProductHandler* row = ProductHandler::Shown();
    if (!row || row == placedFor_.Get()) return;
    const auto height = FingertipHeight(*row);
    if (!height) return;
    engine::Vector3 at = transform().Position();
    at.y = *height;
    transform().SetPosition(at);
    placedFor_ = row;
}
