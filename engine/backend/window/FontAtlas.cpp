/*
 * Builds one RGBA image in memory from font glyphs, fixed shapes and sprites painted by code, and
 * turns text into quads that sample it. The constructor packs the glyphs into the upper rows and
 * BakeShapes fills the band below; Sprite adds painted sprites to that band when they are first
 * asked for. Texture creates the GL texture on its first call and sends the image again after a
 * later bake, so a sprite baked after that call reaches the GPU only with the next one. Text
 * metrics are kept at BakeSize and scaled on request.
 */
#include "engine/backend/window/FontAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/SpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Fonts take the upper rows; the shapes sit in the last band.
constexpr int FontRows = FontAtlas::Height - 160;
// FontRows is 1024 - 160 = 864, so the shapes start at row 880 and end before row 1008, with 16
// clear rows above them.
constexpr int ShapeTop = FontRows + 16;
constexpr int ShapeSize = 128;
// Painted sprites follow the two shapes along the band.
constexpr int PaintLeft = 16 + 2 * (ShapeSize + 16);
// The 8 clear pixels keep neighbours apart. BakePainted writes MaxPaintedPixels rows from ShapeTop
// down, so that constant must not exceed the 144 rows left there.
constexpr int PaintStride = SpriteRegistry::MaxPaintedPixels + 8;
constexpr int PaintSlots = (FontAtlas::Width - PaintLeft) / PaintStride;

// A file that cannot be opened gives an empty vector, which the constructor reports as a missing
// font.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::vector<uint32_t> FontAtlas::DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start
        // a character. For C3 A9 one byte follows: C3 & 1f is 3, and (3 << 6) | 29 gives E9, an e
        // with an acute accent.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Also catches a sequence cut off by the end of the text, before the loop below would read
        // past it.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        uint32_t code = extra == 0 ? c : c & (0x3f >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) bad = true;
            code = (code << 6) | (next & 0x3f);
        }
        out.push_back(bad ? '?' : code);
        // After a broken sequence only its lead byte is skipped, so C3 41 yields '?' and then 'A'.
        i += bad ? 1 : extra + 1;
    }
    return out;
}

