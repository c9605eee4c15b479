#pragma once
// Paints images in code, on the CPU, for textures made at start-up (a
// banknote's printed face): filled and outlined rounded rectangles, ellipses
// and text in DejaVu Sans Bold, blended over what is there.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine {

class ImagePainter {
public:
    ImagePainter(int width, int height, Color background);

    // A rectangle from (x0, y0) to (x1, y1), pixels from the top left, with rounded corners.
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Color color);
    // The outline of that rectangle, `thickness` pixels wide, inside its edge.
    void StrokeRoundedRect(float x0, float y0, float x1, float y1, float radius, float thickness,
                           Color color);
    void FillEllipse(float cx, float cy, float rx, float ry, Color color);
    // Text whose capital letters are `height` pixels tall, centred on (cx, cy).
    // Returns false (and paints nothing) when the font cannot be read.
    bool Text(const std::string& text, float cx, float cy, float height, Color color);

    // The image, ready to be a texture.
    Texture Take(std::string name);

    static constexpr const char* DefaultFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    void Blend(int x, int y, Color color, float coverage);
    // Coverage of pixel (x, y) by a rounded rectangle, antialiased over one pixel.
    static float RoundedRectCoverage(float px, float py, float x0, float y0, float x1, float y1,
                                     float radius);

    int width_, height_;
    std::vector<float> rgba_;
};

} // namespace engine
