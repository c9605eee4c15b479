#pragma once
// Developer keys for the level manager: R retry in place, N next level,
// F fail, W win. Each key acts on its own, several in one frame.
#include "engine/core/Component.h"

class TestLogic : public engine::Component {
protected:
    void Update() override;
};
