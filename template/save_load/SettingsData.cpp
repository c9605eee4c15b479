/*
 * Builds a settings record from nine tuning arguments and stores every one of them twice, in the
 * live member and in its Default partner. The floats are plain copies, while a vector argument
 * goes through two make_shared calls, so the two pointers never meet in one object.
 */
#include "template/save_load/SettingsData.h"

// The initialisers follow the order in which the class declares its members, not the parameter
// order, where freeCameraSpeed comes after the two vectors. Both members of a pair are set from
// the parameter, so neither relies on the other being ready: a freeCameraSpeed of 5 gives 5 in
// both.
SettingsData::SettingsData(float freeCameraCameraMoveFactor, float freeCameraMoveFactor,
                           const glm::vec3& freeCameraPositionOffset,
                           const glm::vec3& freeCameraAngles, float freeCameraSpeed,
                           const glm::vec3& targetCameraPosOffset,
                           const glm::vec3& targetCameraLookOffset, float targetCameraFollowSpeed,
                           float targetCameraLookSpeed)
    : FreeCameraCameraMoveFactor(freeCameraCameraMoveFactor),
      FreeCameraCameraMoveFactorDefault(freeCameraCameraMoveFactor),
      FreeCameraMoveFactor(freeCameraMoveFactor), FreeCameraMoveFactorDefault(freeCameraMoveFactor),
      FreeCameraSpeed(freeCameraSpeed), FreeCameraSpeedDefault(freeCameraSpeed),
      FreeCameraPositionOffset(std::make_shared<Vector3DataType>(freeCameraPositionOffset)),
      FreeCameraPositionOffsetDefault(std::make_shared<Vector3DataType>(freeCameraPositionOffset)),
      FreeCameraAngles(std::make_shared<Vector3DataType>(freeCameraAngles)),
      FreeCameraAnglesDefault(std::make_shared<Vector3DataType>(freeCameraAngles)),
      TargetCameraPosOffset(std::make_shared<Vector3DataType>(targetCameraPosOffset)),
      TargetCameraPosOffsetDefault(std::make_shared<Vector3DataType>(targetCameraPosOffset)),
      TargetCameraLookOffset(std::make_shared<Vector3DataType>(targetCameraLookOffset)),
      TargetCameraLookOffsetDefault(std::make_shared<Vector3DataType>(targetCameraLookOffset)),
      TargetCameraFollowSpeed(targetCameraFollowSpeed),
      TargetCameraFollowSpeedDefault(targetCameraFollowSpeed),
      TargetCameraLookSpeed(targetCameraLookSpeed),
      TargetCameraLookSpeedDefault(targetCameraLookSpeed) {}
