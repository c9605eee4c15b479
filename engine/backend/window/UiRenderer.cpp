/*
 * Turns the interface's graphics into quads of a sprite batch. Draw walks the canvases' graphics
 * in draw order, and DrawImage, DrawText and DrawSlider append to the batch without touching GL;
 * one flush at the end then paints everything with the atlas texture. Depth testing is off for
 * that flush, so the order in which quads are added decides what covers what. CollectWorldText
 * fills a batch with labels in world coordinates and leaves the flush to its caller. Wrapping and
 * alignment for both kinds of text go through LayoutText.
 */
#include "engine/backend/window/UiRenderer.h"

#include "engine/backend/window/FontAtlas.h"
#include "engine/backend/window/SpriteBatch.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace engine {

namespace {

// Glyph pixels of a world-space label per world unit at character size 1.
constexpr float WorldTextPixelsPerUnit = 10;
// A label's outline: copies of its letters round a circle, never thinner than this.
constexpr int OutlineSteps = 12;
constexpr float OutlineMinPixels = 2.5f;

const Color SliderFill{0.25f, 0.65f, 1.0f, 1};

// The const_cast is here so that drawing code holding const graphics can look up components; it
// hands back a mutable pointer, which callers should only read through.
template <class T> T* Find(const Object& object) {
    return const_cast<Object&>(object).GetComponent<T>();
}

// The selectable a graphic belongs to: on its object, or for a label, on its parent.
const Selectable* OwnerSelectable(const Graphic& graphic) {
    const Object& object = graphic.gameObject();
    if (auto* s = Find<Selectable>(object)) return s;
    // Only a Text looks at its parent. An Image on a child of a button keeps its own colour,
    // though it still moves with the press through HoldingButton.
    if (dynamic_cast<const Text*>(&graphic)) {
        if (const Transform* parent = object.transform().Parent())
            return Find<Selectable>(parent->gameObject());
    }
    return nullptr;
}

// Greedy word wrap within each newline-separated paragraph. The result has at least one line, an
// empty one for empty text, and a width of zero or less turns wrapping off.
std::vector<std::string> WrapLines(const FontAtlas& fonts, std::string_view text, FontFace face,
                                   float size, float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Break between words once a line would pass the rectangle's width.
        std::string line;
        size_t i = 0;
        // The bound includes size() so that an empty paragraph runs once and a trailing space
        // yields a last empty word, which keeps the space: "a " stays "a ". Spaces at the start of
        // a line are dropped, because an empty line takes the next word without a separator.
        while (i <= paragraph.size()) {
            size_t space = paragraph.find(' ', i);
            if (space == std::string_view::npos) space = paragraph.size();
            std::string word(paragraph.substr(i, space - i));
            std::string candidate = line.empty() ? word : line + " " + word;
            // A first word is accepted however wide it is, so an overlong word overflows on its
            // own line instead of leaving an empty line before it.
            if (!line.empty() && width > 0 && fonts.MeasureLine(candidate, face, size) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = space + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Column and Row rely on the anchors being numbered row by row, three to a row: value 5 gives
// column 2 and row 1, the middle right.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3; // 0 left, 1 centre, 2 right
}

int Row(TextAnchor a) {
    return static_cast<int>(a) / 3; // 0 upper, 1 middle, 2 lower
}

// Shapes drawn in nine pieces, so that their corners stay round however they are stretched.
bool IsPill(std::string_view sprite) {
    return sprite == "pill";
}
bool IsRounded(std::string_view sprite) {
    return sprite == "rounded" || sprite == "roundedBox" || sprite == "panel";
}
bool StandsOnShadow(std::string_view sprite) {
    return IsPill(sprite) || IsRounded(sprite) || sprite == "circle" || sprite == "disc";
}

// The button a graphic belongs to: on its object or up to two parents above.
const Button* HoldingButton(const Graphic& graphic) {
    const Object* object = &graphic.gameObject();
    for (int depth = 0; object && depth < 3; ++depth) {
        if (auto* b = Find<Button>(*object)) return b;
        const Transform* parent = object->transform().Parent();
        object = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Used both for the shadow's offset and for how far a pressed face sinks, so the two stay in
// proportion. A 200 x 100 button gets 100 * 0.07 = 7 pixels.
float Depth(const Rect& r) {
    return std::min(r.width, r.height) * UiRenderer::ButtonDepth;
}

} // namespace

Color UiRenderer::Tinted(const Color& color, const Selectable* selectable, bool label) {
    if (!selectable) return color;
    // Tested before the pressed state, so a selectable that is not interactable looks disabled
    // even while held.
    if (!selectable->interactable) {
        const float shade = label ? DisabledTextShade : DisabledShade;
        return {color.r * shade, color.g * shade, color.b * shade, color.a * DisabledAlpha};
    }
    if (selectable->IsPressed())
        return {color.r * PressedShade, color.g * PressedShade, color.b * PressedShade, color.a};
    return color;
}

Vector2 UiRenderer::LayoutText(const FontAtlas& fonts, std::string_view text, const Rect& rect,
                               float size, TextAnchor alignment, FontFace face,
                               const std::function<void(const AtlasQuad&)>& emit) {
    std::vector<std::string> lines = WrapLines(fonts, text, face, size, rect.width);
    const float lineHeight = fonts.LineHeight(face, size);
    const float blockHeight = lineHeight * float(lines.size());
    float top = rect.y + rect.height; // y runs up
    // The first line hangs from `top`. With a rectangle 100 high and a block of 40, the middle row
    // puts it at 70, leaving 30 above and 30 below; a block taller than the rectangle overflows
    // equally at both ends.
    if (Row(alignment) == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (Row(alignment) == 2) top = rect.y + blockHeight;
    Vector2 end{rect.x, top};
    std::vector<AtlasQuad> quads;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = fonts.MeasureLine(lines[i], face, size);
        float x = rect.x;
        // Each line is aligned by its own measured width, so centred lines of different lengths
        // are centred one by one.
        if (Column(alignment) == 1) x = rect.x + (rect.width - width) * 0.5f;
        if (Column(alignment) == 2) x = rect.x + rect.width - width;
        float baseline = top - lineHeight * float(i) - fonts.Ascent(face, size);
        quads.clear();
        fonts.LayoutLine(lines[i], face, size, {x, baseline}, quads);
        for (const AtlasQuad& q : quads)
            emit(q);
        // The last line wins, so the result is the right end of the final line at its baseline.
        // Empty text still gives a position, where its first letter would begin.
        end = {x + width, baseline};
    }
    return end;
}

int UiRenderer::Draw(Engine&, int width, int height, SpriteBatch& batch, FontAtlas& fonts) {
    // Reset before the early return below, so a frame without interface quads reports zero.
    quads_ = 0;
    // Focused fields are gathered in a pass of their own, because the text that shows a field's
    // content can come anywhere in the draw order relative to the field.
    std::set<const Text*> carets;
    for (Graphic* graphic : Canvas::GraphicsInDrawOrder())
        if (auto* field = Find<InputField>(graphic->gameObject()); field && field->IsFocused())
            if (Text* shown = field->textComponent.Get()) carets.insert(shown);

    for (Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
        if (dynamic_cast<TextMesh*>(graphic)) continue; // drawn in the 3D pass
        if (auto* image = dynamic_cast<Image*>(graphic)) {
            DrawImage(*image, batch, fonts);
            // The slider's bar and knob follow the image on the same object at once, so they cover
            // it while later graphics can still cover them.
            if (auto* slider = Find<Slider>(image->gameObject())) DrawSlider(*slider, batch, fonts);
        } else if (auto* text = dynamic_cast<Text*>(graphic)) {
            DrawText(*text, batch, fonts, carets.count(text) > 0);
        }
    }
    if (batch.Empty()) return 0;
    // Counts the whole batch, so quads left in it from another pass would be counted and drawn in
    // screen space as well. It is read before the flush uses them up.
    quads_ = int(batch.QuadCount());
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target leaves it opaque: a
    // half-transparent quad gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    int draws = batch.Flush(glm::ortho(0.0f, float(width), 0.0f, float(height)), fonts.Texture());
    // Only blending is switched back. Depth testing and culling stay off, so a later pass that
    // needs them has to enable them.
    glDisable(GL_BLEND);
    return draws;
}

// Scales about the button's centre rather than the centre of `r`, so the face and its labels
// shrink as one piece. For a 200 x 100 button at the origin with a drop of 4.9, the result starts
// at (5, -2.4) and measures 190 x 95.
Rect UiRenderer::Press::Apply(const Rect& r) const {
    if (scale == 1 && drop == 0) return r;
    const Vector2 min = centre + (r.Min() - centre) * scale - Vector2(0, drop);
    return {min.x, min.y, r.width * scale, r.height * scale};
}

UiRenderer::Press UiRenderer::PressOf(const Graphic& graphic) {
    const Button* button = HoldingButton(graphic);
    // The default Press leaves rectangles unchanged, so callers apply it without asking whether a
    // button is held.
    if (!button || !button->IsPressed()) return {};
    const Rect r = RectTransform::Of(const_cast<Button*>(button)->gameObject()).ScreenRect();
    const auto* face = Find<Image>(const_cast<Button*>(button)->gameObject());
    // Sinking by only 0.7 of the depth keeps a strip of shadow visible under the pressed face.
    const float drop = face && StandsOnShadow(face->sprite) ? Depth(r) * 0.7f : 0.0f;
    return {r.Center(), PressedScale, drop};
}

// A shape of the atlas over `rect`: rounded boxes and pills in nine pieces (corners
// kept round, edges and middle stretched), anything else as one quad.
void UiRenderer::AddShape(SpriteBatch& batch, const FontAtlas& fonts, std::string_view sprite,
                          const Rect& rect, const Color& color) {
    const UvRect uv = fonts.Sprite(IsPill(sprite) ? "circle" : sprite);
    if (!IsPill(sprite) && !IsRounded(sprite)) {
        batch.AddRect(rect.Min(), rect.Max(), uv.min, uv.max, color);
        return;
    }
    // The baked rounded box has corners of a quarter of its side; a pill is a split disc.
    const float share = IsPill(sprite) ? 0.5f : 0.25f;
    const float smaller = std::min(rect.width, rect.height);
    // Half the smaller side is the upper limit, so opposite corners never overlap. A rounded box
    // 100 high gets 22 + 6 = 28; one 20 high would get 10.4 and is held to 10.
    const float corner =
        IsPill(sprite) ? smaller * 0.5f : std::min(smaller * 0.5f, smaller * 0.22f + 6);
    const float xs[4] = {rect.x, rect.x + corner, rect.x + rect.width - corner,
                         rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + corner, rect.y + rect.height - corner,
                         rect.y + rect.height};
    const Vector2 span = uv.max - uv.min;
    // With a share of 0.5 the two inner cuts fall together in the middle of the disc, so a pill's
    // middle piece stretches that single line of the sprite into straight edges.
    const float us[4] = {uv.min.x, uv.min.x + span.x * share, uv.max.x - span.x * share, uv.max.x};
    const float vs[4] = {uv.min.y, uv.min.y + span.y * share, uv.max.y - span.y * share, uv.max.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Pieces without area are skipped: a 200 x 100 pill has no middle row and takes six
            // quads, a square one only four.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            batch.AddRect({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                          {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, color);
        }
}

void UiRenderer::DrawImage(const Image& image, SpriteBatch& batch, FontAtlas& fonts) {
    const Press press = PressOf(image);
    Rect full = image.rectTransform().ScreenRect();
    Rect shown = image.FilledScreenRect();
    // An empty fill draws nothing, and the size of `full` must not be zero because the sprite
    // mapping at the end divides by it.
    if (shown.width <= 0 || shown.height <= 0 || full.width <= 0 || full.height <= 0) return;
    const Color color = Tinted(image.color, OwnerSelectable(image));
    if (image.type == Image::Type::Simple &&
        (IsRounded(image.sprite) || IsPill(image.sprite) || StandsOnShadow(image.sprite))) {
        // A fully transparent button gets no shadow, which would have no alpha either.
        if (Find<Button>(image.gameObject()) && color.a > 0) {
            // A shaped button stands on its own shadow; pressed, it sinks onto it.
            const float depth = Depth(full);
            // Made from the tinted colour, so the shadow darkens and fades together with a pressed
            // or disabled face.
            const Color shadow{color.r * ShadowShade, color.g * ShadowShade, color.b * ShadowShade,
                               color.a};
            Rect under = full;
            under.y -= depth;
            // The shadow ignores the press and stays put while the face moves, and it is added
            // first so that the face covers it.
            AddShape(batch, fonts, image.sprite, under, shadow);
        }
        AddShape(batch, fonts, image.sprite, press.Apply(full), color);
        return;
    }
    if (image.type == Image::Type::Filled && IsPill(image.sprite)) {
        // A pill-shaped bar grows as a pill.
        AddShape(batch, fonts, image.sprite, press.Apply(shown), color);
        return;
    }
    // Both rectangles take the same press, so the filled share, and with it the part of the sprite
    // shown, does not change.
    full = press.Apply(full);
    shown = press.Apply(shown);
    UvRect uv = fonts.Sprite(image.sprite);
    // A filled image shows the matching part of its sprite, not a squeezed whole.
    auto at = [&](Vector2 p) {
        // Position as a share of the full rectangle: in a bar 200 wide, a fill that ends at 50
        // gives 0.25 and stops a quarter of the way across the sprite.
        Vector2 t = (p - full.Min()) / full.Size();
        return uv.min + (uv.max - uv.min) * t;
    };
    batch.AddRect(shown.Min(), shown.Max(), at(shown.Min()), at(shown.Max()), color);
}

void UiRenderer::DrawText(const Text& text, SpriteBatch& batch, FontAtlas& fonts, bool caret) {
    Canvas* canvas = text.canvas();
    if (!canvas) return;
    const Press press = PressOf(text);
    // The element's scale (its own and its parents') scales its letters as it
    // does its rectangle, so that a shrunk label keeps its lines.
    const float unscaled = text.rectTransform().LocalRect().height * canvas->ScaleFactor();
    // For a local height of 40 and a canvas factor of 2, the unscaled height is 80; a screen
    // height of 40 then means a scale of 0.5. Only heights are compared, and a rectangle without
    // height counts as unscaled.
    const float scale = unscaled > 0 ? text.rectTransform().ScreenRect().height / unscaled : 1.0f;
    if (scale < 0.01f) return;
    // The press scale is applied to the letters here and to the rectangle below, so a label keeps
    // its proportions while its button is held.
    const float size = float(text.fontSize) * canvas->ScaleFactor() * press.scale * scale;
    const Selectable* owner = OwnerSelectable(text);
    // Labels on buttons are set in bold.
    const bool onButton = owner && dynamic_cast<const Button*>(owner);
    const FontFace face =
        onButton || text.fontStyle == FontStyle::Bold ? FontFace::Bold : FontFace::Regular;
    const Color color = Tinted(text.color, owner, true);
    const UvRect white = fonts.White();
    Rect rect = press.Apply(text.rectTransform().ScreenRect());
    if (text.shadowColor.a > 0) {
        // Proportional to the letters: at size 50 the shadow lies 1.5 pixels to the right and 3
        // down.
        const Vector2 offset{size * 0.03f, -size * 0.06f};
        Color shadow = text.shadowColor;
        // Multiplied by the text's own alpha so that the shadow fades out along with the letters;
        // the outline does the same.
        shadow.a *= color.a;
        LayoutText(fonts, text.text, rect, size, text.alignment, face, [&](const AtlasQuad& q) {
            batch.AddRect(q.min + offset, q.max + offset, q.uvMin, q.uvMax, shadow);
        });
    }
    if (text.outlineColor.a > 0) {
        // The letters drawn round a circle under themselves: a band of even thickness.
        const float radius = std::max(OutlineMinPixels, size * text.outlineWidth);
        Color outline = text.outlineColor;
        outline.a *= color.a;
        // Each step lays out the whole text again, 30 degrees further round, so an outline costs
        // twelve extra quads per glyph.
        for (int k = 0; k < OutlineSteps; ++k) {
            const float a = 6.2831853f * float(k) / float(OutlineSteps);
            const Vector2 offset{std::cos(a) * radius, std::sin(a) * radius};
            LayoutText(fonts, text.text, rect, size, text.alignment, face, [&](const AtlasQuad& q) {
                batch.AddRect(q.min + offset, q.max + offset, q.uvMin, q.uvMax, outline);
            });
        }
    }
    // The letters come after shadow and outline so that they lie on top, and this pass also
    // supplies the caret's position.
    Vector2 end =
        LayoutText(fonts, text.text, rect, size, text.alignment, face, [&](const AtlasQuad& q) {
            batch.AddRect(q.min, q.max, q.uvMin, q.uvMax, color);
        });
    if (caret) {
        const float w = std::max(1.0f, size * 0.06f);
        // The caret leaves a gap of its own width after the text: at size 50 it is 3 pixels wide
        // and runs from 3 to 6 past the end. It uses the atlas's white patch, so it needs no draw
        // of its own.
        batch.AddRect({end.x + w, end.y - fonts.Descent(face, size)},
                      {end.x + 2 * w, end.y + fonts.Ascent(face, size)}, white.min, white.max,
                      color);
    }
}

void UiRenderer::DrawSlider(const Slider& slider, SpriteBatch& batch, FontAtlas& fonts) {
    // Without a RectTransform the rectangle stays empty and the check below ends the method.
    Rect r = const_cast<Slider&>(slider).gameObject().GetComponent<RectTransform>()
                 ? RectTransform::Of(const_cast<Slider&>(slider).gameObject()).ScreenRect()
                 : Rect{};
    if (r.width <= 0 || r.height <= 0) return;
    const float t = slider.NormalizedValue();
    const UvRect white = fonts.White(), disc = fonts.Disc();
    // Leaves the middle 40 percent of the height for the bar: 8 pixels in a slider 20 high.
    const float inset = r.height * 0.3f;
    Color fill = Tinted(SliderFill, &slider);
    batch.AddRect({r.x, r.y + inset}, {r.x + r.width * t, r.y + r.height - inset}, white.min,
                  white.max, fill);
    // This is half the knob's side, so in a slider 20 high the knob is 24 across and stands out 2
    // pixels above and below. At either end of the range half of it lies beyond the rectangle.
    const float knob = r.height * 0.6f;
    Vector2 c{r.x + r.width * t, r.y + r.height * 0.5f};
    batch.AddRect(c - Vector2(knob), c + Vector2(knob), disc.min, disc.max,
                  Tinted(Color::White(), &slider));
}

bool UiRenderer::CollectWorldText(Engine& engine, SpriteBatch& batch, FontAtlas& fonts) {
    bool any = false;
    for (TextMesh* label : engine.FindObjectsOfType<TextMesh>()) {
        if (!label->Enabled() || label->text.empty()) continue;
        const Matrix4 world = RenderQueue::LocalToWorld(label->transform());
        const float size = float(label->fontSize);
        // Converts layout pixels to local units: a character size of 0.5 gives 0.05 units per
        // pixel, so a font size of 20 is about one unit before the object's own scale.
        const float unitsPerPixel = label->characterSize / WorldTextPixelsPerUnit;
        // Laid out about the object's origin, as its alignment says.
        const float width = fonts.MeasureLine(label->text, FontFace::Bold, size);
        const float height = fonts.LineHeight(FontFace::Bold, size);
        Rect box{-width * 0.5f, -height * 0.5f, width, height};
        // The box is moved so that the object's origin lies at the named anchor: left-aligned text
        // starts at the origin and runs right, and upper-aligned text hangs below it.
        if (Column(label->alignment) == 0) box.x = 0;
        if (Column(label->alignment) == 2) box.x = -width;
        if (Row(label->alignment) == 0) box.y = -height;
        if (Row(label->alignment) == 2) box.y = 0;
        const Color color = label->color;
        // A zero width keeps the label on its lines (no wrapping).
        box.width = 0;
        // The box already carries the alignment, so the layout is always upper left; that column
        // also never reads the width, which is zero by now.
        LayoutText(
            fonts, label->text, box, size, TextAnchor::UpperLeft, FontFace::Bold,
            [&](const AtlasQuad& q) {
                auto place = [&](float x, float y) {
                    return Vector3(world * glm::vec4(x * unitsPerPixel, y * unitsPerPixel, 0, 1));
                };
                // Each corner goes through the world matrix on its own, so labels turn and scale
                // with their object. The order is the one AddQuad expects, counter-clockwise from
                // the bottom left.
                const Vector3 corners[4] = {place(q.min.x, q.min.y), place(q.max.x, q.min.y),
                                            place(q.max.x, q.max.y), place(q.min.x, q.max.y)};
                batch.AddQuad(corners, q.uvMin, q.uvMax, color);
            });
        any = true;
    }
    return any;
}

} // namespace engine
