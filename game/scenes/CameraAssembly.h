#pragma once
// Names of the camera objects the camera builder places in the game scene, so
// that later builders (the tuning screen) can find them.
namespace scenes {

inline constexpr const char* kCameraManagerName = "CameraManager";
inline constexpr const char* kFreeCameraName = "FreeCamera";             // pan parent
inline constexpr const char* kFreeCameraCameraName = "FreeCameraCamera"; // CameraFollow
inline constexpr const char* kTargetCameraName = "TargetCamera";         // SmoothCamera rig
inline constexpr const char* kTargetCameraPivotName = "TargetCameraPivot";

} // namespace scenes
