/*
 * Gathers camera values from up to three components into one CameraTuning returned by value. The
 * pointers are only read during the call and may each be null independently of the others.
 */
#include "template/cameras/CameraTuningFromScene.h"

#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraParentController.h"
#include "template/cameras/SimpleFollow.h"

CameraTuning CameraTuningFromScene(const CameraParentController* freeCameraParentController,
                                   const CameraFollow* freeCameraCameraFollow,
                                   const SimpleFollow* targetCameraRunningState) {
    CameraTuning t;
    if (freeCameraParentController) {
        t.freeCameraCameraMoveFactor = freeCameraParentController->CameraMoveFactor;
        // This is the factor in force at the time of the call: the editor's value until a pan
        // starts with settings loaded, and after that the one worked out from the zoom at the
        // latest pan start.
        t.freeCameraMoveFactor = freeCameraParentController->MoveFactor();
    }
    if (freeCameraCameraFollow) {
        t.freeCameraPositionOffset = freeCameraCameraFollow->PositionOffset;
        t.freeCameraAngles = freeCameraCameraFollow->Angles;
        t.freeCameraSpeed = freeCameraCameraFollow->Speed;
    }
    if (targetCameraRunningState) {
        t.targetCameraPosOffset = targetCameraRunningState->PosOffset();
        t.targetCameraLookOffset = targetCameraRunningState->LookOffset();
        t.targetCameraFollowSpeed = targetCameraRunningState->followSpeed;
        t.targetCameraLookSpeed = targetCameraRunningState->lookSpeed;
    }
    return t;
}
