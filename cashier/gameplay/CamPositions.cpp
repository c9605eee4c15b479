/*
 * Two tweens glide the holder to a view's position and rotation, while Update steps x toward xVal.
 */
#include "cashier/gameplay/CamPositions.h"

#include "cashier/gameplay/LocalTween.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void CamPositions::FocusOn(const PositionInfo& view) {
    LocalTween::Move(*this, transform(), view.pos, 1.0f);
    LocalTween::Rotate(*this, transform(), view.rot, 1.0f);
}

void CamPositions::Update() {
    // Only x: y and z belong to the focus tweens.
    engine::Vector3 p = transform().LocalPosition();
    // Stops at xVal without overshooting; at moveSpeed 1 a 0.02 s frame moves 0.02 units.
    p.x = engine::math::MoveTowards(p.x, xVal, moveSpeed * engine::Time::DeltaTime());
    transform().SetLocalPosition(p);
}
