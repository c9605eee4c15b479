#pragma once
// The table camera holder: glides between its product view and its table
// view, and slides sideways toward `xVal` when the paying hand reaches an edge.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class CamPositions : public engine::Component {
public:
    struct PositionInfo {
        engine::Vector3 pos{0};
        engine::Vector3 rot{0};
    };

    PositionInfo productFocus;
    PositionInfo tableFocus;
    float moveSpeed = 1;

    void FocusOnProduct() { FocusOn(productFocus); }
    void FocusOnTable() { FocusOn(tableFocus); }
    void SetCamX(float val) { xVal = val; }
    float XVal() const { return xVal; }

protected:
    void OnEnable() override { xVal = 0; }
    void Update() override;

private:
    void FocusOn(const PositionInfo& view);

    float xVal = 0;
};
