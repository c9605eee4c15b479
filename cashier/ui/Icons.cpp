/*
 * Draws the coin, the gear and the four sound and vibration badges from formulas instead of image
 * files. Each shape is a distance function: the minimum of two joins them, and the maximum with a
 * negated one cuts it out. Cover turns a distance into soft-edged coverage, and Over uses that to
 * lay colours on each other from back to front. Register hands the finished painters to the sprite
 * registry.
 */
#include "cashier/ui/Icons.h"

#include "engine/math/Color.h"
#include "engine/ui/SpriteRegistry.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icons {

namespace {

using engine::Color;
using engine::Vector2;

constexpr float Pi = std::numbers::pi_v<float>;

// ---- signed distances (negative inside), in the sprite's -1..1 units -----------------

float Circle(Vector2 p, Vector2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Box(Vector2 p, Vector2 centre, Vector2 half, float corner) {
    // The box is shrunk by the corner radius and the distance reduced by it at the end, which
    // rounds the corners and keeps the outer size. With half width 0.28 and corner 0.1, a point at
    // x = 0.38 gives q.x = 0.2 and a distance of 0.1. The corner must not exceed either half size.
    const Vector2 q = glm::abs(p - centre) - half + Vector2(corner);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
    const Vector2 ab = b - a;
    // The clamp holds the nearest point between a and b, which makes the ends round. The two
    // points must differ, or this divides zero by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
}

// Angle of `d` in [0, 2π).
float Angle(Vector2 d) {
    const float a = std::atan2(d.y, d.x);
    return a < 0 ? a + 2 * Pi : a;
}

// A stroke along a circle from angle `from` counter-clockwise to `to` (radians, may pass 2π).
float Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float halfWidth) {
    const Vector2 d = p - centre;
    float a = Angle(d);
    // Lets a stroke cross angle 0. From 5.78 to 6.78, a point at 0.2 becomes 6.48 and counts as
    // inside. Only one turn is added, so `from` must not be negative; callers add 2π to such
    // angles.
    if (a < from) a += 2 * Pi;
    if (a <= to) return std::abs(glm::length(d) - radius) - halfWidth;
    // Outside the span the nearer end point gives the distance, so the stroke has round ends.
    auto end = [&](float angle) {
        return glm::length(p - (centre + radius * Vector2(std::cos(angle), std::sin(angle))));
    };
    return std::min(end(from), end(to)) - halfWidth;
}

// A convex polygon, counter-clockwise: the largest distance outside any of its edges.
template <size_t N> float Convex(Vector2 p, const Vector2 (&corners)[N]) {
    float d = -1e9f;
    for (size_t i = 0; i < N; ++i) {
        // The normal points outward only for counter-clockwise corners: a bottom edge running
        // along (1, 0) gives (0, -1). In clockwise order inside and outside would swap.
        const Vector2 edge = glm::normalize(corners[(i + 1) % N] - corners[i]);
        d = std::max(d, glm::dot(p - corners[i], Vector2(edge.y, -edge.x))); // outward normal
    }
    return d;
}

float Cover(float distance, float pixel) {
    // The edge fades over one pixel: half covered on the outline, full half a pixel inside,
    // nothing half a pixel outside.
    return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

// Paints `top` over `under` where `coverage` says (straight alpha).
Color Over(Color under, Color top, float coverage) {
    const float a = top.a * coverage;
    const float out = a + under.a * (1 - a);
    // Nothing is visible here, and returning early avoids dividing by zero below.
    if (out <= 0) return {top.r, top.g, top.b, 0};
    // Colours are weighted by alpha and divided by the result's alpha. Half-covered white over
    // opaque black gives 0.5, while over full transparency it stays white, so soft edges do not
    // darken.
    auto mix = [&](float t, float u) { return (t * a + u * under.a * (1 - a)) / out; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), out};
}

// ---- glyphs, as distances (so that a badge can scale them and cut gaps around them) -----

float Phone(Vector2 p) {
    const float body = Box(p, {0, 0}, {0.28f, 0.46f}, 0.1f);
    const float screen = Box(p, {0, 0.04f}, {0.15f, 0.28f}, 0.03f);
    const float button = Circle(p, {0, -0.38f}, 0.045f);
    // The screen and button are holes, through which the badge's face shows.
    return std::max(body, -std::min(screen, button));
}

float Waves(Vector2 p) {
    float d = 1e9f;
    for (float radius : {0.5f, 0.68f}) {
        // One stroke to the right and one to the left for each radius, each spanning half a radian
        // above and below the horizontal.
        d = std::min(d, Arc(p, {0, 0}, radius, -0.5f + 2 * Pi, 0.5f + 2 * Pi, 0.065f));
        d = std::min(d, Arc(p, {0, 0}, radius, Pi - 0.5f, Pi + 0.5f, 0.065f));
    }
    return d;
}

float Speaker(Vector2 p) {
    const float box = Box(p, {-0.42f, 0}, {0.14f, 0.17f}, 0.03f);
    const Vector2 cone[] = {{-0.3f, -0.17f}, {0.06f, -0.46f}, {0.06f, 0.46f}, {-0.3f, 0.17f}};
    return std::min(box, Convex(p, cone));
}

float SoundWaves(Vector2 p) {
    float d = 1e9f;
    for (float radius : {0.3f, 0.52f})
        d = std::min(d, Arc(p, {0.06f, 0}, radius, -0.75f + 2 * Pi, 0.75f + 2 * Pi, 0.055f));
    return d;
}

float Slash(Vector2 p, float halfWidth) {
    return Segment(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, halfWidth);
}

float Cog(Vector2 p) {
    const float r = glm::length(p);
    // The cosine peaks eight times a turn, giving eight teeth. The clamp flattens them: values up
    // to 0.1 are the valley at radius 0.66, values from 0.5 the tooth top at 0.92.
    const float tooth = std::clamp((std::cos(8 * Angle(p)) - 0.1f) * 2.5f, 0.0f, 1.0f);
    // The factor 0.8 leaves the outline in place, since zero stays zero, but makes the edge fade
    // slightly wider.
    const float outer = (r - (0.66f + 0.26f * tooth)) * 0.8f;
    return std::max(outer, 0.28f - r); // the axle hole
}

// ---- whole sprites ---------------------------------------------------------------------

const Color kGoldDark{0.66f, 0.42f, 0.06f, 1};
const Color kGold{1.0f, 0.8f, 0.22f, 1};
const Color kGoldLine{0.78f, 0.54f, 0.1f, 1};
const Color kShine{1.0f, 0.95f, 0.7f, 1};

Color PaintCoin(Vector2 p, float pixel) {
    Color c{kGoldDark.r, kGoldDark.g, kGoldDark.b, 0};
    c = Over(c, kGoldDark, Cover(Circle(p, {0, -0.03f}, 0.95f), pixel));
    // Raised against the dark disc, so the rim is 0.15 wide at the bottom and only 0.03 at the
    // top.
    c = Over(c, kGold, Cover(Circle(p, {0, 0.03f}, 0.86f), pixel));
    // The absolute value turns the disc's outline into a ring, 0.035 to each side of radius 0.66.
    c = Over(c, kGoldLine, Cover(std::abs(Circle(p, {0, 0.03f}, 0.66f)) - 0.035f, pixel));
    // The struck "$": an S of two arcs and a bar through it.
    const Vector2 q = (p - Vector2(0, 0.03f)) * 1.15f;
    // This arc ends and the next one ends at the same point, (0, 0), which joins the two halves of
    // the S.
    float dollar = Arc(q, {0, 0.17f}, 0.17f, 0.35f, 1.5f * Pi, 0.065f);
    dollar = std::min(dollar, Arc(q, {0, -0.17f}, 0.17f, 1.15f * Pi, 2.5f * Pi, 0.065f));
    dollar = std::min(dollar, Segment(q, {0, -0.5f}, {0, 0.5f}, 0.05f));
    // q was scaled up by 1.15, so the distance is divided by it to match `pixel` again. PaintBadge
    // undoes its own scaling likewise.
    c = Over(c, kGoldLine, Cover(dollar / 1.15f, pixel));
    // A glint at the top left.
    c = Over(c, kShine,
             0.8f * Cover(Arc(p, {0, 0.03f}, 0.76f, 0.6f * Pi, 0.85f * Pi, 0.04f), pixel));
    return c;
}

Color PaintGear(Vector2 p, float pixel) {
    return {1, 1, 1, Cover(Cog(p), pixel)};
}

// A round button: a darker rim below, the face in `face`, the glyph in white, and for
// the off state a slash with a gap cut around it.
template <class Glyph>
Color PaintBadge(Vector2 p, float pixel, Color face, Glyph glyph, bool slashed) {
    const Color rim{face.r * 0.6f, face.g * 0.6f, face.b * 0.6f, 1};
    Color c{rim.r, rim.g, rim.b, 0};
    c = Over(c, rim, Cover(Circle(p, {0, -0.05f}, 0.93f), pixel));
    c = Over(c, face, Cover(Circle(p, {0, 0.03f}, 0.9f), pixel));
    const Vector2 q = (p - Vector2(0, 0.03f)) / 0.66f; // glyphs are drawn in their own -1..1
    float d = glyph(q) * 0.66f;
    if (slashed) {
        // The gap is cut before the slash is added; in the other order the cut would remove the
        // slash. Half widths of 0.2 and 0.1 leave 0.1 clear on each side.
        d = std::max(d, -Slash(q, 0.2f) * 0.66f);
        d = std::min(d, Slash(q, 0.1f) * 0.66f);
    }
    return Over(c, Color::White(), Cover(d, pixel));
}

const Color kOnBlue{0.2f, 0.5f, 0.92f, 1};
const Color kOffGrey{0.5f, 0.52f, 0.56f, 1};

} // namespace

