/*
 * Builds the objects of the two camera set-ups and of the manager that chooses between them. The
 * build functions create and configure, and return the pointers that later steps need.
 * ChooseCameraSetup then records both roots in the manager and reads its CameraType, so it has to
 * follow the manager and both rigs. Both cameras carry the same tag, and only one of the two roots
 * is left active.
 */
#include "template/kit/CameraSetups.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraParentController.h"

namespace kit {

CameraManager* BuildCameraManager(engine::Scene& scene, CameraManager::CameraTypes type) {
    auto* manager = scene.CreateObject(kCameraManagerName)->AddComponent<CameraManager>();
    manager->CameraType = type;
    return manager;
}

FreeCamera BuildFreeCamera(engine::Scene& scene, const FreeCameraSettings& s) {
    FreeCamera rig;
    rig.root = scene.CreateObject(kFreeCameraName);
    rig.root->transform().SetPosition(s.position);
    rig.parent = rig.root->AddComponent<CameraParentController>();
    rig.parent->CameraMoveFactor = s.cameraMoveFactor;
    rig.parent->_moveFactor = s.moveFactor;

    engine::Object* cameraObject =
        scene.CreateObject(kFreeCameraCameraName, &rig.root->transform());
    // Seen only when the game uses the free camera; taps are then cast from it.
    cameraObject->tag = "MainCamera";
    rig.camera = cameraObject->AddComponent<engine::Camera>();
    rig.camera->fieldOfView = s.fieldOfView;
    rig.follow = cameraObject->AddComponent<CameraFollow>();
    rig.follow->Target = &rig.root->transform(); // so that a pan shows on screen
    rig.follow->PositionOffset = s.positionOffset;
    rig.follow->Angles = s.angles;
    // Set and current speed start equal, so the follow does not begin at some other current value.
    rig.follow->Speed = rig.follow->_currentSpeed = s.speed;
    rig.follow->_zoomOutOffsetCurrent = s.zoomOutOffset;
    rig.follow->ZoomOutCurrentValue = s.zoomOutValue;
    // Comes last, because the offset, angles and zoom values above must be in place before the
    // camera is placed from them.
    rig.follow->SetOffsetAndAngleFromEditor();
    return rig;
}

SmoothCamera* BuildTargetRig(engine::Scene& scene, const TargetRigSettings& s) {
    engine::Object* root = scene.CreateObject(kTargetCameraName);
    root->transform().SetPosition(s.startPosition);
    root->transform().SetEulerAngles(s.startAngles);
    auto* rig = root->AddComponent<SmoothCamera>();
    rig->updateType = s.updateType;
    // The followed object must be active when the rig starts, so the tag finds the one in use.
    rig->autoFindPlayer = true;
    rig->targetTag = s.targetTag;
    // The row index becomes the state's number: behaviours[0] is paired with CameraState 0,
    // behaviours[4] with CameraState 4. Reordering the list therefore changes which state a
    // behaviour serves.
    for (size_t row = 0; row < s.behaviours.size(); ++row)
        rig->cameraStates.push_back({s.behaviours[row], static_cast<CameraState>(row)});
    auto* pivot = scene.CreateObject(kTargetCameraPivotName, &root->transform());
    rig->pivot = &pivot->transform();
    // The behaviours move the rig and the pivot and drive this camera's field of view.
    auto* cameraObject = scene.CreateObject(kTargetCameraCameraName, &pivot->transform());
    cameraObject->tag = "MainCamera";
    // The first behaviour gives the starting field of view; an empty table or a null first row
    // falls back to 60. The emptiness test must stay first, since front() on an empty vector is
    // undefined.
    cameraObject->AddComponent<engine::Camera>()->fieldOfView =
        s.behaviours.empty() || !s.behaviours.front() ? 60.0f : s.behaviours.front()->deafultFOV;
    return rig;
}

engine::Camera* ChooseCameraSetup(CameraManager& manager, const FreeCamera& free,
                                  SmoothCamera& target) {
    manager.FreeCamera = free.root;
    manager.TargetCamera = &target.gameObject();
    // Any type other than FREE_CAMERA selects the target rig.
    const bool useFree = manager.CameraType == CameraManager::CameraTypes::FREE_CAMERA;
    free.root->SetActive(useFree);
    target.gameObject().SetActive(!useFree);
    return useFree ? free.camera : target.GetComponentInChildren<engine::Camera>(true);
}

} // namespace kit
