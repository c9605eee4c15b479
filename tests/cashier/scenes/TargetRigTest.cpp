// The target rig of the game scene: it carries the camera the player sees, so
// every field of its behaviours shows on screen.
#include "cashier/ui/TuningSceneFixture.h"

#include "cashier/scenes/CameraAssembly.h"
#include "engine/render/Camera.h"
#include "template/cameras/SimpleFollow.h"
#include "template/cameras/SmoothCamera.h"

#include <glm/gtc/quaternion.hpp>

namespace {

float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

struct TargetRig : TuningScene {
    engine::Transform& Rig() { return Find(scenes::kTargetCameraName)->transform(); }
    engine::Transform& Holder() { return e.FindWithTag(scenes::kTableCameraTag)->transform(); }
    SimpleFollow& Running() { return *scenes::Cameras().Running(); }
};

} // namespace

TEST_F(TargetRig, TheRigCarriesTheOnlyCameraAndFollowsTheShownEnvironmentsHolder) {
    engine::Camera* seen = engine::Camera::Main();
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->transform().IsChildOf(Find(scenes::kTargetCameraPivotName)->transform()));
    EXPECT_EQ(engine::Camera::AllCameras().size(), 1u);
    EXPECT_EQ(Find(scenes::kTargetCameraName)->GetComponent<SmoothCamera>()->target.Get(),
              &Holder());

    // The main-menu row turns the rig with the holder's own rotation.
    GameStateManager::Instance->ChangeState(GameStates::MAIN_MENU);
    Holder().SetEulerAngles({20, 30, 0});
    Frames(240);
    EXPECT_LT(AngleBetween(Rig().Rotation(), Holder().Rotation()), 0.5f);
    // The running row holds the rig at its look offset, whatever the holder does.
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    Frames(240);
    EXPECT_LT(AngleBetween(Rig().Rotation(), engine::math::Euler(Running().LookOffset())), 0.5f);
}

TEST_F(TargetRig, FollowSpeedAndTheFieldOfViewFieldsActOnTheVisibleCamera) {
    Frames(240); // settled on the holder
    engine::Camera* seen = engine::Camera::Main();
    const float dt = enginetest::kFrame;

    // Follow speed: one step covers followSpeed x dt of the way to the holder.
    Running().followSpeed = 3;
    Holder().SetPosition(Holder().Position() + engine::Vector3(0, 1, 0));
    const float before = Rig().Position().y, goal = Holder().Position().y;
    Frames(1);
    EXPECT_NEAR(Rig().Position().y, before + (goal - before) * 3 * dt, 1e-4f);

    // The alternative field of view at its own rate, then back to the default at its own.
    const struct {
        bool changeFOV;
        float targetFOV, fOVChangeSpeed, deafultFOV, defaultFOVChangeSpeed, goal, rate;
    } cases[] = {{true, 90, 2, 60, 1, 90, 2}, {false, 90, 2, 40, 3, 40, 3}};
    for (const auto& c : cases) {
        Running().changeFOV = c.changeFOV;
        Running().targetFOV = c.targetFOV;
        Running().fOVChangeSpeed = c.fOVChangeSpeed;
        Running().deafultFOV = c.deafultFOV;
        Running().defaultFOVChangeSpeed = c.defaultFOVChangeSpeed;
        const float fov = seen->fieldOfView;
        Frames(1);
        EXPECT_NEAR(seen->fieldOfView, fov + (c.goal - fov) * c.rate * dt, 1e-3f) << c.changeFOV;
        Frames(600);
        EXPECT_NEAR(seen->fieldOfView, c.goal, 0.05f) << c.changeFOV;
    }
}
