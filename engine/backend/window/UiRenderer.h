#pragma once
// Draws the interface model: every graphic on an active canvas back to front
// (images with their fill, text, button states, sliders, input fields), in
// screen pixels, and gathers the world-space labels for the 3D pass. All of it
// uses the one atlas texture, so a frame's interface is a single draw.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string_view>

namespace engine {

class Engine;
class FontAtlas;
class SpriteBatch;
class Image;
class Text;
class Slider;
class InputField;
class Selectable;
class Graphic;
enum class FontFace;
enum class TextAnchor;

class UiRenderer {
public:
    // How a selectable's graphics are tinted: held down, and not interactable.
    static constexpr float PressedShade = 0.75f;
    // Not interactable: darker and a little see-through, yet its labels stay legible.
    static constexpr float DisabledShade = 0.6f;
    static constexpr float DisabledTextShade = 0.85f;
    static constexpr float DisabledAlpha = 0.9f;
    // Held down, a button and everything on it shrink a little about its centre
    // and, when it stands on a shadow (rounded, pill or round shapes), sink onto it.
    static constexpr float PressedScale = 0.95f;
    // The shadow under a shaped button: how far below its face, as a share of its
    // smaller side, and how dark.
    static constexpr float ButtonDepth = 0.07f;
    static constexpr float ShadowShade = 0.55f;

    // Draws the canvases over the bound framebuffer of `width` x `height`; returns the draws made.
    int Draw(Engine& engine, int width, int height, SpriteBatch& batch, FontAtlas& fonts);
    // Adds the world-space labels to `batch` in world coordinates; false when there are none.
    bool CollectWorldText(Engine& engine, SpriteBatch& batch, FontAtlas& fonts);
    int LastQuadCount() const { return quads_; }

    // The colour a graphic on `object`'s selectable (if any) is drawn in.
    static Color Tinted(const Color& color, const Selectable* selectable, bool label = false);

    // Lines of `text` laid out in `rect` (y up), wrapped at its width; `emit` gets each
    // glyph quad. Returns where the text ends (for a caret).
    static Vector2 LayoutText(const FontAtlas& fonts, std::string_view text, const Rect& rect,
                              float pixelSize, TextAnchor alignment, FontFace face,
                              const std::function<void(const struct AtlasQuad&)>& emit);

private:
    // Where a graphic is drawn while a button it sits on is held down.
    struct Press {
        Vector2 centre{0};
        float scale = 1;
        float drop = 0;
        Rect Apply(const Rect& r) const;
    };
    static Press PressOf(const Graphic& graphic);
    static void AddShape(SpriteBatch& batch, const FontAtlas& fonts, std::string_view sprite,
                         const Rect& rect, const Color& color);

    void DrawImage(const Image& image, SpriteBatch& batch, FontAtlas& fonts);
    void DrawText(const Text& text, SpriteBatch& batch, FontAtlas& fonts, bool caret);
    void DrawSlider(const Slider& slider, SpriteBatch& batch, FontAtlas& fonts);

    int quads_ = 0;
};

} // namespace engine