void Register() {
    using engine::SpriteRegistry;
    // SoundOff is registered last, so finding it means all six are there and a repeated call does
    // nothing. Whichever sprite ends the list must be the one tested here.
    if (SpriteRegistry::FindPaint(SoundOff)) return;
    SpriteRegistry::RegisterPainted(Coin, 96, PaintCoin);
    SpriteRegistry::RegisterPainted(Gear, 96, PaintGear);
    auto vibration = [](Vector2 q) { return std::min(Phone(q), Waves(q)); };
    auto sound = [](Vector2 q) { return std::min(Speaker(q), SoundWaves(q)); };
    // The glyph is captured by copy, so the painter does not depend on this function's locals once
    // it returns.
    SpriteRegistry::RegisterPainted(VibrationOn, 120, [vibration](Vector2 p, float px) {
        return PaintBadge(p, px, kOnBlue, vibration, false);
    });
    SpriteRegistry::RegisterPainted(VibrationOff, 120, [](Vector2 p, float px) {
        return PaintBadge(p, px, kOffGrey, Phone, true);
    });
    SpriteRegistry::RegisterPainted(SoundOn, 120, [sound](Vector2 p, float px) {
        return PaintBadge(p, px, kOnBlue, sound, false);
    });
    SpriteRegistry::RegisterPainted(SoundOff, 120, [](Vector2 p, float px) {
        return PaintBadge(p, px, kOffGrey, Speaker, true);
    });
}

} // namespace icons
