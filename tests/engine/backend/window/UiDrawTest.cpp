/*
 * Draws interface elements over the counter scene and checks the pixels read back and the frame's
 * draw statistics. UiScene supplies the canvas, a way to add elements and lookups in canvas units;
 * a test places its elements, calls Draw and samples. Where a state changes, such as a press or a
 * focus, the test draws again and compares the same spot. World labels are drawn without a canvas,
 * and the FontAtlas tests at the end use no scene at all.
 */
#include "engine/backend/window/FontAtlas.h"
#include "engine/backend/window/Renderer.h"
#include "engine/backend/window/UiRenderer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "support/CounterScene.h"

using namespace engine;
using namespace windowtest;

namespace {

// The counter scene at a quarter of the reference resolution, with a canvas over it.
struct UiScene : CounterScene {
    Object* canvas = nullptr;

    // At this size four canvas units make one pixel.
    UiScene() : CounterScene(270, 480) {
        canvas = CreateObject("Canvas");
        RectTransform::Of(*canvas);
        canvas->AddComponent<Canvas>();
    }

    // An element centred at `centre` canvas units from the canvas's centre.
    template <class G = Image>
    G* Element(Vector2 centre, Vector2 size, Color color, Object* parent = nullptr) {
        // Without a parent the element hangs directly under the canvas. Labels pass their panel
        // here and are then stretched over it.
        Object* o = CreateObject("element", &(parent ? parent : canvas)->transform());
        auto& rt = RectTransform::Of(*o);
        rt.sizeDelta = size;
        rt.SetAnchoredPosition(centre);
        // Callers get the component, not the object, and reach the object through gameObject().
        G* g = o->AddComponent<G>();
        g->color = color;
        return g;
    }

    // Screen pixel of a point given in canvas units from the canvas's centre.
    Rgb AtCanvas(Vector2 p) const {
        // For (-300, -600) the scale is 270 / 1080 = 0.25, so x is 135 - 75 = 60 and y is 240 -
        // 150 = 90, counted from the bottom.
        float scale = float(app.Width()) / 1080.0f;
        int x = int(app.Width() / 2 + p.x * scale);
        int y = int(app.Height() / 2 + p.y * scale);
        // Pixel counts rows from the top, so y = 90 on a 480-pixel-high screen is row 389.
        return Pixel(x, app.Height() - 1 - y);
    }

