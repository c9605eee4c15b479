/*
 * Finds the nearest printed value by a linear search and puts its face on the note's material
 * whenever the note is enabled.
 */
#include "cashier/gameplay/NoteFace.h"

#include "cashier/gameplay/MoneyManager.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

engine::TextureRef NoteFace::FaceFor(float value) const {
    engine::TextureRef best;
    float distance = INFINITY;
    // Entries without a partner in the other list are ignored. On a tie the earlier one stays: for
    // 3, values 1 and 5 give the face of 1.
    for (size_t i = 0; i < values.size() && i < faces.size(); ++i)
        if (std::abs(values[i] - value) < distance) {
            distance = std::abs(values[i] - value);
            best = faces[i];
        }
    return best;
}

void NoteFace::OnEnable() {
    auto* money = MoneyManager::instance.Get();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!money || !renderer) return;
    if (engine::TextureRef face = FaceFor(money->GetCurrentMoneyVal()))
        renderer->material.image = face;
}
