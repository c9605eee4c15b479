/*
 * Feeds pointer events to a small scene and checks how TouchDrag moves an object under a tilted or
 * level parent. The scene has a camera at the origin and a hand that is a child of a table. Input
 * is queued first and takes effect in the next Step, so each feed is followed by a frame before
 * the position is read. Positions are compared in the parent's local space, where z must stay
 * unchanged during a drag.
 */
#include "engine/ui/TouchDrag.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace enginetest;

namespace {

// A main camera at the origin looking along +z, and a hand under a table.
struct DragScene {
    Engine e;
    Camera* cam = nullptr;
    Object* table = nullptr;
    Object* hand = nullptr;

    explicit DragScene(Vector3 tableEuler = Vector3(0)) {
        e.RegisterScene({"S", 0, [](Scene&) {}});
        e.LoadSceneNow(0);
        Object* c = CreateObject("Main Camera");
        c->tag = "MainCamera";
        cam = c->AddComponent<Camera>();
        table = CreateObject("table");
        table->transform().SetPosition({0, 0, 10});
        table->transform().SetEulerAngles(tableEuler);
        hand = CreateObject("hand", &table->transform());
        // With an unturned table the hand's depth from the camera is 10 - 0.5 = 9.5, the value
        // used for the expected drag distance.
        hand->transform().SetLocalPosition({1, 2, -0.5f});
        hand->AddComponent<TouchDrag>();
        e.Step(kFrame);
    }

    // Drops the third component of the projected point, leaving pixels that can be fed back as a
    // finger position.
    Vector2 ScreenOf(const Vector3& world) const { return Vector2(cam->WorldToScreenPoint(world)); }
};

} // namespace

TEST(TouchDrag, FingerMovedRightMovesTheObjectRightByTheMatchingWorldDistance) {
    DragScene s;
    Vector3 start = s.hand->transform().LocalPosition();
    s.e.GetInput().FeedPrimaryDown({540, 960}); // not on the hand: the offset is kept
    s.e.Step(kFrame);
    // The press alone must not pull the hand to the finger, although the two are apart on screen.
    EXPECT_EQ(s.hand->transform().LocalPosition(), start);
    s.e.GetInput().FeedPrimaryMove({540 + 108, 960});
    s.e.Step(kFrame);
    // 108 pixels are a tenth of the view's width at the hand's depth of 9.5.
    float width = 2 * 9.5f * std::tan(30 * math::Deg2Rad) * (1080.0f / 1920);
    Vector3 moved = s.hand->transform().LocalPosition();
    // The view is 2 * 9.5 * tan(30°) * 0.5625, about 6.17 units wide at that depth, so the hand
    // should move by about 0.617.
    EXPECT_NEAR(moved.x - start.x, width / 10, 1e-4f);
    EXPECT_NEAR(moved.y, start.y, 1e-4f);
    EXPECT_EQ(moved.z, start.z);

    // Released: the object stays where the finger left it.
    s.e.GetInput().FeedPrimaryUp({540 + 108, 960});
    s.e.Step(kFrame);
    // The pointer goes to a far corner without a press, so a drag that had not ended would show up
    // as movement.
    s.e.GetInput().FeedPointer({0, 0});
    s.e.StepFrames(3, kFrame);
    EXPECT_EQ(s.hand->transform().LocalPosition(), moved);
}

TEST(TouchDrag, ObjectGrabbedUnderTheFingerStaysUnderItInATurnedParentsPlane) {
    DragScene s({-40, 25, 0});
    Vector3 start = s.hand->transform().LocalPosition();
    // Pressing on the hand's own projected position makes the grab offset zero, so hand and finger
    // can be compared directly after each move.
    s.e.GetInput().FeedPrimaryDown(s.ScreenOf(s.hand->transform().Position()));
    s.e.Step(kFrame);
    for (Vector2 finger : {Vector2(300, 700), Vector2(800, 1500), Vector2(620, 1000)}) {
        s.e.GetInput().FeedPrimaryMove(finger);
        s.e.Step(kFrame);
        Vector2 seen = s.ScreenOf(s.hand->transform().Position());
        EXPECT_NEAR(seen.x, finger.x, 1e-2f);
        EXPECT_NEAR(seen.y, finger.y, 1e-2f);
        // The hand slides in the table's local xy plane; its depth from the camera changes as the
        // table is turned, so a fixed camera depth would not do.
        EXPECT_EQ(s.hand->transform().LocalPosition().z, start.z);
    }
}

TEST(TouchDrag, NothingMovesWithoutAFingerOrWhenThePressStartsOnTheInterface) {
    DragScene s;
    Vector3 start = s.hand->transform().LocalPosition();
    // Moves the pointer without pressing.
    s.e.GetInput().FeedPointer({100, 100});
    s.e.StepFrames(5, kFrame);
    EXPECT_EQ(s.hand->transform().LocalPosition(), start);

    Object* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* button = CreateObject("button", &canvas->transform());
    RectTransform::Of(*button).sizeDelta = {400, 400};
    button->AddComponent<Image>();
    // Presses at the middle of the 1080 by 1920 view, where the button is meant to take it. The
    // finger then travels far across the screen, and the hand must still stay, because where the
    // press began decides.
    s.e.GetInput().FeedPrimaryDown({540, 960});
    s.e.Step(kFrame);
    s.e.GetInput().FeedPrimaryMove({900, 300});
    s.e.Step(kFrame);
    EXPECT_EQ(s.hand->transform().LocalPosition(), start);
    // Looks at the drag state as well, since an unchanged position alone would not show that no
    // drag had begun.
    EXPECT_FALSE(s.hand->GetComponent<TouchDrag>()->IsDragging());
}
