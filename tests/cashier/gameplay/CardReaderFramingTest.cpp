// The card reader on the counter keeps 0.45 units from the left edge of the
// view at its depth on every screen shape, on the menu and while paying (the
// camera has moved and slides sideways with the paying hand), and it stays in
// the picture, on the counter top, left of the middle.
#include "GameSceneFixture.h"
#include "ScreenShapes.h"
#include "cashier/gameplay/AdjustWithCam.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

// The left edge of the view at `depth` along the camera's axis, from the lens
// alone: the table camera only pitches, so the edge is a plane of constant x.
float LeftEdgeAt(const engine::Camera& camera, float depth) {
    const float halfWidth =
        depth * std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180) * camera.Aspect();
    return camera.transform().Position().x - halfWidth;
}

TEST_F(GameSceneFixture, TheCardReaderHoldsItsPlaceAtTheViewsLeftEdgeOnEveryScreenShape) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    auto check = [&](const char* when) {
        std::map<std::string, float> xs;
        for (const ScreenShape& shape : ScreenShapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine->Step(Frame);
            const std::string where = std::string(when) + " at " + shape.name;
            engine::Object* reader = engine->Find("CardReader");
            ASSERT_NE(reader, nullptr);
            ASSERT_TRUE(reader->ActiveInHierarchy()) << where;
            ASSERT_NE(reader->GetComponent<AdjustWithCam>(), nullptr);
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const engine::Vector3 at = reader->transform().Position();
            const float depth = at.z - camera->transform().Position().z;
            EXPECT_NEAR(at.x - LeftEdgeAt(*camera, depth), 0.45f, 1e-3f) << where;
            EXPECT_NEAR(at.y, 1.0f, 1e-4f) << where << ": standing on the counter top";
            xs[shape.name] = at.x;
            // All of it in the picture, in the left half.
            for (auto* r : reader->GetComponentsInChildren<engine::MeshRenderer>())
                for (const engine::Vector3& corner : engine::RenderQueue::WorldCorners(*r)) {
                    const engine::Vector3 p = camera->WorldToScreenPoint(corner);
                    EXPECT_GT(p.x, 0) << where;
                    EXPECT_LT(p.x, shape.width * 0.5f) << where;
                    EXPECT_GT(p.y, 0) << where;
                    EXPECT_LT(p.y, shape.height) << where;
                }
        }
        engine::Screen::ResetToDefault();
        // A wider screen shows more of the counter: the reader stands further left.
        EXPECT_LT(xs["3:4"], xs["9:16"]) << when;
        EXPECT_LT(xs["9:16"], xs["9:21"]) << when;
    };
    check("menu");
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(2.5, Frame); // the camera has reached the table
    check("paying");
    In().FeedFingerUp(1, HoldPoint);
}

} // namespace
