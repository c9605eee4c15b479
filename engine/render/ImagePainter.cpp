/*
 * Draws anti-aliased shapes and text on the CPU into a float RGBA buffer, which Take() turns into
 * an 8-bit texture. Each shape walks the pixels around its bounding box, derives a coverage from
 * the distance between pixel centre and edge, and passes it to Blend(), which clips and mixes.
 * Text does the same with glyph bitmaps from stb_truetype. Coordinates are in pixels, with y
 * growing downwards.
 */
#include "engine/render/ImagePainter.h"

#include "engine/core/Log.h"

// Kept to this file: the window back end compiles its own copy for the interface font.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

namespace engine {

namespace {

// Reads the font once per process, even when several threads ask together. A failed read is kept
// as an empty buffer, so it is logged once and not tried again.
const std::vector<unsigned char>& FontFile() {
    static std::once_flag once;
    static std::vector<unsigned char> bytes;
    std::call_once(once, [] {
        std::ifstream in(ImagePainter::DefaultFont, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.empty()) Log::Error(std::string("font not found: ") + ImagePainter::DefaultFont);
    });
    return bytes;
}

} // namespace

ImagePainter::ImagePainter(int width, int height, Color background)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      rgba_(size_t(width_) * height_ * 4) {
    for (size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = background.r;
        rgba_[i + 1] = background.g;
        rgba_[i + 2] = background.b;
        rgba_[i + 3] = background.a;
    }
}

void ImagePainter::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    const float a = std::min(coverage, 1.0f) * c.a;
    float* p = &rgba_[(size_t(y) * width_ + x) * 4];
    // Moves the colour towards c by the fraction a: from 0.2 towards 1.0 with a = 0.5 gives 0.6.
    p[0] += (c.r - p[0]) * a;
    p[1] += (c.g - p[1]) * a;
    p[2] += (c.b - p[2]) * a;
    // Alpha keeps the larger value, so a soft edge drawn over an opaque pixel leaves it opaque.
    p[3] = std::max(p[3], a);
}

float ImagePainter::RoundedRectCoverage(float px, float py, float x0, float y0, float x1, float y1,
                                        float radius) {
    // Signed distance to the rounded rectangle, negative inside.
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Half sizes of the core left after taking the radius off each side; growing that core by the
    // radius gives the round corners.
    const float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    const float qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the core the first term is the distance to it; inside, the second is the negative
    // distance to its nearest side.
    const float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
    // Coverage falls from 1 to 0 over a band one pixel wide centred on the edge: 0.5 on the edge
    // itself, 0 from half a pixel outside.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

void ImagePainter::FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color c) {
    // Caps the radius at half the shorter side, where the ends become semicircles. The corners
    // must come in order, x0 <= x1 and y0 <= y1, for the clamp range to be valid.
    radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    // The extra pixel on each side takes in the soft edge.
    for (int y = std::max(0, int(y0) - 1); y <= std::min(height_ - 1, int(y1) + 1); ++y)
        for (int x = std::max(0, int(x0) - 1); x <= std::min(width_ - 1, int(x1) + 1); ++x)
            Blend(x, y, c, RoundedRectCoverage(x + 0.5f, y + 0.5f, x0, y0, x1, y1, radius));
}

void ImagePainter::StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius,
                                     float thickness, Color c) {
    radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) * 0.5f);
    // Keeps the inner corners concentric with the outer ones: radius 10 and thickness 3 give 7.
    const float inner = std::max(radius - thickness, 0.0f);
    for (int y = std::max(0, int(y0) - 1); y <= std::min(height_ - 1, int(y1) + 1); ++y)
        for (int x = std::max(0, int(x0) - 1); x <= std::min(width_ - 1, int(x1) + 1); ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float out = RoundedRectCoverage(px, py, x0, y0, x1, y1, radius);
            const float in = RoundedRectCoverage(px, py, x0 + thickness, y0 + thickness,
                                                 x1 - thickness, y1 - thickness, inner);
            // The outer shape less the inner one leaves a ring with both edges soft; well inside
            // the hole the two cancel and Blend() skips the pixel.
            Blend(x, y, c, out - in);
        }
}

void ImagePainter::FillEllipse(float cx, float cy, float rx, float ry, Color c) {
    for (int y = std::max(0, int(cy - ry) - 1); y <= std::min(height_ - 1, int(cy + ry) + 1); ++y)
        for (int x = std::max(0, int(cx - rx) - 1); x <= std::min(width_ - 1, int(cx + rx) + 1);
             ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Exact for a circle, approximate otherwise: with rx 20 and ry 10, a point one pixel
            // past the right tip gets 0.5, so the soft band is wider there. Both radii must be
            // above zero.
            const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry);
            Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
}

// Centres one line on (cx, cy), with height measuring the capitals. Each byte is taken as a code
// point, so the text should be ASCII or Latin-1. Returns false, with nothing drawn, if the font
// cannot be used.
bool ImagePainter::Text(const std::string& text, float cx, float cy, float height, Color c) {
    const auto& font = FontFile();
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), 0)) return false;
    // Capital letters are about 0.73 of the font's pixel height in DejaVu Sans.
    const float scale = stbtt_ScaleForPixelHeight(&info, height / 0.73f);
    float width = 0;
    // Measures the line first to find its left end; the drawing loop must add up the same advances
    // or the text drifts off centre.
    for (unsigned char ch : text) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        width += advance * scale;
    }
    float x = cx - width * 0.5f;
    const float baseline = cy + height * 0.5f;
    for (unsigned char ch : text) {
        int w = 0, h = 0, ox = 0, oy = 0;
        // The fraction of x goes into the rasterising and the whole part into the placing: at 12.3
        // the glyph is rendered 0.3 to the right and put at 12.
        unsigned char* glyph = stbtt_GetCodepointBitmapSubpixel(
            &info, scale, scale, x - std::floor(x), 0, ch, &w, &h, &ox, &oy);
        // A space has an empty bitmap, so nothing is drawn, yet its advance below still moves x.
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx)
                Blend(int(std::floor(x)) + ox + gx, int(baseline) + oy + gy, c,
                      glyph[gy * w + gx] / 255.0f);
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &bearing);
        x += advance * scale;
    }
    return true;
}

// Copies the buffer without clearing it, so painting can go on and a later call includes what was
// added.
Texture ImagePainter::Take(std::string name) {
    Texture t;
    t.name = std::move(name);
    t.width = width_;
    t.height = height_;
    t.pixels.resize(rgba_.size());
    // Values outside 0..1 are clamped before rounding, as they would not fit a byte; 0.5 becomes
    // 128.
    for (size_t i = 0; i < rgba_.size(); ++i)
        t.pixels[i] = static_cast<uint8_t>(std::lround(std::clamp(rgba_[i], 0.0f, 1.0f) * 255.0f));
    return t;
}

} // namespace engine
