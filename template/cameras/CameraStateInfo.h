#pragma once
// One row of a rig's behaviour table. The label is for whoever edits the
// table; the rig finds rows by index.
#include "template/cameras/BaseCameraState.h"
#include "template/cameras/CameraState.h"

#include <memory>

struct CameraStateInfo {
    std::shared_ptr<BaseCameraState> cameraState;
    CameraState gameState = CameraState::MainMenu;
};