FontAtlas::FontAtlas(const std::string& fontDirectory) : rgba_(size_t(Width) * Height * 4, 0) {
    std::vector<uint8_t> alpha(size_t(Width) * Height, 0);
    stbtt_pack_context pack;
    // The packer is told of FontRows rows only, which keeps glyphs out of the shapes' band.
    stbtt_PackBegin(&pack, alpha.data(), Width, FontRows, Width, 1, nullptr);
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (size_t f = 0; f < 2; ++f) {
        fontFiles_[f] = ReadFile(fontDirectory + "/" + files[f]);
        stbtt_fontinfo info;
        if (fontFiles_[f].empty() || !stbtt_InitFont(&info, fontFiles_[f].data(), 0)) {
            Log::Error("font not found: " + fontDirectory + "/" + files[f]);
            // The face stays unloaded: its text measures 0 and lays out no quads, while the other
            // face still works.
            continue;
        }
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
        ascent_[f] = ascent * scale;
        // stb_truetype gives the descent as a negative number; it is stored positive so that
        // LineHeight can add it.
        descent_[f] = -descent * scale;
        lineGap_[f] = gap * scale;
        loaded_[f] = stbtt_PackFontRange(&pack, fontFiles_[f].data(), 0, BakeSize, FirstChar,
                                         CharCount, glyphs_[f].data()) != 0;
    }
    stbtt_PackEnd(&pack);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Colour is white everywhere and coverage lives in alpha alone, so filtering at a glyph's
        // edge mixes in no dark fringe.
        rgba_[i * 4 + 0] = rgba_[i * 4 + 1] = rgba_[i * 4 + 2] = 255;
        rgba_[i * 4 + 3] = alpha[i];
    }
    // Must come after the loop above, which would overwrite the shapes with empty alpha.
    BakeShapes();
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void FontAtlas::BakeShapes() {
    auto put = [this](int x, int y, float coverage) {
        size_t i = (size_t(y) * Width + x) * 4;
        rgba_[i] = rgba_[i + 1] = rgba_[i + 2] = 255;
        rgba_[i + 3] = static_cast<uint8_t>(std::clamp(coverage, 0.0f, 1.0f) * 255 + 0.5f);
    };
    auto uv = [](int x, int y, int w, int h) {
        // Half a texel in, so that linear filtering never reads a neighbour.
        return UvRect{{(x + 0.5f) / Width, (y + 0.5f) / Height},
                      {(x + w - 0.5f) / Width, (y + h - 0.5f) / Height}};
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            put(x, ShapeTop + y, 1);
    // Only the middle 4 by 4 texels of the 8 by 8 square are used, so filtering reads plain white.
    white_ = uv(2, ShapeTop + 2, 4, 4);

    const float r = ShapeSize / 2.0f;
    for (int y = 0; y < ShapeSize; ++y)
        for (int x = 0; x < ShapeSize; ++x) {
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Coverage is the distance left to the rim, clamped by put: a texel 63.5 from the
            // centre gets 64 - 63.5 = 0.5, which smooths the edge.
            put(16 + x, ShapeTop + y, r - std::sqrt(dx * dx + dy * dy));
            // Rounded box: corners of a quarter of the size.
            float corner = ShapeSize / 4.0f;
            // How far the texel lies beyond the inner square of half-width 32. Inside it both are
            // 0 and coverage clamps to 1; at the middle of a side, dx = 63.5 gives 31.5 and a
            // coverage of 0.5.
            float qx = std::max(std::abs(dx) - (r - corner), 0.0f);
            float qy = std::max(std::abs(dy) - (r - corner), 0.0f);
            put(16 + ShapeSize + 16 + x, ShapeTop + y, corner - std::sqrt(qx * qx + qy * qy));
        }
    disc_ = uv(16, ShapeTop, ShapeSize, ShapeSize);
    rounded_ = uv(16 + ShapeSize + 16, ShapeTop, ShapeSize, ShapeSize);
}

UvRect FontAtlas::Sprite(std::string_view name) const {
    if (name == "circle" || name == "disc") return disc_;
    if (name == "rounded" || name == "roundedBox" || name == "panel") return rounded_;
    if (name.empty()) return white_;
    if (paintedGeneration_ != SpriteRegistry::PaintGeneration()) {
        // A painting changed: bake afresh whatever is shown from now on.
        painted_.clear();
        // Slots are handed out again from the left, so a uv kept from before may now show another
        // sprite.
        paintedSlots_ = 0;
        paintedGeneration_ = SpriteRegistry::PaintGeneration();
    }
    if (auto it = painted_.find(name); it != painted_.end()) return it->second;
    const UvRect* baked = BakePainted(std::string(name));
    return baked ? *baked : white_;
}

const UvRect* FontAtlas::BakePainted(const std::string& name) const {
    const SpritePaint* paint = SpriteRegistry::FindPaint(name);
    if (!paint) return nullptr;
    if (paintedSlots_ >= PaintSlots) {
        Log::Error("no room left in the interface texture for painted sprite \"" + name + "\"");
        // White is remembered under this name, so the error is logged once per paint generation
        // and not at each lookup.
        return &painted_.emplace(name, white_).first->second;
    }
    const int size = int(SpriteRegistry::Find(name).value_or(Vector2(1)).x);
    const int left = PaintLeft + paintedSlots_++ * PaintStride;
    const float pixel = 2.0f / float(size);
    auto& rgba = rgba_;
    // The whole slot is written, transparent beyond size, which wipes what a larger sprite of an
    // earlier generation left there.
    for (int y = 0; y < SpriteRegistry::MaxPaintedPixels; ++y)
        for (int x = 0; x < SpriteRegistry::MaxPaintedPixels; ++x) {
            Color c{1, 1, 1, 0};
            // The painter gets texel centres in the range -1 to 1 and the width of a texel in
            // those units. For size 64, pixel is 0.03125 and the first centre is -0.984375.
            if (x < size && y < size)
                c = (*paint)({(float(x) + 0.5f) * pixel - 1, (float(y) + 0.5f) * pixel - 1}, pixel);
            uint8_t* out = &rgba[(size_t(ShapeTop + y) * Width + size_t(left + x)) * 4];
            const float channels[4] = {c.r, c.g, c.b, c.a};
            for (int k = 0; k < 4; ++k)
                out[k] = uint8_t(std::clamp(channels[k], 0.0f, 1.0f) * 255 + 0.5f);
        }
    uploadPending_ = true;
    const UvRect uv{{(left + 0.5f) / Width, (ShapeTop + 0.5f) / Height},
                    {(left + size - 0.5f) / Width, (ShapeTop + size - 0.5f) / Height}};
    // Map entries keep their address as others are added, so the pointer holds until painted_ is
    // cleared.
    return &painted_.emplace(name, uv).first->second;
}

GLuint FontAtlas::Texture() {
    if (texture_ && uploadPending_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba_.data());
        // The smaller levels do not follow the new pixels by themselves.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Cleared on the first call too, as the upload below already carries everything baked so far.
    uploadPending_ = false;
    if (texture_) return texture_;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba_.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture_;
}

float FontAtlas::MeasureLine(std::string_view utf8, FontFace face, float size) const {
    if (!HasFont(face)) return 0;
    float width = 0;
    for (uint32_t c : DecodeUtf8(utf8)) {
        // The same replacement as in LayoutLine, so that measured and drawn widths agree.
        if (c < FirstChar || c >= FirstChar + CharCount) c = '?';
        width += glyphs_[Index(face)][c - FirstChar].xadvance;
    }
    return width * Scale(size);
}

float FontAtlas::Ascent(FontFace face, float size) const {
    return ascent_[Index(face)] * Scale(size);
}

float FontAtlas::Descent(FontFace face, float size) const {
    return descent_[Index(face)] * Scale(size);
}

float FontAtlas::LineHeight(FontFace face, float size) const {
    size_t f = Index(face);
    return (ascent_[f] + descent_[f] + lineGap_[f]) * Scale(size);
}

void FontAtlas::LayoutLine(std::string_view utf8, FontFace face, float size, Vector2 origin,
                           std::vector<AtlasQuad>& out) const {
    if (!HasFont(face)) return;
    const float scale = Scale(size);
    float x = 0, y = 0; // in baked pixels, y down as stb_truetype lays out
    for (uint32_t c : DecodeUtf8(utf8)) {
        if (c < FirstChar || c >= FirstChar + CharCount) c = '?';
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(glyphs_[Index(face)].data(), Width, Height, int(c - FirstChar), &x, &y,
                            &q, 0);
        // Skipped only after stbtt_GetPackedQuad has moved x on, so a space still takes up its
        // width.
        if (q.x1 <= q.x0) continue; // spaces
        AtlasQuad quad;
        // The y axis flips here: q.y1 is the lower edge. At size 24 the scale is 0.5, so a glyph
        // from y0 = -36 to y1 = 0 spans origin.y to origin.y + 18. The uvs swap t1 and t0 to
        // match.
        quad.min = {origin.x + q.x0 * scale, origin.y - q.y1 * scale};
        quad.max = {origin.x + q.x1 * scale, origin.y - q.y0 * scale};
        quad.uvMin = {q.s0, q.t1};
        quad.uvMax = {q.s1, q.t0};
        out.push_back(quad);
    }
}

} // namespace engine
