#pragma once
// Names of the camera objects the camera builder places in the game scene, so
// that later builders (the tuning screen) can find them.
#include "template/kit/CameraSetups.h"

namespace scenes {

using kit::kCameraManagerName;
using kit::kFreeCameraCameraName;
using kit::kFreeCameraName;
using kit::kTargetCameraCameraName;
using kit::kTargetCameraName;
using kit::kTargetCameraPivotName;
// The tag of each environment's table camera holder, which the target rig follows.
inline constexpr const char* kTableCameraTag = "TableCamera";

} // namespace scenes
