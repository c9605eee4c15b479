#include "cashier/gameplay/HintAtRow.h"

#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>

std::optional<HintAtRow::Spot> HintAtRow::Place(const ProductHandler& row,
                                                engine::Vector3 eye) const {
    engine::Vector3 min(1e9f), max(-1e9f);
    for (const auto& handle : row.products) {
        ProductItem* item = handle.Get();
        EndProdcut* model = item ? item->endProduct.Get() : nullptr;
        if (!model) continue;
        for (auto* r : model->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const engine::Vector3& corner : engine::RenderQueue::WorldCorners(*r)) {
                min = glm::min(min, corner);
                max = glm::max(max, corner);
            }
    }
    if (max.y < min.y) return std::nullopt;
    Spot spot;
    spot.foot = {(min.x + max.x) * 0.5f, min.y, (min.z + max.z) * 0.5f};
    // On the line of sight to a point just above the middle of the row's foot
    // (which every product standing on the counter covers), ahead of the row.
    const engine::Vector3 aim{0, min.y + lift, spot.foot.z};
    const float z = min.z - ahead;
    const float t = (z - eye.z) / std::max(1e-3f, aim.z - eye.z);
    spot.fingertip = eye + (aim - eye) * t;
    return spot;
}

void HintAtRow::LateUpdate() {
    // The row and the menu's camera stand still while the hint is shown: placed once a row.
    ProductHandler* row = ProductHandler::Shown();
    const engine::Camera* camera = engine::Camera::Main();
    if (!row || !camera || row == placedFor_.Get()) return;
    const auto spot = Place(*row, camera->transform().Position());
    if (!spot) return;
    engine::Vector3 at = transform().Position();
    at.y = spot->fingertip.y;
    at.z = spot->fingertip.z;
    transform().SetPosition(at);
    if (engine::Transform* r = ring.Get()) {
        // Just above the counter, so that it is not lost in its wood.
        const engine::Vector3 was = r->Position();
        r->SetPosition({was.x, spot->foot.y + 0.004f, spot->foot.z});
    }
    placedFor_ = row;
}
