#pragma once
// Names of the camera objects the camera builder places in the game scene, so
// that later builders (the tuning screen) can find them.
namespace scenes {

inline constexpr const char* kCameraManagerName = "CameraManager";
inline constexpr const char* kFreeCameraName = "FreeCamera";             // pan parent
inline constexpr const char* kFreeCameraCameraName = "FreeCameraCamera"; // CameraFollow
inline constexpr const char* kTargetCameraName = "TargetCamera";         // SmoothCamera rig
inline constexpr const char* kTargetCameraPivotName = "TargetCameraPivot";
inline constexpr const char* kTargetCameraCameraName = "TargetCameraCamera"; // below the pivot
// The tag of each environment's table camera holder, which the target rig follows.
inline constexpr const char* kTableCameraTag = "TableCamera";

} // namespace scenes
