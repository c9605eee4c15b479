// The cameras of the game scene: the camera manager, the free camera rig and
// the target camera rig, from the content "Content/Cameras". Only the set-up
// the content names is active. The target rig does not own a camera: its
// MainCameraMount applies the rig's result to the gameplay's visible camera.
#include "game/scenes/CameraAssembly.h"
#include "engine/render/Camera.h"
#include "game/cameras/CameraFollow.h"
#include "game/cameras/CameraParentController.h"
#include "game/cameras/CameraTuningFromScene.h"
#include "game/save_load/SaveLoadController.h"
#include "game/scenes/CameraContent.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/MainCameraMount.h"

namespace scenes {
namespace {

struct FreeRig {
    engine::Object* root;
    CameraParentController* parent;
    CameraFollow* follow;
};

FreeRig BuildFreeRig(engine::Scene& scene, const FreeCameraContent& c) {
    auto* root = scene.CreateObject(kFreeCameraName);
    root->transform().SetPosition(c.position);
    auto* parent = root->AddComponent<CameraParentController>();
    parent->CameraMoveFactor = c.cameraMoveFactor;
    parent->_moveFactor = c.moveFactor;

    auto* cameraObject = scene.CreateObject(kFreeCameraCameraName, &root->transform());
    // Seen only when the game uses the free camera; it then draws over the
    // gameplay's table camera and is the one taps are cast from.
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = c.fieldOfView;
    camera->depth = 1;
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    follow->Target = &root->transform(); // so that a pan shows on screen
    follow->PositionOffset = c.positionOffset;
    follow->Angles = c.angles;
    follow->Speed = follow->_currentSpeed = c.speed;
    follow->_zoomOutOffsetCurrent = c.zoomOutOffset;
    follow->ZoomOutCurrentValue = c.zoomOutValue;
    follow->SetOffsetAndAngleFromEditor();
    return {root, parent, follow};
}

SmoothCamera* BuildTargetRig(engine::Scene& scene, const CameraAssets& assets) {
    auto* root = scene.CreateObject(kTargetCameraName);
    auto* rig = root->AddComponent<SmoothCamera>();
    rig->updateType = assets.content.updateType;
    rig->autoFindPlayer = false; // the mount hands it the visible camera's holder
    for (size_t row = 0; row < assets.rows.size(); ++row)
        rig->cameraStates.push_back({assets.rows[row], static_cast<CameraState>(row)});
    auto* pivot = scene.CreateObject(kTargetCameraPivotName, &root->transform());
    rig->pivot = &pivot->transform();
    auto* mount = root->AddComponent<MainCameraMount>();
    mount->rig = rig;
    mount->pivot = &pivot->transform();
    return rig;
}

} // namespace

void BuildCameras(GameSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    const CameraAssets& assets = Cameras();
    const CameraContent& content = assets.content;

    auto* manager = scene.CreateObject(kCameraManagerName)->AddComponent<CameraManager>();
    manager->CameraType = content.cameraType;
    manager->FeedFreeCameraFromTouches = content.feedFreeCameraFromTouches;

    FreeRig free = BuildFreeRig(scene, content.freeCamera);
    SmoothCamera* target = BuildTargetRig(scene, assets);
    manager->FreeCamera = free.root;
    manager->TargetCamera = &target->gameObject();
    const bool useFree = content.cameraType == CameraManager::CameraTypes::FREE_CAMERA;
    free.root->SetActive(useFree);
    target->gameObject().SetActive(!useFree);

    if (!parts.saveLoad) return;
    engine::Handle<CameraParentController> parent = free.parent;
    engine::Handle<CameraFollow> follow = free.follow;
    std::shared_ptr<SimpleFollow> running = assets.Running();
    parts.saveLoad->SceneCameraTuning = [parent, follow, running] {
        return CameraTuningFromScene(parent.Get(), follow.Get(), running.get());
    };
}

} // namespace scenes
