#pragma once
// The camera set-ups of the game scene, read from the resource
// "Content/Cameras": which set-up the game uses, whether real touches feed
// the free camera, the free rig's placement, and the target rig's behaviours
// with the row of each camera state (rows may share one behaviour). A
// behaviour names its "Kind" and sets any of that kind's fields; the others
// keep the values of a new behaviour.
#include "engine/math/Vector.h"
#include "template/cameras/BaseCameraState.h"
#include "template/cameras/CameraManager.h"
#include "template/cameras/SimpleFollow.h"
#include "template/cameras/SmoothCamera.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace scenes {

struct FreeCameraContent {
    engine::Vector3 position{0}; // of the pan parent
    engine::Vector3 positionOffset{0};
    engine::Vector3 angles{0};
    float speed = 1;
    float zoomOutOffset = 0;
    float zoomOutValue = 0;
    float cameraMoveFactor = 0;
    float moveFactor = 0.5f;
    float fieldOfView = 60;
};

struct CameraContent {
    CameraManager::CameraTypes cameraType = CameraManager::CameraTypes::TARGET_CAMERA;
    bool feedFreeCameraFromTouches = false;
    FreeCameraContent freeCamera;
    SmoothCamera::UpdateType updateType = SmoothCamera::UpdateType::EveryFrame;
    // The target rig's behaviours by name, each of one of the eight kinds and
    // holding the content's values; the running row's is a SimpleFollow.
    std::map<std::string, std::shared_ptr<BaseCameraState>> behaviours;
    std::vector<std::string> states; // behaviour name per camera-state row

    static constexpr const char* kResource = "Content/Cameras";
    static constexpr int kRunningRow = 1;

    // Throws engine::ResourceError or std::runtime_error naming the field at fault.
    static CameraContent Load();
    static CameraContent FromJson(const nlohmann::json& j);
};

// The target rig's behaviour objects, made once from the content and kept
// across scene loads (edits from the tuning screen last for the run, as edits
// of project data do). Rows that name the same behaviour share one object.
struct CameraAssets {
    CameraContent content;
    std::vector<std::shared_ptr<BaseCameraState>> rows;

    std::shared_ptr<SimpleFollow> Running() const;
};

CameraAssets& Cameras();
// Makes the assets afresh from the resource (tests and commands).
void ReloadCameraAssets();

} // namespace scenes
