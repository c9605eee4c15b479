#pragma once
// The template's two camera set-ups, each placed before its first frame, and
// the camera manager that chooses between them.
//
// Free camera: a pan parent (CameraParentController) at `position`, and
// under it the camera (tagged MainCamera) whose CameraFollow holds an offset
// and angles from the parent; it is placed at once, as it will stand.
//
// Target rig: a SmoothCamera rig following the object tagged `targetTag`,
// a pivot below it, and the camera below the pivot. Its behaviour table needs
// one row per announced camera state (MainMenu, Running, FinalMomentum,
// Complete, Fail: five); it stands at `startPosition` and `startAngles` until
// its behaviours move it, so that it does not fly in from the origin.
//
// The manager and the free camera's pan parent are state listeners: both go
// before the state machine, the manager before the rigs. ChooseCameraSetup
// shows the set-up in use.
#include "engine/math/Vector.h"
#include "template/cameras/BaseCameraState.h"
#include "template/cameras/CameraManager.h"
#include "template/cameras/SmoothCamera.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Object;
class Scene;
} // namespace engine
class CameraFollow;
class CameraParentController;

namespace kit {

inline constexpr const char* kCameraManagerName = "CameraManager";
inline constexpr const char* kFreeCameraName = "FreeCamera";             // the pan parent
inline constexpr const char* kFreeCameraCameraName = "FreeCameraCamera"; // its CameraFollow
inline constexpr const char* kTargetCameraName = "TargetCamera";         // the SmoothCamera rig
inline constexpr const char* kTargetCameraPivotName = "TargetCameraPivot";
inline constexpr const char* kTargetCameraCameraName = "TargetCameraCamera"; // below the pivot

struct FreeCameraSettings {
    engine::Vector3 position{0};
    float fieldOfView = 60;
    engine::Vector3 positionOffset{0, 10, -6}; // the camera from the parent
    engine::Vector3 angles{55, 0, 0};
    float speed = 1; // the fraction of the remaining way per physics step
    float zoomOutOffset = 0;
    float zoomOutValue = 0;
    float cameraMoveFactor = 0;
    float moveFactor = 0.5f;
};

struct FreeCamera {
    engine::Object* root = nullptr;
    CameraParentController* parent = nullptr;
    CameraFollow* follow = nullptr;
    engine::Camera* camera = nullptr;
};

struct TargetRigSettings {
    SmoothCamera::UpdateType updateType = SmoothCamera::UpdateType::EveryFrame;
    std::string targetTag;
    // Row i is the behaviour of camera state i.
    std::vector<std::shared_ptr<BaseCameraState>> behaviours;
    engine::Vector3 startPosition{0};
    engine::Vector3 startAngles{0};
};

CameraManager* BuildCameraManager(engine::Scene& scene, CameraManager::CameraTypes type);
FreeCamera BuildFreeCamera(engine::Scene& scene, const FreeCameraSettings& settings);
SmoothCamera* BuildTargetRig(engine::Scene& scene, const TargetRigSettings& settings);

// Hands both set-ups to the manager and leaves only the one its type names
// active. Returns the camera the player sees.
engine::Camera* ChooseCameraSetup(CameraManager& manager, const FreeCamera& free,
                                  SmoothCamera& target);

} // namespace kit
