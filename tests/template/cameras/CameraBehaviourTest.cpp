#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "template/cameras/FollowCamera.h"
#include "template/cameras/FollowCameraPro.h"
#include "template/cameras/FollowCameraProAxis.h"
#include "template/cameras/FollowCameraRotation.h"
#include "template/cameras/FollowRotatorCamera.h"
#include "template/cameras/RotatorCamera.h"
#include "template/cameras/SimpleFollow.h"
#include "template/cameras/SmoothCameraRotate.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using engine::Vector3;
namespace math = engine::math;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Same rotation (q and -q are one rotation).
void ExpectSameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4f);
}

// A rig with its pivot and camera below it, and a target to follow.
struct Rig : ::testing::Test {
    engine::Engine e;
    engine::Transform* rig = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* target = nullptr;
    engine::Camera* cam = nullptr;

    void SetUp() override {
        rig = &engine::CreateObject("Rig")->transform();
        pivot = &engine::CreateObject("Pivot", rig)->transform();
        cam = engine::CreateObject("Camera", pivot)->AddComponent<engine::Camera>();
        target = &engine::CreateObject("Target")->transform();
        target->SetPosition({3, 4, 5});
        target->SetEulerAngles({0, 90, 0});
    }
    // Behaviours read the frame delta from the clock as well as their argument.
    void Run(BaseCameraState& b, float dt, bool withTarget = true) {
        e.Clock().deltaTime = dt;
        b.UpdateCamera(withTarget ? target : nullptr, *rig, pivot, dt);
    }
};

} // namespace

TEST_F(Rig, FollowSpeedTimesDeltaOfOneOrMoreSnapsAndZeroOrLessHolds) {
    struct Kind {
        const char* name;
        std::function<std::shared_ptr<BaseCameraState>()> make;
        Vector3 goal; // where the rig lands on a snap
    };
    const Vector3 at{3, 4, 5};
    const Vector3 oneShort = at - glm::normalize(at); // rig starts at the origin
    std::vector<Kind> kinds{
        {"FollowCamera", [] { return std::make_shared<FollowCamera>(); }, at},
        {"FollowCameraPro", [] { return std::make_shared<FollowCameraPro>(); }, oneShort},
        {"FollowCameraRotation", [] { return std::make_shared<FollowCameraRotation>(); }, at},
        {"FollowRotatorCamera", [] { return std::make_shared<FollowRotatorCamera>(); }, at},
        {"SimpleFollow", [] { return std::make_shared<SimpleFollow>(); }, at},
    };
    for (auto& k : kinds) {
        SCOPED_TRACE(k.name);
        for (float dt : {0.25f, 1.0f, 0.0f}) { // followSpeed 4: 1, 4, 0
            rig->SetPosition(Vector3(0));
            pivot->SetLocalPosition({1, 1, 1});
            auto b = k.make();
            b->SetPosOffset({0, 2, -6});
            Run(*b, dt);
            ExpectNear(rig->Position(), dt > 0 ? k.goal : Vector3(0));
            ExpectNear(pivot->LocalPosition(), dt > 0 ? Vector3(0, 2, -6) : Vector3(1));
        }
    }
}

TEST_F(Rig, FollowCameraProOnTheTargetHasNoDirectionAndStaysOnIt) {
    FollowCameraPro b;
    rig->SetPosition(target->Position());
    Run(b, 0.1f);
    ExpectNear(b.Dir(), Vector3(0));
    ExpectNear(rig->Position(), target->Position());
    // It also turns toward the target's rotation with the look offset on top.
    b.SetLookOffset({10, 0, 0});
    Run(b, 1.0f);
    ExpectSameRotation(rig->Rotation(), target->Rotation() * math::Euler(10, 0, 0));
}

TEST_F(Rig, FollowCameraProAxisFollowsOnlyTheMaskedWorldAxes) {
    FollowCameraProAxis b;
    b.SetPosOffset({0, 1, 0});
    b.SetLookOffset({30, 0, 0});
    rig->SetPosition({-1, -2, -3});
    b._axis = 0;
    Run(b, 1.0f);
    ExpectNear(rig->Position(), {-1, -2, -3});
    ExpectNear(pivot->LocalPosition(), {0, 1, 0});
    ExpectSameRotation(rig->Rotation(), math::Euler(30, 0, 0));
    EXPECT_NEAR(cam->fieldOfView, 60, 1e-4f);

    b._axis = FollowCameraProAxis::X | FollowCameraProAxis::Z;
    Run(b, 1.0f);
    ExpectNear(rig->Position(), {3, -2, 5});
}

