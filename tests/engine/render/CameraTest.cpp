/*
 * Checks the camera's mappings between world, viewport and screen against values worked out by
 * hand, and against each other. Viewport points run from 0 to 1 from the bottom left, and their z
 * is the depth along the forward axis in world units. The numbers rest on a 1080 by 1920 screen
 * and a vertical field of view of 60 degrees. Most tests build a CameraScene; the last sets up its
 * own scene to test which camera is chosen as main.
 */
#include "engine/render/Camera.h"
#include "engine/math/Mathf.h"
#include "support/EngineTestSupport.h"
#include "support/ScreenSize.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace enginetest;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A camera in an empty scene, placed and turned as given.
struct CameraScene {
    Engine e;
    // Belongs to the scene in e, so it is valid only while this struct lives.
    Camera* cam = nullptr;

    explicit CameraScene(Vector3 position = Vector3(0), Vector3 euler = Vector3(0)) {
        e.RegisterScene({"S", 0, [](Scene&) {}});
        e.LoadSceneNow(0);
        Object* o = CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        cam = o->AddComponent<Camera>();
    }
};

} // namespace

TEST(Camera, PointStraightAheadMapsToTheScreenCentreAtItsDepth) {
    CameraScene s({1, 2, 3}, {30, 40, 0});
    Vector3 ahead = s.cam->transform().Position() + s.cam->transform().Forward() * 7.0f;
    ExpectNear(s.cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 7});
    // Half of 1080 by 1920. The tolerance is wider because pixel values are hundreds of times
    // larger than viewport ones.
    ExpectNear(s.cam->WorldToScreenPoint(ahead), {540, 960, 7}, 1e-2f);
}

TEST(Camera, ViewportCornerAtDepthLiesOnTheFrustumEdge) {
    CameraScene s;
    const float d = 10, tanHalf = std::tan(30 * math::Deg2Rad), aspect = 1080.0f / 1920.0f;
    Vector3 corner = s.cam->ViewportToWorldPoint({0, 0, d});
    // Half the height at depth 10 is 10 * tan 30 = 5.774, and half the width is 5.774 * 0.5625 =
    // 3.248.
    ExpectNear(corner, {-d * tanHalf * aspect, -d * tanHalf, d});
    // And back again, for a turned camera too.
    s.cam->transform().SetPosition({5, 0, -2});
    s.cam->transform().SetEulerAngles({10, 90, 0});
    Vector3 v{0.2f, 0.9f, 4};
    ExpectNear(s.cam->WorldToViewportPoint(s.cam->ViewportToWorldPoint(v)), v);
}

TEST(Camera, WiderScreensSeeMoreSideways) {
    CameraScene s;
    float portraitLeft = s.cam->ViewportToWorldPoint({0, 0, 10}).x;
    ScreenSize wide(1920, 1080);
    float landscapeLeft = s.cam->ViewportToWorldPoint({0, 0, 10}).x;
    EXPECT_LT(landscapeLeft, portraitLeft);
    // The height seen stays the same, so the width grows with the aspect ratio: 1.778 / 0.5625 =
    // 3.16 times.
    EXPECT_NEAR(landscapeLeft / portraitLeft, (1920.0f / 1080) / (1080.0f / 1920), 1e-4f);
}

TEST(Camera, RayThroughTheCentreIsTheForwardAxisAndCornersSpreadOut) {
    CameraScene s({0, 3, -4}, {45, 0, 0});
    Ray centre = s.cam->ScreenPointToRay(Vector2(540, 960));
    ExpectNear(centre.direction, s.cam->transform().Forward());
    // The ray starts 0.3 in front of the camera, not at its position.
    ExpectNear(centre.origin, s.cam->transform().Position() + s.cam->transform().Forward() * 0.3f);
    // A ray through a screen point passes through that point's world position at any depth.
    Ray r = s.cam->ScreenPointToRay(Vector2(100, 1700));
    Vector3 far = s.cam->ScreenToWorldPoint({100, 1700, 25});
    // The point of the ray nearest to far, given a direction of length 1; it equals far only if
    // the ray passes through it.
    Vector3 along = r.origin + r.direction * glm::dot(far - r.origin, r.direction);
    ExpectNear(along, far, 1e-3f);
}

TEST(Camera, OrthographicRaysAreParallelAndExtentsFollowTheSize) {
    CameraScene s;
    s.cam->orthographic = true;
    s.cam->orthographicSize = 4;
    // The size is half the height: 4 up and 4 * 0.5625 = 2.25 sideways, at whatever depth.
    ExpectNear(s.cam->ViewportToWorldPoint({1, 1, 2}), {4 * 1080.0f / 1920, 4, 2});
    Ray r = s.cam->ViewportPointToRay({0, 1, 0});
    ExpectNear(r.direction, {0, 0, 1});
    ExpectNear(s.cam->WorldToViewportPoint({0, -4, 9}), {0.5f, 0, 9});
}

TEST(Camera, ProjectionAndViewMatricesAgreeWithTheViewportMapping) {
    for (bool ortho : {false, true}) {
        CameraScene s({2, 1, -3}, {20, -35, 0});
        s.cam->orthographic = ortho;
        Vector3 v{0.25f, 0.8f, 12};
        Vector4 clip = s.cam->ProjectionMatrix() * s.cam->WorldToCameraMatrix() *
                       Vector4(s.cam->ViewportToWorldPoint(v), 1);
        // Dividing by w gives -1 to 1 across the screen, so viewport x 0.25 must come out as -0.5
        // and y 0.8 as 0.6.
        Vector3 ndc = Vector3(clip) / clip.w;
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f) << ortho;
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f) << ortho;
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
}

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    Object* off = nullptr; // Find skips inactive objects
    Engine e;
    e.RegisterScene({"S", 0, [&off](Scene& s) {
                         // Untagged and made first, so taking simply the first camera would be
                         // noticed.
                         s.CreateObject("side")->AddComponent<Camera>();
                         off = s.CreateObject("off");
                         off->tag = "MainCamera";
                         off->SetActive(false);
                         off->AddComponent<Camera>();
                         auto* main = s.CreateObject("main");
                         main->tag = "MainCamera";
                         main->AddComponent<Camera>();
                     }});
    e.LoadSceneNow(0);
    Object* main = e.Find("main");
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(&Camera::Main()->gameObject(), main);
    main->GetComponent<Camera>()->SetEnabled(false);
    // "side" lacks the tag, "off" is inactive and "main" is disabled, so no camera qualifies.
    EXPECT_EQ(Camera::Main(), nullptr);
    off->SetActive(true);
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(&Camera::Main()->gameObject(), off);
    e.DestroyNow(off);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Only "side" is left: "off" is destroyed, and the disabled "main" does not count.
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}
