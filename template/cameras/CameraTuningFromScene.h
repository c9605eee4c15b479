#pragma once
// The nine camera values a first save record is built from, read from the
// scene's free camera and the target camera's running behaviour. An absent
// component leaves its values at zero.
#include "template/save_load/CameraTuning.h"

class CameraParentController;
class CameraFollow;
class SimpleFollow;

CameraTuning CameraTuningFromScene(const CameraParentController* freeCameraParentController,
                                   const CameraFollow* freeCameraCameraFollow,
                                   const SimpleFollow* targetCameraRunningState);
