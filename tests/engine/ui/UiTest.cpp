/*
 * Checks canvas scaling, anchored layout, image fill, sliders, buttons, raycasts and input fields
 * on a running engine with a fixed screen size. All but the scaling test build a UiScene, add
 * elements to its canvas and compare rectangles, values or event lists with numbers worked out by
 * hand. Input is queued with the Feed calls and acted on when Step runs a frame, so results are
 * read after a step. At half the reference size, an element centred at canvas offset (x, y) has
 * its screen centre at (270 + x/2, 480 + y/2), with y growing upwards. Lists filled by callbacks
 * are declared before the scene, so they outlive the handlers that refer to them.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "support/EngineTestSupport.h"
#include "support/ScreenSize.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace enginetest;

namespace {

// Compares side by side, so a failure names the one that is off. The small tolerance absorbs float
// rounding from scaling and anchoring.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// An empty scene with one canvas on a 540 x 960 screen (half the reference).
struct UiScene {
    // Declared first so that the size is set before the engine is built and, as members are
    // destroyed in reverse order, is still there while the engine shuts down.
    ScreenSize screen{540, 960};
    std::vector<std::string> journal; // outlives the engine's shutdown
    Engine e;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    // The scene is loaded before the canvas is made, so that the objects created here have an
    // active scene to go into.
    UiScene() {
        e.RegisterScene({"S", 0, [](Scene&) {}});
        e.LoadSceneNow(0);
        canvas = MakeCanvas("Canvas", 0);
        canvasObject = &canvas->gameObject();
    }

    // A canvas with a higher order is hit before one with a lower order, whichever was created
    // first.
    Canvas* MakeCanvas(std::string name, int order) {
        Object* o = CreateObject(std::move(name));
        RectTransform::Of(*o);
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }

    // An element centred at `centre` canvas units from the canvas's centre.
    Object* Element(std::string name, Vector2 centre, Vector2 size, Object* parent = nullptr) {
        // Without a parent the element hangs directly on the main canvas; with one, its position
        // and anchors are relative to that parent's rectangle.
        Object* o = CreateObject(std::move(name), &(parent ? parent : canvasObject)->transform());
        auto& rt = RectTransform::Of(*o);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(centre);
        o->AddComponent<Image>();
        return o;
    }

    // Press, move and release each get a frame of their own, so widgets see the three stages
    // apart. With down equal to up it is a plain tap.
    void Tap(Vector2 down, Vector2 up) {
        e.GetInput().FeedPrimaryDown(down);
        e.Step(kFrame);
        e.GetInput().FeedPrimaryMove(up);
        e.Step(kFrame);
        e.GetInput().FeedPrimaryUp(up);
        e.Step(kFrame);
    }
};

} // namespace

TEST(Canvas, ScaleFollowsTheMatchedSideOfTheScreen) {
    struct Case {
        int w, h;
        float match, scale;
    };
    // The two side ratios are blended as a geometric mean, not an arithmetic one: at 1920 x 1080
    // they are 1.778 and 0.5625, and a match of 0.5 gives the square root of their product, 1.0,
    // where a plain average would give 1.17.
    for (Case c : {Case{540, 960, 0, 0.5f}, Case{540, 960, 1, 0.5f},
                   Case{1920, 1080, 0, 1920.0f / 1080}, Case{1920, 1080, 1, 1080.0f / 1920},
                   Case{1920, 1080, 0.5f, 1.0f}, Case{1080, 1920, 0, 1.0f}}) {
        ScreenSize screen(c.w, c.h);
        Engine e;
        e.RegisterScene({"S", 0, [](Scene&) {}});
        e.LoadSceneNow(0);
        Object* o = CreateObject("Canvas");
        auto* canvas = o->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " " << c.match;
        ExpectRect(RectTransform::Of(*o).ScreenRect(), 0, 0, float(c.w), float(c.h));
        // The canvas size is the screen size divided by the scale: 540 pixels at scale 0.5 are
        // 1080 units.
        EXPECT_NEAR(canvas->Size().x, c.w / c.scale, 1e-2f);
    }
}

TEST(RectTransform, AnchorsPlaceElementsAgainstTheirParentAndSurviveAResize) {
    UiScene s;
    // Top-right corner, 20 in and 30 down.
    Object* badge = s.Element("badge", {0, 0}, {200, 100});
    auto& rt = *badge->GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(1, 1);
    rt.SetAnchoredPosition({-20, -30});
    // The pivot lies at (1080 - 20, 1920 - 30) = (1060, 1890). As it is the top-right corner of a
    // 200 x 100 box, the box starts at (860, 1790); on the screen everything is halved.
    ExpectRect(rt.CanvasRect(), 860, 1790, 200, 100);
    ExpectRect(rt.ScreenRect(), 430, 895, 100, 50);

    // The left half of the badge, less 10 units on each side.
    Object* half = s.Element("half", {0, 0}, {0, 0}, badge);
    auto& hr = *half->GetComponent<RectTransform>();
    hr.anchorMin = {0, 0};
    hr.anchorMax = {0.5f, 1};
    // With the anchors apart, sizeDelta is added to the span between them. The anchors span x 860
    // to 960 and y 1790 to 1890, so 100 - 20 leaves 80 each way, starting 10 in from the lower
    // left corner.
    hr.sizeDelta = {-20, -20};
    hr.SetAnchoredPosition({0, 0});
    ExpectRect(hr.CanvasRect(), 870, 1800, 80, 80);

    // A taller phone: the canvas grows and the badge stays in its corner.
    ScreenSize tall(1080, 2400);
    // Only the height changed, so x stays and y becomes 2400 - 30 - 100 = 2270. Nothing is set
    // again in between: the rectangles must follow the new screen size by themselves.
    ExpectRect(rt.CanvasRect(), 860, 2270, 200, 100);
    ExpectRect(hr.CanvasRect(), 870, 2280, 80, 80);

    // Moving the transform (as a tween does) moves the element.
    badge->transform().SetLocalPosition(badge->transform().LocalPosition() + Vector3(-100, 0, 0));
    // The anchored position is read back from the transform: -20 - 100 = -120.
    EXPECT_NEAR(rt.AnchoredPosition().x, -120, 1e-3f);
    ExpectRect(rt.CanvasRect(), 760, 2270, 200, 100);
    // Scale shrinks the element about its pivot.
    badge->transform().SetLocalScale({0.5f, 0.5f, 1});
    // The pivot stays at (960, 2370) while the box halves to 100 x 50, so its lower left corner
    // moves to (860, 2320).
    ExpectRect(rt.CanvasRect(), 860, 2320, 100, 50);
}

TEST(Image, FillAmountIsClampedAndNativeSizeComesFromTheRegistry) {
    UiScene s;
    auto* image = s.Element("bar", {0, 0}, {400, 40})->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-0.1f);
    EXPECT_EQ(image->FillAmount(), 0);
    image->SetFillAmount(0.25f);
    // The whole bar covers x 170 to 370 on the screen. A quarter of its 200 pixels is 50, measured
    // from the left edge here and from the right edge, starting at 370 - 50 = 320, once fillOrigin
    // is 1.
    ExpectRect(image->FilledScreenRect(), 170, 470, 50, 20);
    image->fillOrigin = 1;
    ExpectRect(image->FilledScreenRect(), 320, 470, 50, 20);

    SpriteRegistry::Register("coin", {64, 32});
    image->sprite = "coin";
    EXPECT_TRUE(image->SetNativeSize());
    // The new size is in canvas units and keeps the element centred: 540 - 32 = 508 and 960 - 16 =
    // 944.
    ExpectRect(image->rectTransform().CanvasRect(), 508, 944, 64, 32);
    image->sprite = "missing";
    EXPECT_FALSE(image->SetNativeSize());
    // The registry is reached through static calls and does not belong to the scene, so the entry
    // is removed here to keep it from later tests.
    SpriteRegistry::Clear();
}

TEST(Slider, SetFromCodeIsClampedAndRaisesOnlyOnChange) {
    std::vector<float> seen;
    UiScene s;
    auto* slider = s.Element("slider", {0, 0}, {400, 40})->AddComponent<Slider>();
    // The range is set before subscribing, so any change it causes is not recorded.
    slider->SetMaxValue(10);
    slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    slider->SetValue(3);
    slider->SetValue(3);
    slider->SetValue(12);
    // 12 was already cut to 10, so 15 ends at the same value and raises nothing. Events compare
    // the clamped value, not the one passed in.
    slider->SetValue(15);
    slider->SetValue(-4);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(slider->Value(), 5);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.6f);
    slider->SetMaxValue(2); // narrowing the range moves the value
    // One entry each for 3, 12 cut to 10, -4 cut to 0, 2.6 rounded to 3, and the new maximum
    // pulling 3 down to 2. The silent 5 is missing, and turning on whole numbers leaves 5 as it
    // is.
    EXPECT_EQ(seen, (std::vector<float>{3, 10, 0, 3, 2}));
    EXPECT_EQ(slider->Value(), 2);
}

TEST(Slider, FingerSetsTheValueFromItsXAcrossTheSlider) {
    std::vector<float> seen;
    UiScene s;
    // Screen rect: x 170..370, y 470..490.
    auto* slider = s.Element("slider", {0, 0}, {400, 40})->AddComponent<Slider>();
    slider->SetMinValue(100);
    slider->SetMaxValue(200);
    slider->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    s.e.GetInput().FeedPrimaryDown({220, 480});
    s.e.Step(kFrame);
    // (220 - 170) / 200 = 0.25 of the width, and 100 + 0.25 x 100 = 125. The press itself sets the
    // value, before any movement.
    EXPECT_NEAR(slider->Value(), 125, 1e-3f);
    EXPECT_NEAR(slider->NormalizedValue(), 0.25f, 1e-5f) << "a quarter of the way from 100";
    s.e.GetInput().FeedPrimaryMove({320, 600}); // off the slider vertically: still dragging
    s.e.Step(kFrame);
    EXPECT_NEAR(slider->Value(), 175, 1e-3f);
    s.e.GetInput().FeedPrimaryMove({900, 600});
    s.e.Step(kFrame);
    // Far past the right end the fraction is held at 1, so the value is exactly the maximum.
    EXPECT_EQ(slider->Value(), 200);
    s.e.GetInput().FeedPrimaryUp({900, 600});
    s.e.Step(kFrame);
    // One event for the press and one for each move; the release changes nothing and adds none.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(Button, ClicksWhenReleasedOverTheSameInteractableButton) {
    int clicks = 0;
    UiScene s;
    Object* o = s.Element("button", {0, 0}, {200, 100}); // screen 220..320 x 455..505
    auto* button = o->AddComponent<Button>();
    button->onClick.Subscribe([&] { ++clicks; });
    // A label on the button passes the press on to it.
    Object* label = s.Element("label", {0, 0}, {100, 50}, o);
    label->AddComponent<Text>()->text = "Buy";

    s.e.GetInput().FeedPrimaryDown({270, 480});
    s.e.Step(kFrame);
    EXPECT_TRUE(button->IsPressed());
    s.e.GetInput().FeedPrimaryUp({271, 481});
    s.e.Step(kFrame);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);

    // The press at (230, 460) lands on the button beside its label, which covers x 245 to 295.
    s.Tap({230, 460}, {10, 10}); // released elsewhere
    EXPECT_EQ(clicks, 1);
    s.Tap({10, 10}, {270, 480}); // pressed elsewhere
    EXPECT_EQ(clicks, 1);
    // Starts on the label and ends on the bare button, as 300 is past the label's edge at 295.
    // What counts is the button found at both ends, not the graphic under the finger.
    s.Tap({269, 480}, {300, 470}); // moved but released over it
    EXPECT_EQ(clicks, 2);

    button->interactable = false;
    s.Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 2);
    button->interactable = true;
    // An inactive button is out of reach of the pointer even though it is interactable again.
    o->SetActive(false);
    s.Tap({270, 480}, {270, 480});
    EXPECT_EQ(clicks, 2);
    o->SetActive(true);

    // A tap shorter than a frame still clicks: pressed in one frame, released in the next.
    s.e.GetInput().FeedPrimaryDown({270, 480});
    s.e.GetInput().FeedPrimaryUp({270, 480});
    s.e.Step(kFrame);
    s.e.Step(kFrame);
    EXPECT_EQ(clicks, 3);
}

TEST(EventSystem, RaycastFindsActiveTargetsTopmostFirst) {
    UiScene s;
    Object* back = s.Element("back", {0, 0}, {400, 400});
    Object* front = s.Element("front", {0, 0}, {100, 100});
    Object* hidden = s.Element("hidden", {0, 0}, {100, 100});
    hidden->SetActive(false);
    // This and the hidden element were created after front at the same place, so they would come
    // first in the hit list if they were not left out.
    Object* see = s.Element("seeThrough", {0, 0}, {100, 100});
    see->GetComponent<Image>()->raycastTarget = false;
    // A canvas drawn above, though created later in the scene... and one created later but below.
    Canvas* over = s.MakeCanvas("Over", 5);
    Object* popup = s.Element("popup", {150, 0}, {100, 100}, &over->gameObject());
    Canvas* under = s.MakeCanvas("Under", -1);
    s.Element("floor", {0, 0}, {1080, 1920}, &under->gameObject());

    auto names = [&](Vector2 p) {
        std::vector<std::string> out;
        for (Graphic* g : s.e.GetModule<EventSystem>().RaycastAll(p))
            out.push_back(g->gameObject().name);
        return out;
    };
    // Within one canvas the later element is on top, so front precedes back. Floor comes last
    // although its canvas was made last, because order -1 outranks creation order.
    EXPECT_EQ(names({270, 480}), (std::vector<std::string>{"front", "back", "floor"}));
    // The popup is centred at 270 + 150/2 = 345 and covers x 320 to 370, beyond front but still
    // over back.
    EXPECT_EQ(names({345, 480}), (std::vector<std::string>{"popup", "back", "floor"}));
    EXPECT_EQ(names({200, 400}), (std::vector<std::string>{"back", "floor"}));
    (void)front;
    (void)popup;

    // Floor fills the screen, so it has to go before any point can be off the UI.
    under->gameObject().SetActive(false);
    auto& system = EventSystem::Current();
    EXPECT_TRUE(system.IsPointerOverUI({270, 480}));
    EXPECT_FALSE(system.IsPointerOverUI({10, 10}));
    // Disabling just the Canvas component takes its elements out of the raycast, though their
    // objects stay active.
    over->SetEnabled(false);
    EXPECT_EQ(names({345, 480}), (std::vector<std::string>{"back"}));

    // The topmost graphic decides: a button below an image is out of reach.
    auto* covered = back->AddComponent<Button>();
    EXPECT_EQ(system.SelectableAt({200, 400}), covered);
    // Front is a sibling of back, not its child, so the hit on it does not pass to the button
    // behind, unlike a label's.
    EXPECT_EQ(system.SelectableAt({270, 480}), nullptr);
}

// The limit counts characters, not bytes: a field of three takes three, then no more.
TEST(InputField, TakesCharactersUpToItsLimit) {
    UiScene s;
    auto* field = s.Element("field", {0, 0}, {400, 80})->AddComponent<InputField>();
    field->characterLimit = 3;
    s.Tap({270, 480}, {270, 480});
    // Two characters but three bytes: a limit counted in bytes would be full here and refuse the 7
    // that follows.
    s.e.GetInput().FeedText("1\xC3\xA9");
    s.e.Step(kFrame);
    s.e.GetInput().FeedText("78");
    s.e.Step(kFrame);
    // Only the 7 fits and the 8 is dropped. The literal is split because a hex escape takes in all
    // the hex digits after it, so 7 would become part of \xA9.
    EXPECT_EQ(field->text(), "1\xC3\xA9"
                             "7");
    s.e.GetInput().FeedText("9");
    s.e.Step(kFrame);
    EXPECT_EQ(field->text(), "1\xC3\xA9"
                             "7");
}

TEST(InputField, TakesFocusOnPressAndRaisesOnEveryEdit) {
    std::vector<std::string> changes, ends;
    UiScene s;
    Object* o = s.Element("field", {0, 0}, {400, 80});
    auto* field = o->AddComponent<InputField>();
    // The label is a child as large as the field, so the field has to take focus with its label
    // lying over it.
    Object* label = s.Element("text", {0, 0}, {400, 80}, o);
    field->textComponent = label->AddComponent<Text>();
    field->onValueChanged.Subscribe([&](std::string v) { changes.push_back(v); });
    field->onEndEdit.Subscribe([&](std::string v) { ends.push_back(v); });

    s.e.GetInput().FeedText("x"); // not focused: ignored
    s.e.Step(kFrame);
    s.Tap({270, 480}, {270, 480});
    EXPECT_TRUE(field->IsFocused());
    s.e.GetInput().FeedText("12");
    s.e.Step(kFrame);
    s.e.GetInput().FeedKey(Key::Backspace, true);
    s.e.Step(kFrame);
    s.e.GetInput().FeedKey(Key::Backspace, false);
    s.e.GetInput().FeedText("é7");
    s.e.Step(kFrame);
    // Text fed in one go still raises one event per character, and the two-byte letter arrives
    // whole. The x typed before the focus left no trace.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "1", "1é", "1é7"}));
    EXPECT_EQ(label->GetComponent<Text>()->text, "1é7");
    s.e.GetInput().FeedKey(Key::Backspace, true);
    s.e.Step(kFrame);
    s.e.GetInput().FeedKey(Key::Backspace, false);
    // Return ends the edit: it raises onEndEdit with the final text and drops the focus.
    s.e.GetInput().FeedKey(Key::Return, true);
    s.e.Step(kFrame);
    EXPECT_EQ(field->text(), "1é");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"1é"}));

    // Focus again, then a press on empty space ends the edit.
    s.Tap({270, 480}, {270, 480});
    EXPECT_TRUE(field->IsFocused());
    s.Tap({10, 10}, {10, 10});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);

    field->SetText("1é"); // unchanged: no event
    field->SetText("42");
    EXPECT_EQ(changes.back(), "42");
    // Five events from the first typing, one from the second Backspace and one for 42.
    EXPECT_EQ(changes.size(), 7u);
}
