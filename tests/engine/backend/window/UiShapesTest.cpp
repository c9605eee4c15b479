// Interface shapes: rounded boxes and pills that keep round corners however
// they are stretched, sprites painted by code, and buttons that sink when held.
#include "engine/backend/window/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "support/CounterScene.h"

using namespace engine;
using namespace windowtest;

namespace {

// A 270 by 480 scene with a canvas, on which four canvas units make one pixel. Elements name their
// sprite, since the shape is what is tested here.
struct ShapeScene : CounterScene {
    Object* canvas = nullptr;

    ShapeScene() : CounterScene(270, 480) {
        canvas = CreateObject("Canvas");
        RectTransform::Of(*canvas);
        canvas->AddComponent<Canvas>();
    }
    // Registered sprites are static and would outlive the scene, so a painting from one test could
    // show up in the next. This body runs before the base scene is torn down.
    ~ShapeScene() { SpriteRegistry::Clear(); }

    Image* Element(Vector2 centre, Vector2 size, Color color, const std::string& sprite) {
        Object* o = CreateObject("element", &canvas->transform());
        auto& rt = RectTransform::Of(*o);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(centre);
        auto* image = o->AddComponent<Image>();
        image->color = color;
        image->sprite = sprite;
        return image;
    }
    // A screen pixel, from the bottom left.
    Rgb At(float x, float y) const { return Pixel(int(x), app.Height() - 1 - int(y)); }
};

// Strict enough to reject blended edge pixels and the darker shadow of a red button, so a match
// means the plain face colour.
bool IsRed(Rgb c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool IsBlue(Rgb c) {
    return c.b > 200 && c.r < 60 && c.g < 60;
}

TEST(UiShapes, StretchedRoundedBoxesAndPillsKeepRoundCorners) {
    ShapeScene s;
    Image* wide = s.Element({0, 400}, {800, 200}, Color(1, 0, 0, 1), "rounded");
    Image* pill = s.Element({0, -400}, {800, 200}, Color(1, 0, 0, 1), "pill");
    s.Draw();
    for (Image* image : {wide, pill}) {
        // The last sample below is 0.75 * 50 = 37.5 pixels along the bottom edge. A round corner
        // at this height ends by 25 pixels, while one stretched with the box would still be
        // cutting there.
        const Rect r = image->rectTransform().ScreenRect(); // 200 x 50 pixels
        EXPECT_FALSE(IsRed(s.At(r.x + 1, r.y + 1))) << image->sprite << ": the corner is cut";
        EXPECT_TRUE(IsRed(s.At(r.x + 2, r.y + r.height / 2))) << image->sprite << ": the side";
        // Stretched whole, the corner would reach a quarter of the width (50 px) along.
        EXPECT_TRUE(IsRed(s.At(r.x + r.height * 0.75f, r.y + 1)))
            << image->sprite << ": the corner is as wide as it is high";
    }
}

TEST(UiShapes, PaintedSpritesAreDrawnAndRepaintedWhenTheirPaintingChanges) {
    ShapeScene s;
    // The painter is asked for a colour by position, with x negative left of the centre, so this
    // one is red on the left and blue on the right.
    SpriteRegistry::RegisterPainted("halves", 64, [](Vector2 p, float) {
        return p.x < 0 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
    });
    EXPECT_EQ(SpriteRegistry::Find("halves"), Vector2(64));
    // A white tint leaves the painted colours as they are.
    Image* image = s.Element({0, 0}, {400, 400}, Color::White(), "halves");
    s.Draw();
    const Rect r = image->rectTransform().ScreenRect();
    EXPECT_TRUE(IsRed(s.At(r.x + r.width * 0.25f, r.y + r.height / 2)));
    EXPECT_TRUE(IsBlue(s.At(r.x + r.width * 0.75f, r.y + r.height / 2)));

    // Registering the same name again must replace the picture already drawn. The left half was
    // red before, so finding blue there proves the repaint.
    SpriteRegistry::RegisterPainted("halves", 64, [](Vector2, float) { return Color(0, 0, 1, 1); });
    s.Draw();
    EXPECT_TRUE(IsBlue(s.At(r.x + r.width * 0.25f, r.y + r.height / 2)));
}

TEST(UiShapes, AHeldShapedButtonSinksOntoItsShadow) {
    ShapeScene s;
    Image* face = s.Element({0, 700}, {600, 300}, Color(1, 0, 0, 1), "rounded"); // over the sky
    face->gameObject().AddComponent<Button>();
    s.Draw();
    const Rect r = face->rectTransform().ScreenRect();
    // The shadow strip lies below the face and is a fixed share of its height. The face is 300 / 4
    // = 75 pixels high, and the sample is taken halfway down the strip.
    const float depth = r.height * UiRenderer::ButtonDepth;
    const Rgb shadow = s.At(r.Center().x, r.y - depth / 2);
    EXPECT_GT(shadow.r, 60) << "a darker red shadow below the face";
    EXPECT_LT(shadow.r, 200);
    EXPECT_TRUE(IsRed(s.At(r.Center().x, r.y + r.height - 2))) << "released: the face's top";

    s.engine.GetInput().FeedPrimaryDown(r.Center());
    s.Draw();

    // The rectangle is the one measured before the press, so this is the same screen point that
    // was red; with the face moved down, the sky shows there.
    EXPECT_LT(s.At(r.Center().x, r.y + r.height - 2).r, 100) << "held: the top has sunk";
    s.engine.GetInput().FeedPrimaryUp(r.Center());
}

} // namespace
