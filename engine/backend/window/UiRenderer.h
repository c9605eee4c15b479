#pragma once
// Draws the interface model: every graphic on an active canvas back to front
// (images with their fill, text, button states, sliders, input fields), in
// screen pixels, and gathers the world-space labels for the 3D pass.
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class FontAtlas;
class SpriteBatch;
struct AtlasQuad;
struct Rect;
struct Color;
enum class FontFace;
enum class TextAnchor;

class UiRenderer {
public:
    // Draws the canvases over the bound framebuffer of `width` x `height`; returns the draws made.
    int Draw(Engine& engine, int width, int height, SpriteBatch& batch, FontAtlas& fonts);
    // Adds the world-space labels to `batch` in world coordinates; false when there are none.
    bool CollectWorldText(Engine& engine, SpriteBatch& batch, FontAtlas& fonts);
    int LastQuadCount() const { return quads_; }

private:
    int quads_ = 0;
};

} // namespace engine
