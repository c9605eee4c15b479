#pragma once
// The retry button of the stage-fail screen.
#include "engine/core/Component.h"

class StageFailController : public engine::Component {
public:
    void OnLevelFailRetryButtonClicked();
};
