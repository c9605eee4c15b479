#include "cashier/looks/AppIcon.h"

#include "cashier/looks/MoneyLooks.h"
#include "engine/render/ImagePainter.h"

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

using engine::Color;

// `top` over `bottom`, both straight-alpha RGBA of the same size.
void Over(engine::Texture& bottom, const engine::Texture& top) {
    for (size_t i = 0; i + 3 < bottom.pixels.size(); i += 4) {
        const float a = top.pixels[i + 3] / 255.0f;
        for (size_t c = 0; c < 3; ++c)
            bottom.pixels[i + c] =
                uint8_t(std::lround(top.pixels[i + c] * a + bottom.pixels[i + c] * (1 - a)));
    }
}

// The note's face scaled into the rectangle (x0, y0) to (x1, y1), bilinear.
void PasteScaled(engine::Texture& into, const engine::Texture& image, float x0, float y0, float x1,
                 float y1) {
    const int left = std::max(0, int(x0)), right = std::min(into.width, int(std::ceil(x1)));
    const int top = std::max(0, int(y0)), bottom = std::min(into.height, int(std::ceil(y1)));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const float u = std::clamp((x + 0.5f - x0) / (x1 - x0) * image.width - 0.5f, 0.0f,
                                       image.width - 1.0f);
            const float v = std::clamp((y + 0.5f - y0) / (y1 - y0) * image.height - 0.5f, 0.0f,
                                       image.height - 1.0f);
            const int u0 = int(u), v0 = int(v);
            const int u1 = std::min(u0 + 1, image.width - 1),
                      v1 = std::min(v0 + 1, image.height - 1);
            const float fu = u - u0, fv = v - v0;
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int px, int py) {
                    return float(image.pixels[(size_t(py) * image.width + px) * 4 + c]);
                };
                const float value = (at(u0, v0) * (1 - fu) + at(u1, v0) * fu) * (1 - fv) +
                                    (at(u0, v1) * (1 - fu) + at(u1, v1) * fu) * fv;
                into.pixels[(size_t(y) * into.width + x) * 4 + c] = uint8_t(std::lround(value));
            }
        }
}

// One coin seen a little from above: its edge, then its face and rim.
void PaintCoin(engine::ImagePainter& paint, float cx, float cy, float r) {
    const Color edge{0.62f, 0.42f, 0.1f}, face{0.98f, 0.78f, 0.25f}, rim{0.85f, 0.6f, 0.15f};
    paint.FillEllipse(cx, cy + r * 0.16f, r, r * 0.62f, edge);
    paint.FillEllipse(cx, cy, r, r * 0.62f, rim);
    paint.FillEllipse(cx, cy, r * 0.8f, r * 0.5f, face);
}

} // namespace

engine::Texture PaintAppIcon(int size) {
    size = std::clamp(size, 16, 2048);
    const float s = float(size);
    // The counter's warm wood behind, lighter towards the top.
    engine::ImagePainter ground(size, size, Color(0.55f, 0.33f, 0.16f));
    ground.FillEllipse(s * 0.5f, s * 0.3f, s * 0.75f, s * 0.55f, Color(0.66f, 0.42f, 0.22f, 0.8f));
    engine::Texture icon = ground.Take("app icon");
    // A note, as the game prints it, across the upper middle.
    const auto note = PaintNoteFace(20);
    PasteScaled(icon, *note, s * 0.14f, s * 0.2f, s * 0.86f, s * 0.2f + s * 0.72f * 120 / 256);
    // Coins piled on it, lower right.
    engine::ImagePainter coins(size, size, Color(0, 0, 0, 0));
    for (int i = 0; i < 3; ++i)
        PaintCoin(coins, s * 0.62f, s * (0.72f - 0.07f * i), s * 0.17f);
    PaintCoin(coins, s * 0.36f, s * 0.74f, s * 0.15f);
    Over(icon, coins.Take("coins"));
    return icon;
}

} // namespace scenes