    // The rectangle is in screen pixels with y up. Its edges are cut to whole pixels and the far
    // edges are left out, so two halves that share an edge count no pixel twice. Callers keep it
    // within the screen.
    int CountPixels(Rect screen, bool (*match)(Rgb)) const {
        int n = 0;
        for (int y = int(screen.y); y < int(screen.y + screen.height); ++y)
            for (int x = int(screen.x); x < int(screen.x + screen.width); ++x)
                n += match(Pixel(x, app.Height() - 1 - y));
        return n;
    }
};

// A pixel half covered by a white letter on a dark grey box of 51 comes to about 153 and is not
// counted.
bool White(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

// Takes channels from 0 to 255, and a difference equal to the tolerance still passes.
bool Near(Rgb c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

} // namespace

TEST(UiDraw, PanelWithLabelIsDrawnScaledFromTheReferenceResolution) {
    UiScene s;
    Image* panel = s.Element({0, -600}, {800, 400}, Color(0.1f, 0.6f, 0.3f, 1));
    panel->sprite = "rounded";
    Text* label = s.Element<Text>({0, 0}, {0, 0}, Color::White(), &panel->gameObject());
    label->rectTransform().Stretch();
    label->text = "PAY 12.50";
    label->fontSize = 120;
    label->alignment = TextAnchor::MiddleCenter;
    s.Draw();

    // The colour 0.1, 0.6, 0.3 times 255 is about 25, 153, 76. The panel spans x from -400 to 400,
    // so -300 is inside it and -450 is outside.
    EXPECT_TRUE(Near(s.AtCanvas({-300, -600}), 25, 153, 76)) << "panel colour inside its rectangle";
    EXPECT_TRUE(Near(s.AtCanvas({-450, -600}), 0, 0, 0, 255) &&
                !Near(s.AtCanvas({-450, -600}), 25, 153, 76))
        << "nothing of the panel outside it";
    Rect rect = panel->rectTransform().ScreenRect();
    EXPECT_NEAR(rect.width, 200, 0.5f); // 800 reference units on a 270-pixel-wide screen
    Rect left{rect.x, rect.y, rect.width / 2, rect.height};
    Rect right{rect.x + rect.width / 2, rect.y, rect.width / 2, rect.height};
    // Counting the halves apart shows that the text spreads across the centre; a single total
    // would also pass for text pushed to one side.
    int inLeft = s.CountPixels(left, White), inRight = s.CountPixels(right, White);
    EXPECT_GT(inLeft, 40) << "letters left of centre";
    EXPECT_GT(inRight, 40) << "letters right of centre";
    // A label drawn as solid rectangles would cover far more of the panel than strokes do.
    EXPECT_LT(inLeft + inRight, int(rect.width * rect.height / 2)) << "letters, not a block";

    const RenderStats& stats = s.app.GetRenderer().LastFrame();
    // The label has nine characters, but the space makes no quad, so 9 + 8 = 17.
    EXPECT_EQ(stats.uiQuads, 17) << "the rounded panel in nine pieces and eight letters";
    // Taking away the scene and shadow draws leaves those of the interface, so panel and letters
    // must share one draw.
    EXPECT_EQ(stats.drawCalls - stats.sceneDraws - stats.shadowDraws, 1)
        << "one draw for the interface";
}

// A label whose panel is scaled down keeps its line and its letters inside the
// smaller rectangle, the same letters at the same share of it.
TEST(UiDraw, ALabelShrinksWithTheScaleOfItsElement) {
    // Builds a new scene for each scale and returns two numbers: the share of the panel covered by
    // white, and the count of white pixels outside the panel.
    auto lettersAt = [](float scale) {
        UiScene s;
        Image* panel = s.Element({0, 0}, {1000, 320}, Color(0.1f, 0.6f, 0.3f, 1));
        panel->transform().SetLocalScale(Vector3(scale, scale, 1));
        Text* label = s.Element<Text>({0, 0}, {0, 0}, Color::White(), &panel->gameObject());
        label->rectTransform().Stretch();
        label->text = "PAY 12.50";
        label->fontSize = 200;
        label->alignment = TextAnchor::MiddleCenter;
        s.Draw();
        const Rect rect = panel->rectTransform().ScreenRect();
        const Rect around{0, 0, float(s.app.Width()), float(s.app.Height())};
        // Dividing by the area makes the two sizes comparable: at 0.6 both the letters and the
        // panel shrink to 0.36 of their area, so the share stays about the same.
        return std::pair{s.CountPixels(rect, White) / (rect.width * rect.height),
                         s.CountPixels(around, White) - s.CountPixels(rect, White)};
    };
    const auto [whole, outsideWhole] = lettersAt(1);
    const auto [half, outsideHalf] = lettersAt(0.6f);
    EXPECT_GT(whole, 0.03f) << "letters drawn";
    EXPECT_EQ(outsideWhole, 0);
    EXPECT_EQ(outsideHalf, 0) << "no letters beyond the shrunk panel";
    // The allowance is a quarter of the full-size share, because small letters cover whole pixels
    // less evenly. A label wrapped onto more lines or left at full size should fall outside it.
    EXPECT_NEAR(half, whole, whole * 0.25f) << "the same share: one line, smaller letters";
}

TEST(UiDraw, FilledImageShowsOnlyItsFillAmount) {
    UiScene s;
    Image* bar = s.Element({0, 600}, {800, 60}, Color(1, 1, 0, 1));
    bar->type = Image::Type::Filled;
    // The bar runs from -400 to 400, so a quarter of it ends at -200. The samples at -300 and -50
    // lie on either side of that edge.
    bar->SetFillAmount(0.25f);
    s.Draw();
    EXPECT_TRUE(Near(s.AtCanvas({-300, 600}), 255, 255, 0)) << "inside the filled quarter";
    EXPECT_FALSE(Near(s.AtCanvas({-50, 600}), 255, 255, 0)) << "past the fill";
}

TEST(UiDraw, ButtonsShowPressedAndNotInteractableStates) {
    UiScene s;
    Image* pressed = s.Element({-250, 0}, {300, 200}, Color::White());
    pressed->gameObject().AddComponent<Button>();
    Image* disabled = s.Element({250, 0}, {300, 200}, Color::White());
    disabled->gameObject().AddComponent<Button>()->interactable = false;
    Image* normal = s.Element({0, 400}, {300, 200}, Color::White());
    normal->gameObject().AddComponent<Button>();
    s.Draw();

    Rect r = pressed->rectTransform().ScreenRect();
    // Fed input takes effect in the Draw that follows, so the pressed look can be read after one
    // more frame.
    s.engine.GetInput().FeedPrimaryDown(r.Center());
    s.Draw();
    // The face is white, so its pressed colour is the shade itself as a byte; adding 0.5 rounds it
    // to the nearest value.
    const int shade = int(UiRenderer::PressedShade * 255 + 0.5f);
    EXPECT_TRUE(Near(s.AtCanvas({-250, 0}), shade, shade, shade, 3)) << "held down";
    EXPECT_TRUE(Near(s.AtCanvas({0, 400}), 255, 255, 255, 1)) << "untouched";
    Rgb faded = s.AtCanvas({250, 0});
    // The two limits together ask for an average channel between 40 and 200.
    EXPECT_LT(faded.Sum(), 3 * 200) << "not interactable is dimmed";
    EXPECT_GT(faded.Sum(), 3 * 40) << "and see-through, not gone";
    s.engine.GetInput().FeedPrimaryUp(r.Center());
    s.Draw();
    EXPECT_TRUE(Near(s.AtCanvas({-250, 0}), 255, 255, 255, 1)) << "released";
}

TEST(UiDraw, SliderFillsToItsValueAndAFocusedFieldShowsACaret) {
    UiScene s;
    Image* track = s.Element({0, 0}, {800, 60}, Color(0.2f, 0.2f, 0.2f, 1));
    Slider* slider = track->gameObject().AddComponent<Slider>();
    // Half of a track from -400 to 400 ends at 0, where the knob sits; the samples at -200 and 200
    // then fall on the filled and the empty part.
    slider->SetValue(0.5f);
    Image* box = s.Element({0, -400}, {800, 120}, Color(0.2f, 0.2f, 0.2f, 1));
    InputField* field = box->gameObject().AddComponent<InputField>();
    Text* shown = s.Element<Text>({0, 0}, {0, 0}, Color::White(), &box->gameObject());
    shown->rectTransform().Stretch();
    shown->fontSize = 60;
    shown->alignment = TextAnchor::MiddleLeft;
    field->textComponent = shown;
    s.Draw();
    Rgb filled = s.AtCanvas({-200, 0}), empty = s.AtCanvas({200, 0});
    EXPECT_GT(filled.b, empty.b + 80) << "the fill reaches the value";
    EXPECT_TRUE(White(s.AtCanvas({0, 0}))) << "the knob sits at the value";

    Rect r = box->rectTransform().ScreenRect();
    // The field is empty and unfocused, so there is nothing white in it yet. That makes any white
    // found after activation the caret.
    EXPECT_EQ(s.CountPixels(r, White), 0);
    field->ActivateInputField();
    s.Draw();
    EXPECT_GT(s.CountPixels(r, White), 4) << "the caret";
}

TEST(UiDraw, WorldLabelsAreDrawnInTheScene) {
    CounterScene s;
    s.Draw();
    Object* tag = CreateObject("Price tag");
    tag->transform().SetPosition({0, 1.2f, 0});
    tag->transform().SetEulerAngles({35, 0, 0}); // facing the camera
    auto* text = tag->AddComponent<TextMesh>();
    text->text = "$99";
    text->fontSize = 60;
    text->characterSize = 0.1f;
    text->color = Color(1, 1, 1, 1);
    s.Draw();
    // The screen point has y up, so the search below flips it into a row. It covers 61 by 25
    // pixels around the label's position.
    Vector3 centre = s.camera->WorldToScreenPoint({0, 1.2f, 0});
    int white = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -30; dx <= 30; ++dx)
            white += White(s.Pixel(int(centre.x) + dx, s.app.Height() - 1 - int(centre.y) + dy));
    EXPECT_GT(white, 20);
}

TEST(FontAtlas, MeasuresAndDecodesText) {
    FontAtlas fonts;
    ASSERT_TRUE(fonts.HasFont(FontFace::Regular));
    ASSERT_TRUE(fonts.HasFont(FontFace::Bold));
    EXPECT_NEAR(fonts.MeasureLine("WW", FontFace::Regular, 20),
                2 * fonts.MeasureLine("W", FontFace::Regular, 20), 1e-3f);
    // Width grows in step with font size, so size 40 measures twice size 20.
    EXPECT_NEAR(fonts.MeasureLine("abc", FontFace::Regular, 40),
                2 * fonts.MeasureLine("abc", FontFace::Regular, 20), 1e-3f);
    EXPECT_GT(fonts.MeasureLine("abc", FontFace::Bold, 20),
              fonts.MeasureLine("abc", FontFace::Regular, 20));
    // Sequences of one, two and three bytes: C3 A9 joins the bits 3 and 29 (hex) into E9, and E2
    // 82 AC gives 20AC.
    EXPECT_EQ(FontAtlas::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC"),
              (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
    EXPECT_EQ(FontAtlas::DecodeUtf8("\xC3"), (std::vector<uint32_t>{'?'})) << "cut short";
    // FF can't occur in UTF-8, so it becomes one question mark and decoding goes on with the next
    // byte. The literal is split because the a would otherwise be read as part of the hex escape.
    EXPECT_EQ(FontAtlas::DecodeUtf8("\xFF"
                                    "a"),
              (std::vector<uint32_t>{'?', 'a'}));
}

TEST(FontAtlas, MissingFontsAreReportedAndDrawNothing) {
    // Declared before the atlas, so that it is already listening when the atlas is constructed.
    LogCapture log;
    FontAtlas fonts("/nonexistent");
    EXPECT_FALSE(fonts.HasFont(FontFace::Regular));
    EXPECT_EQ(fonts.MeasureLine("abc", FontFace::Regular, 20), 0);
    EXPECT_TRUE(log.Contains("font not found: /nonexistent/DejaVuSans.ttf"));
}
