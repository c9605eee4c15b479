// Which hand pays: a right hand, palm down, so its thumb is on the left as
// the player sees it, whatever money it holds and in every pose; and its sleeve comes in from
// the lower right. A hand mirrored anywhere between its mesh and the screen
// (the mesh, the object's scale, the camera) shows up here as a thumb on the
// right.
#include "GameSceneFixture.h"
#include "cashier/gameplay/PayingHandLook.h"
#include "cashier/looks/HandModels.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr engine::Color kSkin{0.96f, 0.78f, 0.64f, 1};

bool IsSkin(const engine::Color& c) {
    return std::abs(c.r - kSkin.r) < 0.03f && std::abs(c.g - kSkin.g) < 0.03f &&
           std::abs(c.b - kSkin.b) < 0.03f;
}

engine::Object* Shown(engine::Engine& engine, const char* name) {
    for (auto* look : engine.FindObjectsOfType<PayingHandLook>(true))
        if (look->gameObject().name == name) return &look->gameObject();
    return nullptr;
}

// How far the skin reaches to the left and to the right of the line from the
// wrist through the hand's middle, seen from above (the hand lies palm down),
// for the mesh placed by `toWorld`; and the hand's right, level.
struct Reach {
    float left = 0, right = 0;
    engine::Vector3 toRight{0};
};
Reach SkinReach(const engine::MeshData& mesh, const glm::mat4& toWorld) {
    const auto world = [&](const engine::Vector3& local) {
        engine::Vector3 p(toWorld * glm::vec4(local, 1));
        p.y = 0; // seen from above
        return p;
    };
    const engine::Vector3 wrist = world(engine::Vector3(0));
    engine::Vector3 middle{0};
    int skin = 0;
    for (size_t i = 0; i < mesh.positions.size(); ++i)
        if (IsSkin(mesh.colors[i])) middle += world(mesh.positions[i]), ++skin;
    middle /= float(std::max(skin, 1));
    Reach reach;
    // The engine's axes: x right, y up, z forward, so up x forward is right.
    reach.toRight = glm::normalize(glm::cross(engine::Vector3(0, 1, 0), middle - wrist));
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        if (!IsSkin(mesh.colors[i])) continue;
        const float side = glm::dot(world(mesh.positions[i]) - middle, reach.toRight);
        reach.left = std::max(reach.left, -side), reach.right = std::max(reach.right, side);
    }
    return reach;
}

TEST_F(GameSceneFixture, ThePayingHandIsARightHandWithItsThumbOnTheLeft) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(2, Frame); // at the table, paying
    engine::Object* hand = Shown(*engine, "CoinHand");
    ASSERT_NE(hand, nullptr);
    ASSERT_TRUE(hand->GetComponent<engine::MeshRenderer>()->Enabled());
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::mat4 toWorld = engine::RenderQueue::LocalToWorld(hand->transform());

    for (int k = 0; k < 4 * scenes::HandPoses; ++k) {
        const int kind = k / scenes::HandPoses;
        const auto mesh = scenes::PayingHandMesh(kind, scenes::HandPose(k % scenes::HandPoses));
        ASSERT_EQ(mesh->colors.size(), mesh->positions.size());
        const Reach reach = SkinReach(*mesh, toWorld);
        const std::string what = "money kind " + std::to_string(kind) + ", pose " +
                                 std::to_string(k % scenes::HandPoses) + ": left " +
                                 std::to_string(reach.left) + ", right " +
                                 std::to_string(reach.right);
        EXPECT_GT(reach.right, 0) << what;
        EXPECT_GT(reach.left, reach.right * 1.15f) << what << ": the thumb is on the left";
        // The hand's right is the player's right: it reaches away from the camera.
        EXPECT_GT(glm::dot(reach.toRight, camera->transform().Right()), 0.5f) << what;
    }
    const engine::Vector3 wrist = camera->WorldToScreenPoint(hand->transform().Position());
    // The sleeve comes from the lower right: its far end is right of and below the wrist.
    const engine::Vector3 elbow = camera->WorldToScreenPoint(
        engine::Vector3(toWorld * glm::vec4(scenes::ForearmDirection() * 0.5f, 1)));
    EXPECT_GT(elbow.x, wrist.x);
    EXPECT_LT(elbow.y, wrist.y);
    In().FeedFingerUp(1, HoldPoint);
}

} // namespace
