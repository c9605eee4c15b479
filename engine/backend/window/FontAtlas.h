#pragma once
// The interface's one texture: DejaVu Sans regular and bold rasterised with
// stb_truetype, plus a few shapes drawn by code (a white square for plain
// colour, a disc, a rounded box). Keeping everything in one texture lets a
// whole canvas go out in a single draw.
#include "engine/math/Vector.h"

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FontFace { Regular = 0, Bold = 1 };

// Corners of a glyph or sprite: pixel positions (y up) and atlas uvs.
struct AtlasQuad {
    Vector2 min{0}, max{0};
    Vector2 uvMin{0}, uvMax{0};
};

struct UvRect {
    Vector2 min{0}, max{0};
};

class FontAtlas {
public:
    static constexpr int Width = 2048;
    static constexpr int Height = 1024;
    static constexpr float BakeSize = 48; // pixels; drawn text is scaled from this
    static constexpr int FirstChar = 32;
    static constexpr int CharCount = 224; // up to U+00FF

    // Rasterises the fonts found at `fontDirectory` (the system's DejaVu folder by default).
    explicit FontAtlas(const std::string& fontDirectory = "/usr/share/fonts/truetype/dejavu");
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool HasFont(FontFace face) const { return loaded_[Index(face)]; }
    // Uploads the atlas on first use (needs a current GL context).
    GLuint Texture();

    // Width of one line of `utf8` at `size` pixels.
    float MeasureLine(std::string_view utf8, FontFace face, float size) const;
    // Distance from the baseline up to the top of the tallest letters, and down to the lowest.
    float Ascent(FontFace face, float size) const;
    float Descent(FontFace face, float size) const;
    float LineHeight(FontFace face, float size) const;
    // Glyph quads of one line whose baseline starts at `origin` (y up).
    void LayoutLine(std::string_view utf8, FontFace face, float size, Vector2 origin,
                    std::vector<AtlasQuad>& out) const;

    UvRect White() const { return white_; }
    UvRect Disc() const { return disc_; }
    UvRect RoundedBox() const { return rounded_; }
    // A named shape for images whose sprite is made by code ("circle", "rounded"), or a
    // sprite painted by code (SpriteRegistry), baked on first use; else white.
    UvRect Sprite(std::string_view name) const;

    const std::vector<uint8_t>& Pixels() const { return rgba_; }

    static std::vector<uint32_t> DecodeUtf8(std::string_view text);

private:
    static size_t Index(FontFace face) { return static_cast<size_t>(face); }
    void BakeShapes();
    const UvRect* BakePainted(const std::string& name) const;
    float Scale(float size) const { return size / BakeSize; }

    std::array<std::vector<uint8_t>, 2> fontFiles_;
    std::array<bool, 2> loaded_{};
    std::array<std::array<stbtt_packedchar, CharCount>, 2> glyphs_{};
    std::array<float, 2> ascent_{}, descent_{}, lineGap_{};
    mutable std::vector<uint8_t> rgba_; // painted sprites are baked in on first use
    UvRect white_, disc_, rounded_;
    GLuint texture_ = 0;
    // Painted sprites share the last band with the shapes, baked when first shown.
    mutable std::map<std::string, UvRect, std::less<>> painted_;
    mutable uint64_t paintedGeneration_ = 0;
    mutable int paintedSlots_ = 0;
    mutable bool uploadPending_ = false;
};

} // namespace engine
