#pragma once
// The next button of the stage-complete screen.
#include "engine/core/Component.h"

class StageCompleteController : public engine::Component {
public:
    void OnLevelCompleteNextButtonClicked();
};
