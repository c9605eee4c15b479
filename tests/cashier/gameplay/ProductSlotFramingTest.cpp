// The mat under the product being paid for, and the product on it, lie inside
// the screen on every shape from the narrow 9:21 to the 3:4 of a tablet: the
// slot sits near the right edge, so a wider mat or a product grown past its
// place would be cut by the screen's edge on the tall phones first.
#include "GameSceneFixture.h"
#include "ScreenShapes.h"
#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <string>

namespace {

using Shape = ScreenShape;
constexpr const auto& Shapes = ScreenShapes;

// The screen rectangle of an object's meshes, its children's included, from
// their vertices (the corners of a round mat's box lie well outside the mat).
engine::Rect ScreenRect(const engine::Camera& camera, engine::Object& object) {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (auto* r : object.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->sharedMesh) continue;
        const glm::mat4 world = engine::RenderQueue::LocalToWorld(r->transform());
        for (const engine::Vector3& v : r->sharedMesh->positions) {
            const engine::Vector3 p =
                camera.WorldToScreenPoint(engine::Vector3(world * glm::vec4(v, 1)));
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    }
    return {left, bottom, right - left, top - bottom};
}

TEST_F(GameSceneFixture, TheMatAndTheProductOnItAreInsideTheScreenOnEveryShape) {
    Launch();
    ASSERT_TRUE(ChooseProduct(2));
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(2.5, Frame); // the camera has reached the table, the product its mat
    engine::Object* mat = engine->Find("TargetMarker");
    ASSERT_NE(mat, nullptr);
    ProductItem* product = scenes::CurrentProducts()[2];
    ASSERT_NE(product, nullptr);
    engine::Object& model = product->endProduct->gameObject();

    for (const Shape& shape : Shapes) {
        engine::Screen::SetSize(shape.width, shape.height);
        engine->Step(Frame);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        for (engine::Object* o : {mat, &model}) {
            const engine::Rect r = ScreenRect(*camera, *o);
            const std::string where = std::string(shape.name) + ": " + o->name;
            EXPECT_GT(r.width, shape.width * 0.05f) << where << " shows";
            EXPECT_GE(r.x, 0) << where;
            EXPECT_LE(r.x + r.width, shape.width) << where;
            EXPECT_GE(r.y, 0) << where;
        }
    }
    engine::Screen::ResetToDefault();
    In().FeedFingerUp(1, HoldPoint);
}

} // namespace
