// Every setting a game gives the kit's free camera is found on the camera it
// builds, none left at the parts' own defaults: each is set apart from them.
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraParentController.h"
#include "template/kit/CameraSetups.h"

#include <gtest/gtest.h>

// One settings object is handed over and then looked for on four parts: the root, the camera, the
// follower and the parent controller. A setting that the builder forgets to pass on fails its own
// line. A setting added later needs a value here and a check below.
TEST(KitFreeCamera, EverySettingReachesThePartsItIsFor) {
    engine::Engine engine;
    // Designated initializers must keep the order in which the struct declares its fields, so a
    // new one goes in at its declared place.
    const kit::FreeCameraSettings s{.position = {1, 2, 3},
                                    .fieldOfView = 42,
                                    .positionOffset = {0.5f, 7, -4},
                                    .angles = {48, 12, 0},
                                    .speed = 0.3f,
                                    .zoomOutOffset = 1.5f,
                                    .zoomOutValue = 0.25f,
                                    .cameraMoveFactor = 2.5f,
                                    .moveFactor = 0.8f};
    const kit::FreeCamera rig = kit::BuildFreeCamera(engine.ActiveScene(), s);
    // Exact equality is right even for the floats, because the values are handed over and not
    // calculated.
    EXPECT_EQ(rig.root->transform().Position(), s.position);
    EXPECT_EQ(rig.camera->fieldOfView, s.fieldOfView);
    EXPECT_EQ(rig.follow->PositionOffset, s.positionOffset);
    EXPECT_EQ(rig.follow->Angles, s.angles);
    EXPECT_EQ(rig.follow->Speed, s.speed);
    // The running speed must begin at the speed asked for, with no frame run to bring it there.
    EXPECT_EQ(rig.follow->_currentSpeed, s.speed);
    EXPECT_EQ(rig.follow->ZoomOutOffsetCurrent(), s.zoomOutOffset);
    EXPECT_EQ(rig.follow->ZoomOutCurrentValue, s.zoomOutValue);
    EXPECT_EQ(rig.parent->CameraMoveFactor, s.cameraMoveFactor);
    EXPECT_EQ(rig.parent->_moveFactor, s.moveFactor);
    // The follower is tied to the root and not to the camera it moves.
    EXPECT_EQ(rig.follow->Target.Get(), &rig.root->transform());
    EXPECT_EQ(rig.camera->gameObject().tag, "MainCamera");
}
