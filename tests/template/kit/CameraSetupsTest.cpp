// The kit's two camera set-ups stand where they will be seen before their
// first frame, and the manager's type chooses which one the player sees.
#include "template/kit/CameraSetups.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/SimpleFollow.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

// Positions and angles that went through rotations carry rounding, so the points need only lie
// within 0.0001 of each other. On a failure the actual point is printed.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

} // namespace

// The two set-ups are built side by side for each camera type. Their places are checked with no
// frame run at all, so they must come from the build functions and not from a first update.
TEST(KitCameras, BothSetUpsStandInPlaceBeforeTheirFirstFrameAndTheTypeChoosesOne) {
    using Types = CameraManager::CameraTypes;
    for (Types type : {Types::FREE_CAMERA, Types::TARGET_CAMERA}) {
        SCOPED_TRACE(static_cast<int>(type));
        // A new engine for each type, so no camera or manager of the round before is left to be
        // found.
        engine::Engine engine;
        engine::Scene& scene = engine.ActiveScene();
        CameraManager* manager = kit::BuildCameraManager(scene, type);
        // The camera stands at the root's position plus the offset: (1, 0, 2) + (0, 8, -5) = (1,
        // 8, -3), the point checked below.
        const kit::FreeCamera free = kit::BuildFreeCamera(
            scene, {.position = {1, 0, 2}, .positionOffset = {0, 8, -5}, .angles = {50, 10, 0}});
        const auto follow = std::make_shared<SimpleFollow>();
        // Nothing tagged "Table" exists in this test, so the rig's place can only come from its
        // start settings. The five rows fill the behaviour table, one for each camera state.
        SmoothCamera* rig =
            kit::BuildTargetRig(scene, {.targetTag = "Table",
                                        .behaviours = {follow, follow, follow, follow, follow},
                                        .startPosition = {0, 1.5f, -2},
                                        .startAngles = {20, 0, 0}});

        // Before any frame: the free camera on its offset, the rig on its start place.
        ExpectNear(free.camera->transform().Position(), {1, 8, -3});
        ExpectNear(free.camera->transform().EulerAngles(), {50, 10, 0});
        ExpectNear(rig->transform().Position(), {0, 1.5f, -2});
        ExpectNear(rig->transform().EulerAngles(), {20, 0, 0});

        // The choice switches one set-up on and the other off, and returns the camera that will be
        // seen.
        engine::Camera* seen = kit::ChooseCameraSetup(*manager, free, *rig);
        const bool useFree = type == Types::FREE_CAMERA;
        EXPECT_EQ(free.root->ActiveSelf(), useFree);
        EXPECT_EQ(rig->gameObject().ActiveSelf(), !useFree);
        EXPECT_EQ(seen, useFree ? free.camera : rig->GetComponentInChildren<engine::Camera>(true));
        EXPECT_EQ(seen->gameObject().tag, "MainCamera");
        // The manager is given both set-ups whichever one was chosen, so the inactive one is known
        // to it as well.
        EXPECT_EQ(manager->FreeCamera.Get(), free.root);
        EXPECT_EQ(manager->TargetCamera.Get(), &rig->gameObject());
    }
}
