// The cameras of the game scene: the camera manager, the free camera rig and
// the target camera rig, from the content "Content/Cameras". Only the set-up
// the content names is active, and its camera is the one the player sees.
// The target rig carries its camera below its pivot and follows the table
// camera holder of the level's environment, found by its tag.
#include "cashier/scenes/CameraAssembly.h"
#include "cashier/content/CameraContent.h"
#include "cashier/scenes/GameSceneParts.h"
#include "engine/render/Camera.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraParentController.h"
#include "template/cameras/CameraTuningFromScene.h"
#include "template/save_load/SaveLoadController.h"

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
    // Seen only when the game uses the free camera; taps are then cast from it.
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = c.fieldOfView;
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
    // The level's environment is shown before the rig starts, and only its
    // holder is active, so the tag finds the one in use.
    rig->autoFindPlayer = true;
    rig->targetTag = kTableCameraTag;
    for (size_t row = 0; row < assets.rows.size(); ++row)
        rig->cameraStates.push_back({assets.rows[row], static_cast<CameraState>(row)});
    auto* pivot = scene.CreateObject(kTargetCameraPivotName, &root->transform());
    rig->pivot = &pivot->transform();
    // The behaviours move the rig and the pivot and drive this camera's field of view.
    auto* cameraObject = scene.CreateObject(kTargetCameraCameraName, &pivot->transform());
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>()->fieldOfView =
        assets.rows.empty() ? 60.0f : assets.rows.front()->deafultFOV;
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
    parts.targetRig = &target->gameObject();
    parts.visibleCamera = useFree ? free.follow->GetComponent<engine::Camera>()
                                  : target->GetComponentInChildren<engine::Camera>(true);

    if (!parts.saveLoad) return;
    engine::Handle<CameraParentController> parent = free.parent;
    engine::Handle<CameraFollow> follow = free.follow;
    std::shared_ptr<SimpleFollow> running = assets.Running();
    parts.saveLoad->SceneCameraTuning = [parent, follow, running] {
        return CameraTuningFromScene(parent.Get(), follow.Get(), running.get());
    };
}

} // namespace scenes