TEST_F(Rig, FollowCameraYawsTowardTheTargetAndHoldsWhenItIsStraightAbove) {
    FollowCamera b;
    b.followSpeed = 0.1f; // the rig barely moves, so the direction is from near the origin
    target->SetPosition({10, 0, 0});
    Run(b, 1.0f / 60.0f);
    const auto before = rig->Rotation();
    // lookSpeed 10 at 1 s snaps to the yaw-only look rotation.
    Run(b, 1.0f);
    ExpectSameRotation(rig->Rotation(), math::LookRotation({1, 0, 0}));
    EXPECT_GT(math::Angle(before, rig->Rotation()), 1.0f);

    rig->SetPosition({0, 0, 0});
    rig->SetRotation(math::Euler(0, 45, 0));
    target->SetPosition({0, 10, 0});
    b.followSpeed = 0; // keep the rig under the target
    Run(b, 1.0f);
    ExpectSameRotation(rig->Rotation(), math::Euler(0, 45, 0));
}

TEST_F(Rig, SmoothCameraRotateTurnsThroughZeroNotOneEighty) {
    SmoothCameraRotate b; // distance 10, height 5, rotationDamping 3, heightDamping 2
    rig->SetPosition({0, 0, 0});
    rig->SetEulerAngles({0, 350, 0});
    target->SetPosition({0, 0, 0});
    target->SetEulerAngles({0, 10, 0});
    Run(b, 1.0f / 6.0f); // t = 0.5 for the yaw, 1/3 for the height
    // Yaw 0: the rig sits straight behind the target on -z, facing +z.
    ExpectNear(rig->Position(), {0, 5.0f / 3.0f, -10});
    const Vector3 f = rig->Forward();
    EXPECT_NEAR(f.x, 0, 1e-4f);
    EXPECT_GT(f.z, 0.9f);
}

TEST_F(Rig, SmoothCameraRotateWithoutTargetNeitherMovesNorTurns) {
    SmoothCameraRotate b;
    rig->SetPosition({1, 2, 3});
    rig->SetEulerAngles({0, 40, 0});
    Run(b, 0.5f, false);
    ExpectNear(rig->Position(), {1, 2, 3});
    ExpectSameRotation(rig->Rotation(), math::Euler(0, 40, 0));
}

TEST_F(Rig, RotatorPitchEasesAsAPlainNumberFrom350TowardMinus10Through170) {
    FollowRotatorCamera follow;
    RotatorCamera still;
    for (BaseCameraState* b : std::initializer_list<BaseCameraState*>{&follow, &still}) {
        rig->SetPosition(Vector3(0));
        rig->SetLocalEulerAngles({350, 0, 0});
        ASSERT_NEAR(rig->LocalEulerAngles().x, 350, 1e-3f);
        follow.rotateOffset = still.rotateOffset = {-10, 20, 0};
        follow.rotateSpeed = still.rotateSpeed = 0;
        follow.angleLerpSpeed = still.angleLerpSpeed = 5;
        Run(*b, 0.1f); // t = 0.5
        ExpectSameRotation(rig->LocalRotation(), math::Euler(170, 20, 0));
    }
    EXPECT_NEAR(follow.XValue(), 170, 1e-3f);
    EXPECT_NEAR(still.XValue(), 170, 1e-3f);
    ExpectNear(rig->Position(), Vector3(0)); // the rotator does not move the rig
}

TEST_F(Rig, FieldOfViewStepsTowardItsGoalByRateTimesFrameDelta) {
    SimpleFollow b;
    cam->fieldOfView = 90;
    Run(b, 0.1f); // toward 60 at rate 1
    EXPECT_NEAR(cam->fieldOfView, 87, 1e-4f);
    EXPECT_NEAR(b.CurrentFOV(), 87, 1e-4f);
    Run(b, 1.0f);
    EXPECT_NEAR(cam->fieldOfView, 60, 1e-4f);
    Run(b, 2.0f); // no overshoot
    EXPECT_NEAR(cam->fieldOfView, 60, 1e-4f);

    b.changeFOV = true; // toward 90 at 0.25 per second
    Run(b, 1.0f);
    EXPECT_NEAR(cam->fieldOfView, 67.5f, 1e-4f);
}
