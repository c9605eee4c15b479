// The cameras of the game scene: the camera manager, the free camera rig and
// the target camera rig, from the content "Content/Cameras", built with the
// template's two set-ups. Only the set-up the content names is active, and
// its camera is the one the player sees. The target rig follows the table
// camera holder of the level's environment, found by its tag, and starts at
// the product view, where every holder starts, so that it does not fly in.
#include "cashier/scenes/CameraAssembly.h"
#include "cashier/content/CameraContent.h"
#include "cashier/content/GameplayContent.h"
#include "cashier/scenes/GameSceneParts.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraParentController.h"
#include "template/cameras/CameraTuningFromScene.h"
#include "template/kit/CameraSetups.h"
#include "template/save_load/SaveLoadController.h"

namespace scenes {
namespace {

kit::FreeCameraSettings FreeRigSettings(const FreeCameraContent& c) {
    return {.position = c.position,
            .fieldOfView = c.fieldOfView,
            .positionOffset = c.positionOffset,
            .angles = c.angles,
            .speed = c.speed,
            .zoomOutOffset = c.zoomOutOffset,
            .zoomOutValue = c.zoomOutValue,
            .cameraMoveFactor = c.cameraMoveFactor,
            .moveFactor = c.moveFactor};
}

kit::TargetRigSettings TargetRigSettings(const CameraAssets& assets, const ViewContent& start) {
    return {.updateType = assets.content.updateType,
            .targetTag = kTableCameraTag,
            .behaviours = assets.rows,
            .startPosition = start.position,
            .startAngles = start.rotation};
}

} // namespace

void BuildCameras(GameSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    const CameraAssets& assets = Cameras();
    const CameraContent& content = assets.content;
    const GameplayContent& gameplay = parts.gameplay ? *parts.gameplay : Gameplay();

    CameraManager* manager = kit::BuildCameraManager(scene, content.cameraType);
    manager->FeedFreeCameraFromTouches = content.feedFreeCameraFromTouches;
    const kit::FreeCamera free = kit::BuildFreeCamera(scene, FreeRigSettings(content.freeCamera));
    SmoothCamera* target =
        kit::BuildTargetRig(scene, TargetRigSettings(assets, gameplay.productView));
    parts.visibleCamera = kit::ChooseCameraSetup(*manager, free, *target);
    parts.targetRig = &target->gameObject();

    if (!parts.saveLoad) return;
    engine::Handle<CameraParentController> parent = free.parent;
    engine::Handle<CameraFollow> follow = free.follow;
    std::shared_ptr<SimpleFollow> running = assets.Running();
    parts.saveLoad->SceneCameraTuning = [parent, follow, running] {
        return CameraTuningFromScene(parent.Get(), follow.Get(), running.get());
    };
}

} // namespace scenes
