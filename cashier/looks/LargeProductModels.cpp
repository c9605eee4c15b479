/*
 * Models the larger goods of the shop as meshes put together from simple shapes. A recipe is a
 * plain function that gets a MeshBuilder, its Params and a main colour, and appends painted parts
 * to the builder; nothing is kept between calls. Helpers near the top supply bars, arcs, wheels,
 * egg outlines and the turns that products are shown in. LargeProductRecipes() at the end ties
 * names to the recipes and applies the Scale parameter around them. The viewer looks from -z, so
 * faces, dials and screens sit at negative z. Vertex colours made by Painted are multiplied by the
 * paint's colour, so parts painted vertex by vertex often get white paint.
 */
#include "cashier/looks/LargeProductModels.h"

#include "cashier/looks/RecipeParts.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <iterator>
#include <stdexcept>

using engine::Color;
using engine::MeshBuilder;
using engine::MeshData;
using engine::Paint;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;
namespace shapes = engine::shapes;

namespace scenes {
namespace {

using namespace recipe; // the parameters, paints and parts every recipe draws with

// ---- paints and parts of these recipes ----------------------------------------------------

constexpr float Pi = engine::math::Pi;

constexpr Color Sky{0.55f, 0.8f, 0.95f, 1};
constexpr Color Wood{0.45f, 0.28f, 0.14f, 1};
// Both a default for parameters (Stripe, Label, Fins) and the fixed colour of details such as the
// wax seal, the paddle blades and the castle's flag, so a change here shows in many products.
constexpr Color Red{0.85f, 0.15f, 0.12f, 1};

// The painters handed to Painted return colours whose alpha slot holds a gloss, not an opacity.
// That lets one mesh mix finishes: the blender's jar uses 0.5 where the drink is and 1.0 where the
// glass is.
Color WithGloss(Color c, float gloss) {
    c.a = gloss;
    return c;
}

// A round bar of radius r from a to b.
void Rod(MeshBuilder& b, Vector3 from, Vector3 to, float r, const Paint& paint,
         const glm::mat4& at = glm::mat4(1), int segments = 10) {
    const Vector3 d = to - from;
    const float length = glm::length(d);
    // Points that coincide give no direction, and the division by the length below would yield NaN
    // angles, so nothing is drawn for them.
    if (length < 1e-6f) return;
    // Turn the cylinder's y axis onto the bar: pitch it over, then yaw it round.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. A bar along
    // +x gets yaw 90 and pitch 90; one straight up gets pitch 0, and one straight down pitch 180
    // with yaw 0, since atan2(0, 0) is 0.
    const float pitch = glm::degrees(std::acos(std::clamp(d.y / length, -1.0f, 1.0f)));
    // The cylinder is centred on its own middle, so it goes to the midpoint of the two ends. Its
    // ends are flat and stop exactly at `from` and `to`: where bars meet at an angle the caller
    // has to cover the notch, as Arc does with balls.
    b.Add(Cylinder(r, length, segments), paint,
          at * Placement((from + to) * 0.5f, {pitch, yaw, 0}));
}

// An arc of a round bar in the xy plane about `centre`, from angle a0 to a1 (degrees).
void Arc(MeshBuilder& b, Vector3 centre, float radius, float r, float a0, float a1,
         const Paint& paint, const glm::mat4& at = glm::mat4(1), int steps = 12) {
    // Angles count from +x towards +y, so 0 to 180 arches over the centre and 180 to 360 hangs
    // below it. `steps` must be at least 1, because it divides the sweep. `last` carries the
    // previous point and is first read at i = 1, after the first pass has set it.
    Vector3 last{};
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(a0 + (a1 - a0) * float(i) / float(steps));
        const Vector3 p = centre + Vector3(radius * std::cos(a), radius * std::sin(a), 0);
        if (i > 0) Rod(b, last, p, r, paint, at, 8);
        // A ball as thick as the bar at each point rounds the joints and closes both ends. The
        // ball mesh has a diameter of 1, so the scale is 2 * r. With the default 12 steps a half
        // circle is 12 bars of 15 degrees and 13 balls.
        b.Add(Ball(), paint, at * Placement(p, Vector3(0), Vector3(2 * r)));
        last = p;
    }
}

// A wheel whose axle runs along z: a tyre, a rim and a hub.
void Wheel(MeshBuilder& b, Vector3 at, float radius, float width, const glm::mat4& frame,
           Color rim = Silver, bool spokes = false) {
    // Cylinders and tori stand about their y axis; a pitch of 90 lays that axis along z.
    // Everything below is placed through m, so the parts share one axle and `frame` turns the
    // wheel together with its vehicle.
    const glm::mat4 m = frame * Placement(at, {90, 0, 0});
    // The tube's centre is drawn in from the radius by 0.35 of the width, and the tube is 0.45 of
    // the width thick, so the tyre reaches 0.1 of the width beyond `radius`. For a bicycle wheel
    // (0.075, 0.012) that is 0.0708 + 0.0054 = 0.0762, which matters when a wheel should touch the
    // ground.
    b.Add(Torus(radius - width * 0.35f, width * 0.45f, 28, 10), Satin(Dark),
          m * Placement(Vector3(0), Vector3(0), {1, 1.0f, 1}));
    if (spokes) {
        for (int i = 0; i < 8; ++i) {
            // Bars run through the hub from rim to rim, so half a turn is enough: 8 bars at 22.5
            // degrees show as 16 spokes. They end 0.7 of the width inside the radius, which is
            // just within the tyre, whose inner edge lies at 0.8.
            const float a = Pi * i / 8;
            const Vector3 d(std::cos(a) * (radius - width * 0.7f), 0,
                            std::sin(a) * (radius - width * 0.7f));
            Rod(b, -d, d, 0.002f, Metal(rim), m, 4);
        }
        b.Add(Cylinder(radius * 0.12f, width * 0.8f, 12), Metal(rim), m);
    } else {
        // The disc reaches 0.6 of the width inside the radius and so overlaps the tyre's inner
        // edge at 0.8, leaving no ring of daylight between them. The hub below is wider than the
        // disc (0.9 against 0.7 of the width), so that it stands out on both sides.
        b.Add(Cylinder(radius - width * 0.6f, width * 0.7f, 20), Metal(rim), m);
        b.Add(Cylinder(radius * 0.25f, width * 0.9f, 12), Satin(Shade(rim, 0.6f)), m);
    }
}

// A lathe profile of an egg or an elongated body, from the top down.
std::vector<Vector2> EggProfile(float r, float h, float pointed, int n = 18) {
    // t runs from the top (y = h / 2) to the bottom. `pointed` thins the upper half and swells the
    // lower one by the same factor: with 0.8, the radius is multiplied by 0.86 at 45 degrees and
    // by 1.14 at 135. With 0 the body is an even ellipsoid.
    std::vector<Vector2> profile;
    for (int i = 0; i <= n; ++i) {
        const float t = Pi * i / n;
        float radius = r * std::sin(t) * (1 - pointed * 0.25f * std::cos(t));
        // sin(Pi) in floats is not exactly 0. Both ends are put on the axis by hand, so that the
        // turned body closes to a point instead of leaving a tiny hole or crossing the axis.
        if (i == 0 || i == n) radius = 0;
        profile.push_back({radius, h * 0.5f * std::cos(t)});
    }
    return profile;
}

// The three-quarter turn that vehicles and furniture are shown in, and for
// low things a tilt of their top towards the viewer.
glm::mat4 ThreeQuarter(float yaw = -30, float tilt = 0) {
    // Placement pitches before it yaws, as Rod relies on, but here the yaw has to come first: the
    // tilt then tips the product about the viewer's own left-right axis, whatever way it faces.
    // One Placement with both angles would tip it about its own axis instead.
    return Placement(Vector3(0), {-tilt, 0, 0}) * Placement(Vector3(0), {0, yaw, 0});
}
// Flat things (a rug, a map, a record) are shown propped up, their top to the viewer.
glm::mat4 Propped(float degrees = 60) {
    // The minus sign swings the top (+y) towards -z, where the viewer is. 0 leaves a thing lying
    // flat, 90 would stand it up facing straight out; at the default 60 the top's direction is (0,
    // 0.5, -0.87).
    return Placement(Vector3(0), {-degrees, 0, 0});
}

// ---- fashion ------------------------------------------------------------------------------

// One shoe, its toe towards +x, its sole on y = 0.
void Shoe(MeshBuilder& b, const glm::mat4& at, Color c, Color sole, Color accent) {
    // The sole is 0.028 high and centred at 0.014, which keeps its underside on y = 0. The parts
    // that follow are measured from there, and all of them go through `at`, so a caller can set
    // the shoe down anywhere.
    b.Add(shapes::RoundedBox({0.25f, 0.028f, 0.09f}, 0.013f, 2), Satin(sole),
          at * Placement({0, 0.014f, 0}));
    // A low upper: rounded over the toe, rising to a padded collar at the heel.
    b.Add(Ball(), Satin(c), at * Placement({0.045f, 0.03f, 0}, Vector3(0), {0.19f, 0.07f, 0.084f}));
    // The heel block tops out at 0.055 + 0.035 = 0.09. The dark opening below is a flattened ball
    // at exactly that height: its upper half shows as the hole of the shoe while the lower half is
    // buried. Moving the block means moving the opening with it.
    b.Add(shapes::RoundedBox({0.12f, 0.07f, 0.082f}, 0.025f, 3), Satin(c),
          at * Placement({-0.06f, 0.055f, 0}));
    b.Add(Ball(), Matte(Dark),
          at * Placement({-0.07f, 0.09f, 0}, Vector3(0), {0.08f, 0.008f, 0.055f}));
    // A swoosh on the outer side, a heel tab and laces across the top.
    b.Add(shapes::Extrusion(
              {{0.07f, 0.028f}, {0.0f, 0.045f}, {-0.1f, 0.08f}, {-0.08f, 0.06f}, {0.0f, 0.03f}},
              0.004f),
          Satin(accent), at * Placement({0, 0, -0.043f}));
    // Reaches from x = -0.128 to -0.108, past the end of the heel block at -0.12, so the tab
    // stands out behind the heel instead of vanishing inside it.
    b.Add(shapes::RoundedBox({0.02f, 0.05f, 0.04f}, 0.008f, 1), Satin(accent),
          at * Placement({-0.118f, 0.07f, 0}));
    // The laces climb as they go back towards the collar, from (0.045, 0.065) to (-0.005, 0.081),
    // following the slope of the rounded upper.
    for (int i = 0; i < 3; ++i)
        b.Add(Cube(), Matte(White),
              at * Placement({0.045f - i * 0.025f, 0.065f + i * 0.008f, 0}, {0, 0, 20},
                             {0.008f, 0.006f, 0.06f}));
}

void Sneaker(MeshBuilder& b, const Params& p, Color c) {
    const Color sole = p.Rgb("Sole", White), accent = p.Rgb("Stripe", Red);
    // A pair, side by side and turned to show their sides: one shoe alone, seen
    // from the counter, is a box with laces.
    const glm::mat4 turn = ThreeQuarter(-35);
    // The shoes are 0.09 wide and stand 0.11 apart, which leaves a gap of 0.02. The far one is
    // shifted and turned by 8 degrees so that it is not simply hidden behind the near one. `turn`
    // is outermost, so the pair turns as one.
    Shoe(b, turn * Placement({0.02f, -0.05f, -0.055f}), c, sole, accent);
    Shoe(b, turn * Placement({-0.02f, -0.05f, 0.055f}, {0, 8, 0}), c, sole, accent);
}

void Backpack(MeshBuilder& b, const Params& p, Color c) {
    // Falls back to a darker shade of the main colour, so a product that gives a colour and
    // nothing else still gets a pocket that matches and stands apart.
    const Color pocket = p.Rgb("Pocket", Shade(c, 0.75f));
    b.Add(shapes::RoundedBox({0.22f, 0.28f, 0.12f}, 0.05f, 3), Satin(c));
    b.Add(shapes::RoundedBox({0.16f, 0.11f, 0.04f}, 0.025f, 2), Satin(pocket),
          Placement({0, -0.06f, -0.07f}));
    // The pocket's front lies at z = -0.07 - 0.02 = -0.09. This strip is centred just in front of
    // it, partly sunk in, so it shows as a zip without floating. The next strip does the same on
    // the body, whose front is at -0.06.
    b.Add(Cube(), Matte(Dark),
          Placement({0, -0.01f, -0.091f}, Vector3(0), {0.12f, 0.005f, 0.003f}));
    b.Add(Cube(), Matte(Dark), Placement({0, 0.08f, -0.061f}, {0, 0, 0}, {0.16f, 0.005f, 0.003f}));
    Arc(b, {0, 0.14f, 0.01f}, 0.035f, 0.008f, 0, 180, Satin(Shade(c, 0.6f)));
    // The shoulder straps are on the far side, at positive z, half sunk into the back of the pack,
    // which ends at 0.06.
    for (float x : {-0.07f, 0.07f})
        b.Add(shapes::RoundedBox({0.04f, 0.24f, 0.02f}, 0.008f, 1), Satin(Shade(c, 0.6f)),
              Placement({x, 0, 0.065f}));
}

void Glasses(MeshBuilder& b, const Params& p, Color c) {
    const Color lens = p.Rgb("Lens", Color(0.1f, 0.12f, 0.2f));
    const glm::mat4 tilt = Placement(Vector3(0), {25, -20, 0});
    for (float x : {-0.068f, 0.068f}) {
        b.Add(Ball(), Glossy(lens),
              tilt * Placement({x, 0, 0}, Vector3(0), {0.11f, 0.085f, 0.015f}));
        // The scale is applied before the turn. After a pitch of 90 the ring's own z runs
        // vertically, so 0.78 there makes the rim wider than tall: 0.053 across and 0.041 up,
        // close to the lens's half sizes of 0.055 and 0.0425.
        b.Add(Torus(0.053f, 0.006f, 28, 10), Glossy(c),
              tilt * Placement({x, 0, 0}, {90, 0, 0}, {1, 1, 0.78f}));
        // 1.75 * 0.068 = 0.119 is the outer edge of the rim (0.068 + 0.053 = 0.121), where the arm
        // is hinged. It runs back, away from the viewer, with the front end slightly higher.
        Rod(b, {x * 1.75f, 0.012f, 0}, {x * 1.75f, 0.0f, 0.17f}, 0.005f, Glossy(c), tilt);
    }
    // The bridge's ends come out at x = 0.018 * cos(20) = 0.017 on either side, just inside the
    // rims, whose inner edges are at 0.015. A change to the lens spacing has to carry this radius
    // with it.
    Arc(b, {0, -0.005f, 0}, 0.018f, 0.005f, 20, 160, Glossy(c), tilt, 6);
}

void Scarf(MeshBuilder& b, const Params& p, Color c) {
    const Color pattern = p.Rgb("Pattern", White);
    // A long band laid on the counter in a loose S with a fold in the middle,
    // banded across in the pattern's colour, fringed at both ends, tipped up
    // to the viewer. Wound round a stand's neck it read as a hat on a figure.
    const glm::mat4 up = Propped(35);
    constexpr int Pieces = 24;
    // The scarf's middle line for t from 0 to 1: x runs evenly across, z makes one full sine wave
    // for the S, and y is a narrow bump, 0.025 high at t = 0.5, for the fold. The fringe below
    // asks for t = 0 and t = 1, so it stays attached if the curve is changed.
    const auto centre = [](float t) {
        return Vector3(-0.13f + 0.26f * t, 0.025f * std::exp(-40 * (t - 0.5f) * (t - 0.5f)),
                       0.04f * std::sin(2 * Pi * t));
    };
    for (int i = 0; i < Pieces; ++i) {
        const float t0 = float(i) / Pieces, t1 = float(i + 1) / Pieces;
        const Vector3 a = centre(t0), e = centre(t1), d = e - a;
        // Turns a box's x axis onto the piece's direction. A positive yaw swings +x towards -z,
        // hence -d.z; the pitch, passed as the roll about z, then accounts for the climb over the
        // fold.
        const float yaw = glm::degrees(std::atan2(-d.z, d.x));
        const float pitch = glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
        // Picks pieces 2, 8, 14 and 20 of the 24: four bands across, the same distance from either
        // end to within a piece. The boxes are made 1.3 times as long as their step so that they
        // overlap and no gaps open on the outside of the bends.
        const bool band = i % 6 == 2;
        b.Add(Cube(), Satin(band ? pattern : c),
              up * Placement((a + e) * 0.5f, {0, yaw, pitch},
                             {glm::length(d) * 1.3f, 0.008f, 0.085f}));
        // A line of the pattern along each edge.
        for (float z : {-0.034f, 0.034f})
            b.Add(
                Cube(), Satin(pattern),
                up * Placement((a + e) * 0.5f, {0, yaw, pitch}) *
                    Placement({0, 0.001f, z}, Vector3(0), {glm::length(d) * 1.3f, 0.008f, 0.006f}));
    }
    for (float t : {0.0f, 1.0f}) {
        const Vector3 end = centre(t);
        // Points the fringe outwards at either end. Tassels are 0.024 long and shifted by half of
        // that, so they start at the scarf's edge; six of them, 0.014 apart, span z from -0.035 to
        // 0.035.
        const float side = t == 0 ? -1 : 1;
        for (int k = 0; k < 6; ++k)
            b.Add(Cube(), Matte(Shade(c, 0.9f)),
                  up * Placement(end + Vector3(side * 0.012f, 0, -0.035f + k * 0.014f), Vector3(0),
                                 {0.024f, 0.004f, 0.005f}));
    }
}

void Coat(MeshBuilder& b, const Params& p, Color c) {
    const Color lining = p.Rgb("Lining", Shade(c, 0.6f));
    // On a hanger: the body widening to the hem, sleeves hanging, a collar of fur.
    b.Add(
        shapes::Extrusion({{-0.07f, 0.1f}, {0.07f, 0.1f}, {0.1f, -0.15f}, {-0.1f, -0.15f}}, 0.07f),
        Matte(c));
    // s mirrors a side, and the roll takes the same sign, so that both sleeves swing outwards at
    // the bottom. The sleeve's lower end lands near x = 0.117, y = -0.108, and the fur cuff is
    // placed round that point.
    for (float s : {-1.0f, 1.0f}) {
        b.Add(shapes::RoundedBox({0.045f, 0.2f, 0.05f}, 0.02f, 2), Matte(Shade(c, 0.92f)),
              Placement({s * 0.1f, -0.01f, 0}, {0, 0, s * 10}));
        b.Add(Ball(), Matte(Shade(c, 1.15f)),
              Placement({s * 0.11f, -0.115f, 0}, Vector3(0), {0.06f, 0.04f, 0.06f}));
    }
    b.Add(Torus(0.05f, 0.02f, 20, 10), Matte(Shade(c, 1.2f)),
          Placement({0, 0.1f, 0}, {-15, 0, 0}, {1.1f, 1, 0.8f}));
    // A thin upright strip for the opening, laid at the coat's front face (z = -0.035) and
    // standing out by about 0.002. The buttons sit beside it, a little further forward.
    b.Add(Cube(), Matte(lining),
          Placement({0, -0.03f, -0.036f}, Vector3(0), {0.006f, 0.25f, 0.002f}));
    for (int i = 0; i < 3; ++i)
        b.Add(Ball(), Glossy(Gold),
              Placement({0.015f, 0.05f - i * 0.06f, -0.038f}, Vector3(0), Vector3(0.014f)));
    // The hook starts at its lowest point (-90 degrees, y = 0.13), where the two sloping bars of
    // the hanger meet at 0.128, and stops at 200 degrees, which leaves it open on the left.
    Arc(b, {0, 0.145f, 0}, 0.015f, 0.003f, -90, 200, Metal(Silver), glm::mat4(1), 8);
    Rod(b, {-0.09f, 0.1f, 0}, {0, 0.128f, 0}, 0.004f, Metal(Silver));
    Rod(b, {0.09f, 0.1f, 0}, {0, 0.128f, 0}, 0.004f, Metal(Silver));
}

void Ring(MeshBuilder& b, const Params& p, Color c) {
    const Color gem = p.Rgb("Gem", Color(0.85f, 0.95f, 1.0f));
    // Stands on its band, the stone on top.
    b.Add(Torus(0.09f, 0.016f, 40, 12), Metal(c), Placement({0, -0.03f, 0}, {90, -25, 0}));
    // The band's centre is at -0.03 and its radius 0.09, so its top is at 0.06. The setting spans
    // 0.06 to 0.08, and the stone, whose point reaches down to 0.07, is sunk into it. These
    // heights depend on each other.
    b.Add(Cylinder(0.03f, 0.02f, 12), Metal(c), Placement({0, 0.07f, 0}));
    b.Add(shapes::Lathe({{0, 0.03f}, {0.025f, 0.03f}, {0.04f, 0.012f}, {0, -0.03f}}, 8, 10),
          {gem, 1.0f}, Placement({0, 0.1f, 0}, {0, 22, 0}));
}

void Necklace(MeshBuilder& b, const Params& p, Color c) {
    const glm::mat4 up = Propped(55);
    const Color clasp = p.Rgb("Clasp", Gold);
    // Pearls in a loop lying open, on a small velvet stand.
    b.Add(shapes::RoundedBox({0.3f, 0.02f, 0.22f}, 0.01f, 2),
          Matte(p.Rgb("Cushion", Color(0.2f, 0.1f, 0.3f))), up * Placement({0, -0.03f, 0}));
    // The pearls follow an ellipse of 0.12 by 0.085, starting at the front. The loop stops at n -
    // 1, because t = 2 Pi would put a second pearl on top of the first.
    const int n = 26;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * Pi * i / n;
        const float size = 0.022f + 0.01f * (1 - std::abs(std::cos(t * 0.5f)));
        b.Add(Ball(), Glossy(c),
              up * Placement({0.12f * std::sin(t), 0.0f, -0.085f * std::cos(t)}, Vector3(0),
                             Vector3(size)));
    }
    // A larger pearl just outside the front of the loop, as the pendant. The clasp goes to the
    // opposite end, z = 0.085.
    b.Add(Ball(), Glossy(c), up * Placement({0, 0.005f, -0.105f}, Vector3(0), Vector3(0.04f)));
    b.Add(shapes::RoundedBox({0.02f, 0.012f, 0.012f}, 0.004f, 1), Metal(clasp),
          up * Placement({0, 0.0f, 0.085f}));
}

// A cut stone. Sides: the outline's corners (8 an emerald cut, many an oval);
// Star: a five-pointed star; Length stretches it.
void Gem(MeshBuilder& b, const Params& p, Color c) {
    // The number is cut to a whole one and held to 3 at least, since fewer corners enclose no
    // area, and to 48 at most, which bounds the facets made. A star ignores it and takes ten
    // corners.
    const int sides = std::clamp(int(p.Number("Sides", 8)), 3, 48);
    const float length = p.Number("Length", 1.3f);
    const bool star = p.Flag("Star", false);
    const bool cabochon = p.Flag("Cabochon", false);
    // A negative pitch tips the flat top of the stone to the viewer. The faceted stone is placed
    // through this; the cabochon below has a stance of its own and leaves before `stand` is used.
    const glm::mat4 stand = Placement(Vector3(0), {-p.Number("Tilt", 45), 15, 0});
    if (cabochon) {
        // A polished dome with a play of colour over it.
        MeshData dome = Painted(engine::ProceduralMesh::Sphere(32, 20), [&](const Vector3& v) {
            // The product of sine and cosine lies between -1 and 1, so f lies between 0 and 1, and
            // at most 0.6 of the warm tint is mixed in. The tint's 1.4 is meant to go above 1: it
            // multiplies the stone's own colour and brightens it there.
            const float f = 0.5f + 0.5f * std::sin(v.x * 30 + v.y * 20) * std::cos(v.z * 25);
            return WithGloss(Mix(Color::White(), Color(1.4f, 1.1f, 0.6f), f * 0.6f), 1.0f);
        });
        // Stood up in its setting, the polished face turned up to the viewer (lying
        // flat, an orange dome in a gold rim reads as a pie).
        const glm::mat4 up = Placement(Vector3(0), {35, 0, 0});
        // 0.25 tall, so the rim has to reach 0.125 up: the torus below has a radius of 0.1, and
        // its z, vertical after the pitch of 90, is stretched by 1.25.
        b.Add(dome, {c, 1.0f}, up * Placement(Vector3(0), Vector3(0), {0.2f, 0.25f, 0.1f}));
        b.Add(Torus(0.1f, 0.011f, 36, 8), Metal(Gold),
              up * Placement(Vector3(0), {90, 0, 0}, {1, 1, 1.25f}));
        return;
    }
    std::vector<Vector2> outer, table;
    const int corners = star ? 10 : sides;
    for (int i = 0; i < corners; ++i) {
        // Half a step of offset puts the middle of a side, not a corner, on the axes when there
        // are eight corners, which is how an emerald cut lies.
        const float t = 2 * Pi * (i + 0.5f) / corners + Pi / 2;
        // A star's corners alternate between the full radius and 0.45 of it, 0.12 and 0.054.
        // Length stretches x only for the other cuts, so a star keeps its proportions.
        const float k = star ? (i % 2 ? 0.45f : 1.0f) : 1.0f;
        outer.push_back({0.12f * k * std::cos(t) * (star ? 1 : length), 0.12f * k * std::sin(t)});
    }
    // The table is the outline at 0.65 of its size, with the same corners in the same order.
    // `facets` pairs corner i of one with corner i of the other, so both must stay equally long.
    for (const Vector2& v : outer)
        table.push_back(v * 0.65f);
    // Crown (table to girdle) and pavilion (girdle to a point), in facets.
    auto facets = [&](const std::vector<Vector2>& from, float y0, const std::vector<Vector2>& to,
                      float y1, bool apex) {
        // Builds a face of its own for each side of the outline, with four vertices sharing one
        // normal. Neighbours share no vertices, so the shading breaks sharply at the edges, as on
        // a cut stone.
        for (size_t i = 0; i < from.size(); ++i) {
            const size_t k = (i + 1) % from.size();
            MeshData face;
            const Vector3 a(from[i].x, y0, from[i].y), bb(from[k].x, y0, from[k].y);
            // With `apex` the last two corners are both the point on the axis, and the second
            // triangle of the face has no area. `to` is not read then, which is why the pavilion
            // can pass an empty list.
            const Vector3 cc = apex ? Vector3(0, y1, 0) : Vector3(to[k].x, y1, to[k].y);
            const Vector3 d = apex ? Vector3(0, y1, 0) : Vector3(to[i].x, y1, to[i].y);
            const Vector3 n = glm::normalize(glm::cross(bb - a, d - a));
            // A direction from the stone's axis out through the middle of the face. The normal is
            // flipped if it points against it, so the result does not depend on which way round
            // the outline was listed.
            const Vector3 out = (a + bb) * 0.5f - Vector3(0, (y0 + y1) * 0.5f, 0);
            const Vector3 nn = glm::dot(n, out) < 0 ? -n : n;
            face.positions = {a, bb, cc, d};
            face.normals = {nn, nn, nn, nn};
            face.uvs = {Vector2(0), Vector2(0), Vector2(0), Vector2(0)};
            // The winding is chosen to agree with the corrected normal. Without it the crown and
            // the pavilion, which slope in opposite directions, would come out wound in opposite
            // ways.
            if (glm::dot(glm::cross(bb - a, cc - a), nn) >= 0)
                face.indices = {0, 1, 2, 0, 2, 3};
            else
                face.indices = {0, 2, 1, 0, 3, 2};
            b.Add(face, {c, 1.0f}, stand);
        }
    };
    facets(outer, 0.0f, table, 0.035f, false);
    facets(outer, 0.0f, {}, -0.09f, true);
    // The table: a flat top.
    std::vector<Vector2> flat = table;
    // An extrusion lies in the xy plane; the pitch of 90 carries its y onto +z, the axis `facets`
    // used for the outline's second coordinate, so the corners meet those of the crown. The height
    // of 0.035 is the crown's upper edge.
    b.Add(shapes::Extrusion(flat, 0.002f), {Mix(Shade(c, 1.15f), White, 0.2f), 1.0f},
          stand * Placement({0, 0.035f, 0}, {90, 0, 0}));
}

void Pearl(MeshBuilder& b, const Params& p, Color c) {
    const Color shell = p.Rgb("Shell", Color(0.85f, 0.78f, 0.72f));
    // An open oyster shell, ribbed, with the pearl in its lower half.
    auto half = [&] {
        // A full sphere with ribs round its y axis: the cosine of 14 times the angle darkens it to
        // 0.7 in 14 grooves. It is the placement that flattens it to a shell, 0.05 or 0.04 high.
        MeshData s = Painted(engine::ProceduralMesh::Sphere(28, 14), [&](const Vector3& v) {
            const float rib = 0.85f + 0.15f * std::cos(std::atan2(v.x, v.z) * 14);
            return WithGloss(Color(rib, rib, rib), 0.4f);
        });
        return s;
    };
    b.Add(half(), Satin(shell), Placement({0, -0.05f, 0}, Vector3(0), {0.3f, 0.05f, 0.24f}));
    // The upper shell is set back and tipped by 55 degrees, which raises its far edge, so that it
    // stands open behind the pearl with its broad side to the viewer.
    b.Add(half(), Satin(Shade(shell, 0.9f)),
          Placement({0, 0.04f, 0.08f}, {-55, 0, 0}, {0.3f, 0.04f, 0.22f}));
    // The pearl's underside is at -0.06 and the top of the lower shell at -0.025, so it rests in
    // the shell instead of balancing on it.
    b.Add(Ball(), {c, 1.0f}, Placement({0, -0.0f, -0.02f}, Vector3(0), Vector3(0.12f)));
}

// ---- home ---------------------------------------------------------------------------------

void Kettle(MeshBuilder& b, const Params& p, Color c) {
    const Color handle = p.Rgb("Handle", Dark);
    // Turned profiles run from the axis at the top to the axis at the bottom, so that the body is
    // closed. The lid below is a profile of its own whose base, at 0, is moved up to the body's
    // top at 0.06.
    b.Add(shapes::Lathe({{0, 0.06f},
                         {0.035f, 0.06f},
                         {0.075f, 0.045f},
                         {0.115f, -0.02f},
                         {0.12f, -0.07f},
                         {0.11f, -0.085f},
                         {0, -0.085f}},
                        32, 40),
          Glossy(c));
    b.Add(shapes::Lathe({{0, 0.02f}, {0.01f, 0.02f}, {0.012f, 0.005f}, {0.04f, 0}, {0, 0}}, 20, 40),
          Glossy(Shade(c, 0.85f)), Placement({0, 0.06f, 0}));
    b.Add(Ball(), Satin(handle), Placement({0, 0.09f, 0}, Vector3(0), Vector3(0.025f)));
    // The handle arching over the lid, and the spout forward and up.
    Arc(b, {0, 0.05f, 0}, 0.08f, 0.011f, 15, 165, Satin(handle));
    // The spout begins at x = -0.09, well inside the body, which is about 0.116 wide at that
    // height. Starting it on the surface would leave a gap where the flat end of the bar meets the
    // curve.
    Rod(b, {-0.09f, -0.03f, 0}, {-0.16f, 0.04f, 0}, 0.018f, Glossy(c));
    b.Add(Cone(0.022f, 0.03f, 16), Glossy(c), Placement({-0.165f, 0.05f, 0}, {0, 0, 45}));
}

void Blender(MeshBuilder& b, const Params& p, Color c) {
    const Color drink = p.Rgb("Drink", Color(0.95f, 0.45f, 0.6f));
    b.Add(shapes::RoundedBox({0.14f, 0.09f, 0.14f}, 0.025f, 3), Glossy(c),
          Placement({0, -0.115f, 0}));
    b.Add(Cylinder(0.015f, 0.01f, 16), Satin(Silver), Placement({0, -0.115f, -0.072f}, {90, 0, 0}));
    // The jar: pale glass, full to halfway with a smoothie.
    MeshData jar = Painted(
        shapes::Lathe({{0.06f, 0.13f}, {0.062f, 0.13f}, {0.05f, -0.06f}, {0.0f, -0.06f}}, 24, 40),
        [&](const Vector3& v) {
            // The height tested is the jar's own, before it is placed: it runs from -0.06 to 0.13,
            // so 0.03 is about the middle. The jar's paint is white, so the drink and the pale
            // glass keep the colours given here.
            return v.y < 0.03f ? WithGloss(drink, 0.5f)
                               : WithGloss(Mix(Sky, Color::White(), 0.4f), 1.0f);
        });
    b.Add(jar, Satin(Color::White()), Placement({0, -0.01f, 0}));
    b.Add(Cylinder(0.064f, 0.02f, 24), Satin(Dark), Placement({0, 0.125f, 0}));
    // From -80 to 80 degrees the arc bulges to +x, so the handle stands out at the right with both
    // ends turned back to the jar.
    Arc(b, {0.07f, 0.04f, 0}, 0.04f, 0.01f, -80, 80, Satin(Dark), Placement(Vector3(0), {0, 0, 0}),
        8);
}

void Microwave(MeshBuilder& b, const Params& p, Color c) {
    const Color door = p.Rgb("Window", Glass);
    const glm::mat4 turn = ThreeQuarter(15);
    b.Add(shapes::RoundedBox({0.32f, 0.19f, 0.21f}, 0.015f, 2), Satin(c), turn);
    // The front is laid out from left to right: the window from x = -0.14 to 0.06, the handle at
    // 0.075, then the display and two knobs at 0.12. All of it is set at or just before the case's
    // front face, z = -0.105.
    b.Add(shapes::RoundedBox({0.2f, 0.14f, 0.01f}, 0.01f, 2), Glossy(door),
          turn * Placement({-0.04f, 0, -0.105f}));
    b.Add(Cube(), Satin(Shade(c, 0.7f)),
          turn * Placement({0.075f, 0, -0.108f}, Vector3(0), {0.012f, 0.13f, 0.01f}));
    b.Add(Cube(), Glossy(Color(0.3f, 1.0f, 0.5f)),
          turn * Placement({0.12f, 0.055f, -0.107f}, Vector3(0), {0.05f, 0.022f, 0.004f}));
    for (int i = 0; i < 2; ++i)
        b.Add(Cylinder(0.013f, 0.01f, 14), Satin(Dark),
              turn * Placement({0.12f, 0.005f - i * 0.045f, -0.108f}, {90, 0, 0}));
}

void Television(MeshBuilder& b, const Params& p, Color c) {
    const Color screen = p.Rgb("Screen", Color(0.25f, 0.55f, 0.9f));
    b.Add(shapes::RoundedBox({0.33f, 0.2f, 0.018f}, 0.006f, 2), Glossy(c),
          Placement({0, 0.02f, 0}));
    // A picture on the screen: sky, a sun and hills.
    MeshData picture = Painted(Canvas(), [&](const Vector3& v) {
        // The canvas runs from -0.5 to 0.5 in x and z, and the first test that holds decides the
        // colour, so the sun is asked for before the hills and the sky is what remains. Sizes are
        // in canvas units; the placement stretches them to the screen.
        if (glm::length(Vector2(v.x - 0.25f, v.z - 0.2f)) < 0.12f)
            return WithGloss(Color(1, 0.95f, 0.5f), 0.8f);
        if (v.z < -0.15f + 0.15f * std::sin(v.x * 6))
            return WithGloss(Color(0.3f, 0.75f, 0.35f), 0.8f);
        return WithGloss(screen, 0.8f);
    });
    // A pitch of -90 stands the canvas up: its z becomes up and its face turns to -z. It lies
    // 0.0005 in front of the panel, whose face is at -0.009; in the same plane the two would
    // flicker.
    b.Add(picture, Glossy(Color::White()),
          Placement({0, 0.02f, -0.0095f}, {-90, 0, 0}, {0.31f, 1, 0.18f}));
    b.Add(Cube(), Satin(c), Placement({0, -0.1f, 0}, Vector3(0), {0.03f, 0.05f, 0.02f}));
    b.Add(shapes::RoundedBox({0.16f, 0.012f, 0.08f}, 0.005f, 1), Glossy(c),
          Placement({0, -0.125f, 0}));
}

// Armchair: Back sets how tall the back stands (a throne's is tall), Trim the
// colour of its frame and feet.
void Armchair(MeshBuilder& b, const Params& p, Color c) {
    // The backrest is centred at -0.07 + back / 2, so its foot stays at -0.07 whatever the height.
    // The default 0.16 gives a centre of 0.01 and a top of 0.09; a throne's cushion, jewels and
    // spike are placed from the same value and rise with it.
    const float back = p.Number("Back", 0.16f);
    const Color trim = p.Rgb("Trim", Wood);
    const bool throne = p.Flag("Throne", false);
    const glm::mat4 turn = ThreeQuarter(-25);
    // On a throne the roles change: the main colour becomes the metal of the frame and the cloth
    // comes from Cushion. On an armchair the main colour is the cloth, and Trim colours the feet.
    const Paint cloth = throne ? Satin(p.Rgb("Cushion", Color(0.65f, 0.08f, 0.12f))) : Satin(c);
    const Paint frame = throne ? Metal(c) : Satin(trim);
    b.Add(shapes::RoundedBox({0.24f, 0.06f, 0.2f}, 0.02f, 2), cloth,
          turn * Placement({0, -0.05f, 0}));
    b.Add(shapes::RoundedBox({0.26f, 0.05f, 0.22f}, 0.012f, 2),
          throne ? frame : Satin(Shade(c, 0.85f)), turn * Placement({0, -0.095f, 0}));
    b.Add(shapes::RoundedBox({0.26f, back, 0.05f}, 0.02f, 2), throne ? frame : cloth,
          turn * Placement({0, -0.07f + back * 0.5f, 0.095f}));
    if (throne) {
        // Cloth over the metal back: the back's front face is at 0.07 and this panel reaches to
        // 0.063, so it stands out a little and leaves the frame showing round it.
        b.Add(shapes::RoundedBox({0.2f, back * 0.8f, 0.01f}, 0.02f, 2), cloth,
              turn * Placement({0, -0.06f + back * 0.5f, 0.068f}));
        for (float x : {-0.1f, 0.0f, 0.1f})
            b.Add(Ball(), Glossy(x == 0 ? Red : Color(0.2f, 0.4f, 0.95f)),
                  turn * Placement({x, -0.04f + back - (x == 0 ? 0 : 0.02f), 0.065f}, Vector3(0),
                                   Vector3(0.025f)));
        b.Add(Cone(0.025f, 0.05f, 8), frame, turn * Placement({0, -0.04f + back + 0.05f, 0.095f}));
    }
    for (float s : {-1.0f, 1.0f}) {
        b.Add(shapes::RoundedBox({0.05f, 0.1f, 0.22f}, 0.022f, 2), throne ? frame : cloth,
              turn * Placement({s * 0.13f, -0.04f, 0}));
        // Two feet for either side, four in all, since this runs inside the loop over the sides.
        for (float z : {-0.09f, 0.09f})
            b.Add(Cylinder(0.012f, 0.04f, 10), frame, turn * Placement({s * 0.12f, -0.135f, z}));
    }
}

void Rug(MeshBuilder& b, const Params& p, Color c) {
    // Tipped only a little: propped upright, a rug is a board (a box from the counter).
    const glm::mat4 up = Propped(30);
    const Color border = p.Rgb("Border", Color(0.92f, 0.8f, 0.45f));
    const Color middle = p.Rgb("Middle", Color(0.6f, 0.08f, 0.1f));
    const Color field = Shade(c, 0.7f);
    // Half unrolled: a patterned flat part with a fringe at the front and the roll
    // at the back. The pattern is laid on in layers (a vertex-painted box has too
    // few vertices to carry it): border, a dark line, the field, a diamond medallion.
    const glm::mat4 flat = up * Placement({0, -0.03f, -0.03f});
    // The layers share one centre, and each is smaller than the one before and 0.001 thicker, so
    // it shows 0.0005 above it on both faces. The diamonds go on with 0.011 and 0.012. A new layer
    // needs a thickness of its own, or it would flicker against its neighbour.
    const struct {
        Vector3 size;
        Color colour;
    } layers[] = {{{0.28f, 0.008f, 0.2f}, border},
                  {{0.25f, 0.009f, 0.17f}, middle},
                  {{0.235f, 0.01f, 0.155f}, field}};
    for (const auto& layer : layers)
        b.Add(Cube(), Matte(layer.colour), flat * Placement(Vector3(0), Vector3(0), layer.size));
    b.Add(Cube(), Matte(middle), flat * Placement(Vector3(0), {0, 45, 0}, {0.09f, 0.011f, 0.09f}));
    b.Add(Cube(), Matte(border), flat * Placement(Vector3(0), {0, 45, 0}, {0.05f, 0.012f, 0.05f}));
    for (float x : {-0.085f, 0.085f})
        b.Add(Cube(), Matte(border),
              flat * Placement({x, 0, 0}, {0, 45, 0}, {0.03f, 0.011f, 0.03f}));
    // The roll of 90 degrees lays the cylinder across, along x. The one in the field's colour is
    // 0.001 thicker and 0.2 long against 0.28, so the border's colour shows as a 0.04 band at
    // either end.
    const glm::mat4 roll = up * Placement({0, 0.0f, 0.1f}, {0, 0, 90});
    b.Add(Cylinder(0.035f, 0.28f, 24), Matte(border), roll);
    b.Add(Cylinder(0.036f, 0.2f, 24), Matte(field), roll);
    // Fourteen strands 0.02 apart run from x = -0.13 to 0.13. They start just under the rug's
    // front edge, which is at z = -0.13, and stick out beyond it.
    for (int i = 0; i < 14; ++i)
        b.Add(Cube(), Matte(Mix(border, White, 0.5f)),
              up * Placement({-0.13f + i * 0.02f, -0.03f, -0.14f}, Vector3(0),
                             {0.005f, 0.004f, 0.03f}));
}

void Piano(MeshBuilder& b, const Params& p, Color c) {
    const Color keys = p.Rgb("Keys", White);
    const glm::mat4 turn = ThreeQuarter(-30);
    // A grand piano: the curved case seen from above, its lid propped open.
    std::vector<Vector2> outline{{-0.14f, -0.1f}, {0.14f, -0.1f}, {0.14f, 0.0f}};
    // A quarter of an ellipse for the bent side, from (0.14, 0) to (0.02, 0.16), after which the
    // outline runs to the tail at the left. The outline's y turns into depth when the case is laid
    // down, so -0.1 is the side of the keyboard.
    for (int i = 0; i <= 10; ++i) {
        const float t = Pi * 0.5f * float(i) / 10;
        outline.push_back({0.02f + 0.12f * std::cos(t), 0.0f + 0.16f * std::sin(t)});
    }
    outline.push_back({-0.14f, 0.2f});
    b.Add(shapes::Extrusion(outline, 0.07f), Glossy(c),
          turn * Placement({0, 0.0f, 0.0f}, {90, 0, 0}));
    // The lid turns about the case's left edge: this moves the origin there and rolls by 30
    // degrees, and the shift in the next placement takes the outline back by the same amount. If
    // one offset changes, the other must too, or the hinge leaves the edge.
    const glm::mat4 lid = turn * Placement({-0.14f, 0.036f, 0.05f}, {0, 0, 30});
    b.Add(shapes::Extrusion(outline, 0.006f), Glossy(Shade(c, 1.1f)),
          lid * Placement({0.14f, 0.003f, -0.05f}, {90, 0, 0}));
    // The prop stands at x = 0, 0.14 from the hinge, where the raised lid is at 0.036 + 0.14 *
    // tan(30) = 0.117; its top at 0.12 just meets it.
    Rod(b, {0.0f, 0.035f, 0.02f}, {0.0f, 0.12f, 0.02f}, 0.003f, Satin(Dark), turn);
    // The keyboard at the front, black keys over white.
    b.Add(Cube(), Satin(keys),
          turn * Placement({0, 0.02f, -0.12f}, Vector3(0), {0.26f, 0.012f, 0.04f}));
    // Two octaves of seven places, with places 2 and 6 left out. That leaves black keys at 0, 1,
    // 3, 4, 5 and 7, 8, 10, 11, 12: the groups of two and three of a real keyboard.
    for (int i = 0; i < 14; ++i)
        if (i % 7 != 2 && i % 7 != 6)
            b.Add(Cube(), Glossy(Dark),
                  turn * Placement({-0.12f + i * 0.0185f, 0.03f, -0.11f}, Vector3(0),
                                   {0.009f, 0.01f, 0.022f}));
    b.Add(Cube(), Glossy(c),
          turn * Placement({0, 0.04f, -0.1f}, Vector3(0), {0.28f, 0.03f, 0.008f}));
    for (Vector3 leg : {Vector3(-0.12f, -0.07f, -0.09f), Vector3(0.12f, -0.07f, -0.09f),
                        Vector3(-0.1f, -0.07f, 0.17f)})
        b.Add(Cylinder(0.012f, 0.1f, 10), Glossy(c), turn * Placement(leg));
}

void Turntable(MeshBuilder& b, const Params& p, Color c) {
    const glm::mat4 up = Propped(40);
    const Color record = p.Rgb("Record", Dark), label = p.Rgb("Label", Red);
    b.Add(shapes::RoundedBox({0.32f, 0.05f, 0.26f}, 0.012f, 2), Satin(c),
          up * Placement({0, -0.02f, 0}));
    MeshData disc = Painted(Cylinder(0.105f, 0.006f, 40), [&](const Vector3& v) {
        const float r = glm::length(Vector2(v.x, v.z));
        if (r < 0.035f) return WithGloss(label, 0.4f);
        // Grooves as rings 0.005 wide, alternately full and dimmed: at r = 0.062, 12.4 leaves 0.4
        // and stays full; at 0.068, 13.6 leaves 1.6 and is dimmed. The values are factors on the
        // record's colour, not colours of their own.
        return WithGloss(std::fmod(r * 200, 2.0f) < 1 ? Color::White() : Color(0.7f, 0.7f, 0.75f),
                         0.9f);
    });
    b.Add(disc, Glossy(record), up * Placement({-0.03f, 0.01f, 0}));
    b.Add(Cylinder(0.004f, 0.02f, 8), Metal(Silver), up * Placement({-0.03f, 0.015f, 0}));
    // The tone arm from its pivot at the back right onto the record.
    b.Add(Cylinder(0.014f, 0.02f, 12), Metal(Silver), up * Placement({0.12f, 0.015f, 0.08f}));
    Rod(b, {0.12f, 0.03f, 0.08f}, {0.03f, 0.02f, -0.05f}, 0.004f, Metal(Silver), up);
    b.Add(Cube(), Satin(Dark),
          up * Placement({0.03f, 0.018f, -0.055f}, {0, 35, 0}, {0.012f, 0.01f, 0.025f}));
    b.Add(Cylinder(0.01f, 0.008f, 12), Metal(Silver), up * Placement({0.12f, 0.008f, -0.1f}));
}

// A round alarm clock on feet with two bells; Tall makes it a longcase clock.
void Clock(MeshBuilder& b, const Params& p, Color c) {
    const Color face = p.Rgb("Face", White);
    const bool tall = p.Flag("Tall", false);
    // Draws a face with its marks and hands in sizes relative to r, so that both kinds of clock
    // can share it: 0.085 for the alarm clock, 0.045 for the longcase.
    auto dial = [&](Vector3 at, float r) {
        b.Add(Cylinder(r, 0.01f, 40), Satin(face), Placement(at, {90, 0, 0}));
        for (int i = 0; i < 12; ++i) {
            // Twelve marks, 30 degrees apart. Each is rolled by its own angle, so that its long
            // side points at the centre.
            const float a = 2 * Pi * i / 12;
            b.Add(Cube(), Matte(Dark),
                  Placement(at + Vector3(r * 0.82f * std::cos(a), r * 0.82f * std::sin(a), -0.006f),
                            {0, 0, glm::degrees(a)}, {r * 0.16f, r * 0.05f, 0.002f}));
        }
        // Marks and hands are stacked towards the viewer: the face ends at -0.005, the marks are
        // at -0.006, the short hand at -0.007 and the long one at -0.008. The lengths come to
        // about 0.54 and 0.72 of r.
        Rod(b, at + Vector3(0, 0, -0.007f), at + Vector3(r * 0.45f, r * 0.3f, -0.007f), 0.003f,
            Matte(Dark));
        Rod(b, at + Vector3(0, 0, -0.008f), at + Vector3(-r * 0.15f, r * 0.7f, -0.008f), 0.0025f,
            Matte(Dark));
    };
    if (tall) {
        b.Add(shapes::RoundedBox({0.11f, 0.3f, 0.07f}, 0.008f, 1), Glossy(c),
              Placement({0, -0.02f, 0}));
        b.Add(shapes::RoundedBox({0.14f, 0.03f, 0.09f}, 0.008f, 1), Glossy(Shade(c, 0.8f)),
              Placement({0, -0.17f, 0}));
        b.Add(
            shapes::Extrusion({{-0.075f, 0}, {0.075f, 0}, {0.05f, 0.03f}, {-0.05f, 0.03f}}, 0.08f),
            Glossy(Shade(c, 0.8f)), Placement({0, 0.13f, 0}));
        // A gold disc slightly larger than the dial, 0.052 against 0.045, and set behind it, so
        // that it shows as a rim.
        b.Add(Cylinder(0.052f, 0.012f, 32), Metal(Gold),
              Placement({0, 0.075f, -0.032f}, {90, 0, 0}));
        dial({0, 0.075f, -0.04f}, 0.045f);
        // The pendulum behind its glass door.
        b.Add(Cube(), Glossy(Glass),
              Placement({0, -0.05f, -0.036f}, Vector3(0), {0.07f, 0.15f, 0.002f}));
        Rod(b, {0, 0.02f, -0.038f}, {0.01f, -0.08f, -0.038f}, 0.003f, Metal(Gold));
        b.Add(Cylinder(0.02f, 0.006f, 20), Metal(Gold),
              Placement({0.01f, -0.09f, -0.039f}, {90, 0, 0}));
        // The longcase clock is complete here; what follows belongs to the alarm clock alone.
        return;
    }
    b.Add(Cylinder(0.1f, 0.06f, 40), Glossy(c), Placement({0, 0, 0}, {90, 0, 0}));
    b.Add(Torus(0.1f, 0.008f, 40, 10), Metal(Silver), Placement({0, 0, -0.03f}, {90, 0, 0}));
    dial({0, 0, -0.031f}, 0.085f);
    for (float s : {-1.0f, 1.0f}) {
        // The bells lean outwards, with the roll against the sign of the side, and the feet below
        // spread outwards with the sign: a roll moves the top and the bottom of a part in opposite
        // directions.
        b.Add(shapes::Lathe({{0, 0.03f}, {0.02f, 0.028f}, {0.04f, 0.0f}, {0.0f, 0.0f}}, 20, 40),
              Metal(c), Placement({s * 0.07f, 0.1f, 0}, {0, 0, -s * 30}));
        b.Add(Cylinder(0.008f, 0.05f, 8), Metal(Silver),
              Placement({s * 0.06f, -0.1f, 0}, {0, 0, s * 25}));
    }
    Arc(b, {0, 0.1f, 0}, 0.03f, 0.005f, 0, 180, Metal(Silver), glm::mat4(1), 6);
}

void Chandelier(MeshBuilder& b, const Params& p, Color c) {
    const Color metal = p.Rgb("Metal", Gold);
    // Arms round a central stem, each with a candle and a glowing flame; drops of crystal.
    b.Add(Cylinder(0.006f, 0.08f, 8), Metal(metal), Placement({0, 0.12f, 0}));
    b.Add(shapes::Lathe({{0, 0.08f},
                         {0.02f, 0.06f},
                         {0.035f, 0.0f},
                         {0.05f, -0.04f},
                         {0.02f, -0.07f},
                         {0, -0.08f}},
                        20, 40),
          Metal(metal));
    for (int i = 0; i < 6; ++i) {
        // An arm is drawn once, in the plane of x and y on the +x side, and turned about the stem
        // in steps of 60 degrees.
        const glm::mat4 around = Placement(Vector3(0), {0, i * 60.0f, 0});
        // The lower half of a circle: it leaves the stem at x = 0.075 - 0.06 = 0.015 and comes up
        // at 0.135. The cup, the candle and the flame stand at that 0.135, so they move with the
        // arc's centre and radius.
        Arc(b, {0.075f, -0.02f, 0}, 0.06f, 0.005f, 180, 360, Metal(metal), around, 6);
        b.Add(Cylinder(0.018f, 0.01f, 12), Metal(metal), around * Placement({0.135f, -0.02f, 0}));
        b.Add(Cylinder(0.008f, 0.04f, 10), Satin(White), around * Placement({0.135f, 0.005f, 0}));
        b.Add(Ball(), {Color(1, 0.85f, 0.4f), 0.9f},
              around * Placement({0.135f, 0.035f, 0}, Vector3(0), {0.014f, 0.025f, 0.014f}));
        b.Add(Ball(), {c, 1.0f},
              around * Placement({0.09f, -0.1f, 0}, Vector3(0), {0.016f, 0.028f, 0.016f}));
    }
    b.Add(Ball(), {c, 1.0f}, Placement({0, -0.11f, 0}, Vector3(0), {0.03f, 0.05f, 0.03f}));
}

void OilLamp(MeshBuilder& b, const Params& p, Color c) {
    // The genie's lamp: a squat body, a long spout, a curled handle and a lid.
    const Color smoke = p.Rgb("Smoke", Color(0.7f, 0.5f, 0.95f));
    // With nothing pointed the profile is a plain ellipsoid, stretched by 1.3 along the line from
    // spout to handle. Its half length of 0.104 is where the handle's arc takes hold; the spout
    // starts inside it at -0.08.
    b.Add(shapes::Lathe(EggProfile(0.08f, 0.09f, 0), 28, 60), Metal(c),
          Placement({0, -0.04f, 0}, Vector3(0), {1.3f, 1, 1}));
    b.Add(shapes::Lathe({{0, -0.01f}, {0.04f, -0.01f}, {0.05f, -0.03f}, {0, -0.03f}}, 20),
          Metal(Shade(c, 0.8f)), Placement({0, -0.055f, 0}));
    b.Add(shapes::Lathe({{0, 0.03f}, {0.01f, 0.03f}, {0.03f, 0.005f}, {0.04f, 0}, {0, 0}}, 20, 40),
          Metal(c), Placement({0, 0.0f, 0}));
    b.Add(Ball(), Metal(c), Placement({0, 0.035f, 0}, Vector3(0), Vector3(0.015f)));
    Rod(b, {-0.08f, -0.03f, 0}, {-0.17f, 0.02f, 0}, 0.012f, Metal(c));
    b.Add(Cone(0.018f, 0.04f, 12), Metal(c),
          Placement({-0.165f, 0.02f, 0}, {0, 0, -60}, {1, 1, 0.6f}));
    Arc(b, {0.11f, -0.03f, 0}, 0.035f, 0.008f, -100, 100, Metal(c));
    // A wisp of magic smoke curling out of the spout.
    for (int i = 0; i < 5; ++i)
        b.Add(Ball(), Matte(Mix(smoke, Color::White(), i * 0.12f)),
              Placement({-0.18f + std::sin(i * 1.3f) * 0.02f, 0.05f + i * 0.03f, 0}, Vector3(0),
                        Vector3(0.03f + 0.006f * i)));
}

void CrystalBall(MeshBuilder& b, const Params& p, Color c) {
    const Color stand = p.Rgb("Stand", Color(0.85f, 0.65f, 0.25f));
    MeshData ball = Painted(engine::ProceduralMesh::Sphere(36, 24), [&](const Vector3& v) {
        // Mist swirling inside the glass.
        const float swirl = std::sin(v.x * 12 + v.y * 8) * std::cos(v.z * 9 - v.y * 5);
        // The swirl lies between -1 and 1 and is shifted to 0 to 1 for the mix. Factors above 1
        // for red and blue lift the ball's own colour towards violet where the mist is thickest.
        return WithGloss(Mix(Color::White(), Color(1.2f, 0.8f, 1.4f), 0.5f + 0.5f * swirl), 1.0f);
    });
    b.Add(ball, {c, 1.0f}, Placement({0, 0.03f, 0}, Vector3(0), Vector3(0.21f)));
    // The stand's profile starts at a radius of 0.06 instead of on the axis, so it is open at the
    // top. The ball, about 0.1 wide at that height, covers the hole; a much smaller ball would
    // show it.
    b.Add(shapes::Lathe(
              {{0.06f, 0.0f}, {0.09f, -0.03f}, {0.1f, -0.08f}, {0.11f, -0.1f}, {0, -0.1f}}, 28, 40),
          Metal(stand), Placement({0, -0.0f, 0}));
    for (int i = 0; i < 3; ++i)
        b.Add(Ball(), Metal(stand),
              Placement(Vector3(0), {0, i * 120.0f, 0}) *
                  Placement({0.075f, -0.04f, 0}, Vector3(0), Vector3(0.03f)));
}

// ---- art and treasures ----------------------------------------------------------------------

void Painting(MeshBuilder& b, const Params& p, Color c) {
    const Color frame = p.Rgb("Frame", Gold);
    // A landscape on an easel: sky, hills, a sun and a tree.
    const glm::mat4 lean = Placement({0, 0.02f, 0}, {12, 0, 0});
    // Frame and canvas share this lean, so the picture stays flat in its frame. The canvas
    // measures 0.24 by 0.17 against the frame's 0.28 by 0.21, which leaves 0.02 of frame on every
    // side.
    b.Add(shapes::RoundedBox({0.28f, 0.21f, 0.02f}, 0.006f, 1), Metal(frame), lean);
    // Painted on a fine canvas (up is its +z): sky, two rolling hills, a sun and a tree.
    MeshData canvas = Painted(Canvas(), [&](const Vector3& v) {
        // The first test that holds wins, so the tests run from the front of the scene to the
        // back: sun, treetop, trunk, near hill, far hill, sky. The trunk reaches up to 0, but the
        // treetop, asked for earlier, covers it down to -0.07.
        const Vector2 at(v.x, v.z);
        if (glm::length(at - Vector2(-0.25f, 0.22f)) < 0.11f)
            return WithGloss(Color(1, 0.88f, 0.3f), 0.1f);
        if (glm::length(at - Vector2(0.22f, 0.05f)) < 0.12f)
            return WithGloss(Color(0.12f, 0.42f, 0.18f), 0.1f);
        if (std::abs(at.x - 0.22f) < 0.025f && at.y < 0.0f && at.y > -0.2f)
            return WithGloss(Color(0.4f, 0.25f, 0.12f), 0.1f);
        if (at.y < -0.05f + 0.12f * std::sin(at.x * 5 + 1))
            return WithGloss(Color(0.35f, 0.65f, 0.25f), 0.1f);
        if (at.y < 0.05f + 0.1f * std::sin(at.x * 4 - 1.5f))
            return WithGloss(Color(0.22f, 0.5f, 0.3f), 0.1f);
        // The main colour enters the picture only here, as a tenth of the sky; the frame and the
        // easel have colours of their own.
        return WithGloss(Mix(Color(0.55f, 0.78f, 0.95f), c, 0.1f), 0.1f);
    });
    b.Add(canvas, Matte(Color::White()),
          lean * Placement({0, 0, -0.0105f}, {-90, 0, 0}, {0.24f, 1, 0.17f}));
    Rod(b, {-0.09f, -0.15f, -0.04f}, {0, 0.14f, 0.025f}, 0.006f, Satin(Wood));
    Rod(b, {0.09f, -0.15f, -0.04f}, {0, 0.14f, 0.025f}, 0.006f, Satin(Wood));
    Rod(b, {0, -0.15f, 0.12f}, {0, 0.12f, 0.03f}, 0.006f, Satin(Wood));
    b.Add(Cube(), Satin(Wood),
          Placement({0, -0.085f, -0.03f}, Vector3(0), {0.22f, 0.012f, 0.025f}));
}

// A rolled paper partly opened; Seal adds a wax seal and ribbon (a deed).
void Scroll(MeshBuilder& b, const Params& p, Color c) {
    const glm::mat4 up = Propped(60);
    const bool seal = p.Flag("Seal", false);
    const Color ink = p.Rgb("Ink", Color(0.45f, 0.3f, 0.15f));
    MeshData sheet = Painted(Canvas(), [&](const Vector3& v) {
        if (!seal) {
            // A coastline and a dotted path to a cross.
            const float coast = std::sin(v.x * 9) * 0.12f + std::cos(v.z * 7) * 0.1f;
            // The distance to the coastline draws it as an inked line. The cross is tested before
            // the sea, so that it is not painted over where the two meet.
            if (std::abs(v.z - coast) < 0.03f) return WithGloss(ink, 0.1f);
            // The cross lies round (0.25, -0.1). The sum of the two distances limits its size and
            // their difference keeps the points near the diagonals: an offset of (0.02, 0.02) is
            // red, while (0.04, 0) differs by 0.04 and stays paper.
            if (std::abs(v.x - 0.25f) + std::abs(v.z + 0.1f) < 0.06f &&
                std::abs(std::abs(v.x - 0.25f) - std::abs(v.z + 0.1f)) < 0.02f)
                return WithGloss(Red, 0.1f);
            if (v.z > coast) return WithGloss(Color(0.75f, 0.85f, 0.95f), 0.1f);
            return WithGloss(Color::White(), 0.1f);
        }
        // Lines of writing.
        const float row = std::fmod(v.z + 0.5f, 0.12f);
        // Rows repeat every 0.12 with 0.035 of ink. The canvas starts at -0.5, so adding 0.5 keeps
        // fmod's argument from going negative, where it would return negative remainders and ink
        // the gaps as well. The other limits leave margins at the sides and the foot.
        if (row < 0.035f && std::abs(v.x) < 0.38f && v.z > -0.35f) return WithGloss(ink, 0.1f);
        return WithGloss(Color::White(), 0.1f);
    });
    b.Add(Cube(), Matte(c),
          up * Placement({0, -0.04f, -0.01f}, {0, 10, 0}, {0.26f, 0.004f, 0.18f}));
    // The paper itself is a thin box whose top is at -0.038; the painted sheet lies 0.0005 above
    // it. The box has too few vertices to carry the drawing but gives the paper an edge and a
    // back.
    b.Add(sheet, Matte(c), up * Placement({0, -0.0375f, -0.01f}, {0, 10, 0}, {0.26f, 1, 0.18f}));
    for (float z : {-0.1f, 0.09f}) {
        b.Add(Cylinder(0.025f, 0.27f, 20), Matte(Shade(c, 0.92f)),
              up * Placement({0, -0.018f, z}, {0, 10, 90}));
        b.Add(Cylinder(0.01f, 0.29f, 12), Satin(Wood),
              up * Placement({0, -0.018f, z}, {0, 10, 90}));
    }
    if (seal) {
        b.Add(Cube(), Satin(Red),
              up * Placement({0.02f, -0.035f, 0.0f}, {0, 10, 0}, {0.02f, 0.004f, 0.16f}));
        b.Add(Cylinder(0.032f, 0.012f, 20), Glossy(Red), up * Placement({0.02f, -0.03f, 0.02f}));
        // Five sides instead of twenty make the impression in the wax. It reaches 0.003 above the
        // seal, so it shows as a raised stamp.
        b.Add(Cylinder(0.02f, 0.014f, 5), Glossy(Shade(Red, 0.7f)),
              up * Placement({0.02f, -0.028f, 0.02f}));
    }
}

void GoldBar(MeshBuilder& b, const Params& p, Color c) {
    const int bars = std::clamp(int(p.Number("Bars", 3)), 1, 6);
    // Ingots stacked two and one: each a tapered block with a stamp.
    for (int i = 0; i < bars; ++i) {
        // The first two bars lie side by side at x = -0.065 and 0.065; their bases are 0.12 wide,
        // so 0.01 is left between them. The third goes up one layer to x = 0. The layer height of
        // 0.052 is the height of a bar, so it rests on the two below.
        const int layer = i < 2 ? 0 : 1;
        const float x = layer == 0 ? (i - 0.5f) * 0.13f : 0;
        const glm::mat4 at = Placement({x, -0.04f + layer * 0.052f, 0}, {0, layer * 8.0f, 0});
        b.Add(
            shapes::Extrusion(
                {{-0.06f, -0.026f}, {0.06f, -0.026f}, {0.045f, 0.026f}, {-0.045f, 0.026f}}, 0.22f),
            Metal(c), at * Placement(Vector3(0), {0, 0, 0}, {1, 1, 1}));
        b.Add(Cube(), Metal(Shade(c, 0.8f)),
              at * Placement({0, 0.027f, 0}, Vector3(0), {0.06f, 0.002f, 0.08f}));
    }
}

void Harp(MeshBuilder& b, const Params& p, Color c) {
    const Color strings = p.Rgb("Strings", White);
    const glm::mat4 turn = ThreeQuarter(-20);
    // The pillar, the curved neck and the sounding box, strings between neck and box.
    Rod(b, {-0.09f, -0.14f, 0}, {-0.09f, 0.13f, 0}, 0.014f, Metal(c), turn);
    b.Add(Ball(), Metal(c), turn * Placement({-0.09f, 0.145f, 0}, Vector3(0), Vector3(0.04f)));
    std::vector<Vector3> neck;
    for (int i = 0; i <= 12; ++i) {
        const float x = -0.09f + 0.18f * i / 12;
        // The neck falls from 0.13 at the pillar to 0.04 at the far end, with one sine wave on top
        // for its curve: about 0.143 at i = 3 and 0.028 at i = 9.
        neck.push_back({x, 0.13f - 0.09f * float(i) / 12 + 0.035f * std::sin(Pi * 2 * i / 12), 0});
    }
    for (size_t i = 1; i < neck.size(); ++i) {
        Rod(b, neck[i - 1], neck[i], 0.013f, Metal(c), turn);
        b.Add(Ball(), Metal(c), turn * Placement(neck[i], Vector3(0), Vector3(0.026f)));
    }
    Rod(b, {-0.08f, -0.14f, 0}, {0.09f, 0.04f, 0}, 0.022f, Metal(Shade(c, 0.85f)), turn, 14);
    for (int i = 1; i < 12; ++i) {
        const Vector3 top = neck[i];
        // How far along the sounding box this string stands. The box runs from (-0.08, -0.14) to
        // (0.09, 0.04), so the lower end gets the same x as the upper one and the strings hang
        // straight. Moving the box means changing these numbers too. The neck's end points are
        // skipped, because the pillar and the box are there.
        const float t = (top.x + 0.08f) / 0.17f;
        const Vector3 bottom(-0.08f + 0.17f * t, -0.14f + 0.18f * t, 0);
        Rod(b, top, bottom, 0.0018f, Glossy(strings), turn, 4);
    }
    b.Add(shapes::RoundedBox({0.07f, 0.02f, 0.06f}, 0.006f, 1), Metal(c),
          turn * Placement({-0.08f, -0.15f, 0}));
}

// A swan: a tear-drop body, an S-shaped neck and folded wings.
void Swan(MeshBuilder& b, const Params& p, Color c) {
    const Color beak = p.Rgb("Beak", Color(0.95f, 0.55f, 0.15f));
    const float gloss = p.Number("Gloss", 1.0f);
    const Paint body{c, gloss};
    const glm::mat4 turn = ThreeQuarter(-40);
    b.Add(shapes::Lathe(EggProfile(0.07f, 0.26f, 0.8f), 24, 60), body,
          turn * Placement({0.01f, -0.06f, 0}, {0, 0, 95}, {1, 1, 0.9f}));
    for (float z : {-0.05f, 0.05f})
        b.Add(Ball(), body,
              turn * Placement({0.03f, -0.03f, z}, {0, 0, -20}, {0.18f, 0.06f, 0.04f}));
    // The neck in an S: forward from the breast, back, and the head bowed forward.
    const Vector3 neck[] = {{-0.08f, -0.04f, 0}, {-0.11f, -0.01f, 0}, {-0.12f, 0.03f, 0},
                            {-0.11f, 0.07f, 0},  {-0.095f, 0.1f, 0},  {-0.1f, 0.13f, 0},
                            {-0.12f, 0.145f, 0}};
    // Starts at 1 because a segment joins a point to the one before. The radius falls from 0.0168
    // to 0.0108 on the way to the head, and a ball of the same thickness fills the bend at each
    // joint.
    for (size_t i = 1; i < std::size(neck); ++i) {
        const float r = 0.018f - 0.0012f * float(i);
        Rod(b, neck[i - 1], neck[i], r, body, turn, 12);
        b.Add(Ball(), body, turn * Placement(neck[i], Vector3(0), Vector3(2 * r)));
    }
    b.Add(Ball(), body, turn * Placement({-0.125f, 0.145f, 0}, Vector3(0), {0.04f, 0.032f, 0.03f}));
    // A roll of 110 degrees turns the cone's tip to -x and slightly down, the way the head is
    // bowed.
    b.Add(Cone(0.009f, 0.035f, 10), Satin(beak),
          turn * Placement({-0.155f, 0.135f, 0}, {0, 0, 110}));
    for (float z : {-0.012f, 0.012f})
        b.Add(Ball(), Glossy(Dark),
              turn * Placement({-0.13f, 0.152f, z}, Vector3(0), Vector3(0.007f)));
}

// A sculpture: bands twisting up from a plinth (Abstract), or a standing figure.
void Figure(MeshBuilder& b, const Params& p, Color c) {
    const Color plinth = p.Rgb("Plinth", Color(0.25f, 0.22f, 0.2f));
    const float gloss = p.Number("Gloss", 0.5f);
    const Paint stone{c, gloss};
    b.Add(shapes::RoundedBox({0.13f, 0.04f, 0.13f}, 0.006f, 1), Glossy(plinth),
          Placement({0, -0.13f, 0}));
    if (p.Flag("Abstract", false)) {
        // Modern art: a thick ring stood on edge, a ball held in its hole and a
        // slim twisted blade beside it; a stack of rings reads as ice cream.
        const glm::mat4 ring = Placement({-0.01f, 0.0f, 0}, {0, -25, 0});
        b.Add(Torus(0.062f, 0.026f, 36, 14), stone, ring * Placement(Vector3(0), {90, 0, 0}));
        b.Add(Ball(), {Shade(c, 0.8f), gloss},
              ring * Placement(Vector3(0), Vector3(0), Vector3(0.06f)));
        b.Add(shapes::RoundedBox({0.03f, 0.05f, 0.06f}, 0.01f, 2), stone,
              Placement({-0.01f, -0.09f, 0}));
        // The blade is a pile of eight thin blocks, 0.028 high but 0.025 apart, so they overlap.
        // Each is turned 22 degrees further than the one below, which adds up to a twist of 154
        // degrees.
        for (int i = 0; i < 8; ++i)
            b.Add(shapes::RoundedBox({0.022f, 0.028f, 0.006f}, 0.002f, 1), stone,
                  Placement({0.075f, -0.095f + i * 0.025f, 0.01f}, {0, i * 22.0f, 0}));
        return;
    }
    // Legs, a robe, arms, a head; one arm raised.
    b.Add(shapes::Lathe(
              {{0.025f, 0.06f}, {0.04f, 0.04f}, {0.045f, -0.02f}, {0.055f, -0.1f}, {0, -0.11f}}, 20,
              40),
          stone, Placement({0, 0.0f, 0}));
    b.Add(Ball(), stone, Placement({0, 0.09f, 0}, Vector3(0), Vector3(0.048f)));
    b.Add(Ball(), stone, Placement({0, 0.06f, 0}, Vector3(0), {0.1f, 0.035f, 0.06f}));
    Rod(b, {0.045f, 0.055f, 0}, {0.06f, -0.01f, -0.01f}, 0.012f, stone);
    // The raised arm ends at (-0.07, 0.13); the hand and the five-sided stone above it are placed
    // from there by hand, so they have to move along with the arm.
    Rod(b, {-0.045f, 0.055f, 0}, {-0.07f, 0.13f, 0}, 0.012f, stone);
    b.Add(Ball(), stone, Placement({-0.072f, 0.14f, 0}, Vector3(0), Vector3(0.022f)));
    b.Add(shapes::Lathe({{0, 0.02f}, {0.03f, 0.0f}, {0, -0.02f}}, 5, 10), {Shade(c, 1.1f), 1.0f},
          Placement({-0.075f, 0.17f, 0}));
}

void Sceptre(MeshBuilder& b, const Params& p, Color c) {
    const Color jewel = p.Rgb("Jewel", Color(0.75f, 0.1f, 0.2f));
    const glm::mat4 tilt = Placement(Vector3(0), {0, 0, -40});
    b.Add(Cylinder(0.012f, 0.3f, 14), Metal(c), tilt);
    for (float y : {-0.15f, -0.05f, 0.05f})
        b.Add(Torus(0.014f, 0.006f, 16, 6), Metal(Shade(c, 0.85f)), tilt * Placement({0, y, 0}));
    b.Add(Ball(), {jewel, 1.0f}, tilt * Placement({0, 0.17f, 0}, Vector3(0), Vector3(0.06f)));
    // Two rings at right angles to each other, both upright round the jewel, make the cage that
    // holds it. Their radius of 0.032 is just over the jewel's 0.03.
    b.Add(Torus(0.032f, 0.005f, 20, 6), Metal(c), tilt * Placement({0, 0.17f, 0}, {90, 0, 0}));
    b.Add(Torus(0.032f, 0.005f, 20, 6), Metal(c), tilt * Placement({0, 0.17f, 0}, {90, 90, 0}));
    Rod(b, {0, 0.2f, 0}, {0, 0.235f, 0}, 0.005f, Metal(c), tilt);
    Rod(b, {-0.015f, 0.222f, 0}, {0.015f, 0.222f, 0}, 0.005f, Metal(c), tilt);
    b.Add(Ball(), Metal(c), tilt * Placement({0, -0.155f, 0}, Vector3(0), Vector3(0.03f)));
}

void Egg(MeshBuilder& b, const Params& p, Color c) {
    const Color pattern = p.Rgb("Scales", Shade(c, 0.6f));
    const bool stand = p.Flag("Stand", true);
    // Scales (or a pattern) painted over the shell in rows.
    MeshData egg =
        Painted(shapes::Lathe(EggProfile(0.09f, 0.24f, 0.5f, 24), 32, 80), [&](const Vector3& v) {
            const float a = std::atan2(v.x, v.z) * 8 + v.y * 60;
            // The sum of two waves lies between -2 and 2; taking its size and dropping the whole
            // part gives a value from 0 up to 1. A sum of 1.2 gives 0.2 and is pattern, -0.6 gives
            // 0.6 and stays shell.
            const float k = std::fmod(std::abs(std::sin(a) + std::sin(v.y * 90)), 1.0f);
            // The egg's paint multiplies these colours by c, so the wanted colour is divided by c
            // first: a pattern of 0.3 over a shell of 0.5 is stored as 0.6 and comes out as 0.3.
            // The floor of 0.05 keeps the division finite when a channel of c is 0.
            return k < 0.35f ? WithGloss(Color(pattern.r / std::max(c.r, 0.05f),
                                               pattern.g / std::max(c.g, 0.05f),
                                               pattern.b / std::max(c.b, 0.05f)),
                                         0.9f)
                             : WithGloss(Color::White(), 0.9f);
        });
    b.Add(egg, Glossy(c), Placement({0, 0.03f, 0}));
    if (stand) {
        b.Add(shapes::Lathe(
                  {{0.05f, 0}, {0.055f, 0}, {0.03f, -0.03f}, {0.06f, -0.06f}, {0, -0.06f}}, 24, 40),
              Metal(p.Rgb("Base", Gold)), Placement({0, -0.075f, 0}));
    }
}

void Rock(MeshBuilder& b, const Params& p, Color c) {
    const float metal = p.Number("Metal", 0.0f);
    // Shifts the waves of the surface, so another seed gives another lump, while the same seed
    // gives the same rock again.
    const float seed = p.Number("Seed", 1.0f);
    // A lumpy sphere with craters: radius varies with a few waves over the surface.
    MeshData rock = engine::ProceduralMesh::Sphere(36, 24);
    for (Vector3& v : rock.positions) {
        const Vector3 n = glm::normalize(v);
        float k = 1 + 0.12f * std::sin(n.x * 4 + seed) * std::sin(n.y * 3 + seed * 2) +
                  0.06f * std::sin(n.z * 9 + n.x * 5 + seed);
        // The crater directions have a negative z, so that the craters lie on the side the viewer
        // sees.
        const Vector3 craters[] = {glm::normalize(Vector3(0.3f, 0.5f, -0.8f)),
                                   glm::normalize(Vector3(-0.6f, 0.2f, -0.7f)),
                                   glm::normalize(Vector3(0.7f, -0.2f, -0.5f))};
        // A crater covers the directions whose cosine with its centre is above 0.9, about 26
        // degrees round it. The dent grows evenly from nothing at that edge to 0.09 in the middle,
        // so the rim has no step.
        for (const Vector3& cr : craters)
            k -= 0.09f * std::max(0.0f, glm::dot(n, cr) - 0.9f) * 10;
        v = n * 0.5f * k;
    }
    rock.normals = rock.positions; // rough but round: the waves are gentle
    for (Vector3& n : rock.normals)
        n = glm::normalize(n);
    rock = Painted(rock, [&](const Vector3& v) {
        const float speck =
            0.8f + 0.2f * std::sin(v.x * 60) * std::sin(v.y * 50) * std::sin(v.z * 70);
        // Metal from 0 to 1 raises the gloss from 0.1 to 0.9, which is what sets an iron meteorite
        // apart from plain stone.
        return WithGloss(Color(speck, speck, speck), 0.1f + metal * 0.8f);
    });
    b.Add(rock, {c, 0.2f}, Placement(Vector3(0), {10, 30, 0}, {0.28f, 0.22f, 0.25f}));
}

void Fossil(MeshBuilder& b, const Params& p, Color c) {
    const Color stone = p.Rgb("Stone", Color(0.55f, 0.5f, 0.45f));
    // An ammonite: a ribbed spiral shell lying in a slab of stone, the slab
    // propped towards the viewer so that the whole spiral shows (seen edge on
    // it is a sausage on a board).
    const glm::mat4 slab = Placement({0, -0.03f, 0.02f}, {-55, 0, 0});
    b.Add(shapes::RoundedBox({0.3f, 0.04f, 0.26f}, 0.015f, 2), Matte(stone), slab);
    // A dark hollow round the shell, where the stone was chipped away.
    b.Add(Cylinder(0.125f, 0.004f, 32), Matte(Shade(stone, 0.6f)), slab * Placement({0, 0.02f, 0}));
    for (int i = 0; i < 56; ++i) {
        const float a = i * 0.25f;
        // A logarithmic spiral: each turn about twice the last one's size.
        const float r = 0.105f * std::exp(-0.11f * (55 * 0.25f - a));
        // Balls swell with the radius, from about 0.02 to 0.054, so that neighbours keep
        // overlapping as the steps between them grow.
        const float size = 0.01f + r * 0.42f;
        // Ribs across the shell: darker grooves between lighter chambers.
        b.Add(Ball(), Satin(i % 2 ? c : Shade(c, 0.7f)),
              slab * Placement({r * std::cos(a), 0.02f + size * 0.2f, r * std::sin(a)},
                               {0, -glm::degrees(a), 0}, {size * 1.1f, size * 0.5f, size * 0.55f}));
    }
}

// ---- machines and toys --------------------------------------------------------------------

void Gamepad(MeshBuilder& b, const Params& p, Color c) {
    // Lying back with its face turned up to the viewer, the grips towards them:
    // tipped the other way only its dark top edge shows.
    const glm::mat4 face = Placement(Vector3(0), {50, 0, 0});
    b.Add(shapes::RoundedBox({0.2f, 0.1f, 0.05f}, 0.025f, 3), Satin(c), face);
    for (float s : {-1.0f, 1.0f})
        b.Add(Ball(), Satin(c),
              face * Placement({s * 0.095f, -0.04f, 0.0f}, {0, 0, s * 25}, {0.085f, 0.12f, 0.05f}));
    // A cross of arrows on the left, four coloured buttons on the right, two sticks.
    b.Add(Cube(), Satin(Dark),
          face * Placement({-0.07f, 0.01f, -0.026f}, Vector3(0), {0.04f, 0.012f, 0.008f}));
    b.Add(Cube(), Satin(Dark),
          face * Placement({-0.07f, 0.01f, -0.026f}, Vector3(0), {0.012f, 0.04f, 0.008f}));
    // These are the defaults one by one. Setting Buttons replaces all four with a single colour,
    // because the same parameter is read for each of them.
    const Color buttons[] = {{0.3f, 0.85f, 0.35f, 1},
                             {0.9f, 0.2f, 0.2f, 1},
                             {0.25f, 0.5f, 0.95f, 1},
                             {0.98f, 0.8f, 0.2f, 1}};
    const Vector2 at[] = {{0, -0.015f}, {0.015f, 0}, {-0.015f, 0}, {0, 0.015f}};
    for (int i = 0; i < 4; ++i)
        b.Add(Cylinder(0.008f, 0.008f, 12), Glossy(p.Rgb("Buttons", buttons[i])),
              face * Placement({0.07f + at[i].x, 0.01f + at[i].y, -0.027f}, {90, 0, 0}));
    for (float x : {-0.035f, 0.035f}) {
        b.Add(Cylinder(0.014f, 0.01f, 16), Satin(Dark),
              face * Placement({x, -0.025f, -0.028f}, {90, 0, 0}));
        // A lighter cap on the dark stick: the factor of 2 brightens where the usual shades
        // darken. It is set further forward than the stick, so it is what the viewer sees of it.
        b.Add(Ball(), Satin(Shade(Dark, 2)),
              face * Placement({x, -0.025f, -0.034f}, Vector3(0), {0.022f, 0.022f, 0.01f}));
    }
}

void Headphones(MeshBuilder& b, const Params& p, Color c) {
    const Color pads = p.Rgb("Pads", Dark);
    const glm::mat4 turn = ThreeQuarter(-25);
    Arc(b, {0, 0.0f, 0}, 0.11f, 0.012f, 0, 180, Glossy(c), turn, 16);
    // The padding under the band: a slightly smaller arc that stops 30 degrees short at either
    // end, where the band narrows to its metal sliders.
    Arc(b, {0, 0.0f, 0}, 0.1f, 0.012f, 30, 150, Satin(pads), turn, 10);
    for (float s : {-1.0f, 1.0f}) {
        Rod(b, {s * 0.11f, 0.0f, 0}, {s * 0.11f, -0.06f, 0}, 0.008f, Metal(Silver), turn);
        // The roll of 90 degrees points the cup's axis along x. It spans 0.09 to 0.13 from the
        // middle; the pad at 0.088 closes it towards the ear and the thin metal disc at 0.131 lies
        // on the outside.
        b.Add(Cylinder(0.05f, 0.04f, 28), Glossy(c),
              turn * Placement({s * 0.11f, -0.1f, 0}, {0, 0, 90}));
        b.Add(Torus(0.035f, 0.015f, 24, 8), Satin(pads),
              turn * Placement({s * 0.088f, -0.1f, 0}, {0, 0, 90}));
        b.Add(Cylinder(0.03f, 0.002f, 20), Metal(Silver),
              turn * Placement({s * 0.131f, -0.1f, 0}, {0, 0, 90}));
    }
}

void Umbrella(MeshBuilder& b, const Params& p, Color c) {
    const Color panel = p.Rgb("Panel", White);
    const Color handle = p.Rgb("Handle", Wood);
    // Seen from the side, the way an umbrella is drawn: the dome of the canopy
    // over the shaft and the hooked handle. Its top leans away from the viewer
    // as much as the view looks down; tipped towards the viewer it shows its
    // top alone, a spotted disc (a ladybird, a beach ball).
    const glm::mat4 tilt = Placement({0, 0.0f, 0}, {30, 0, 12});
    // An open canopy in eight panels of two colours over a shaft with a hooked
    // handle. Each panel has its own vertices, so the colours meet in a crisp
    // seam: painted on a shared lathe they ran into a blur.
    const Vector2 profile[] = {
        {0, 0.1f}, {0.06f, 0.09f}, {0.11f, 0.06f}, {0.15f, 0.01f}, {0.16f, -0.01f}};
    constexpr int Panels = 8, Rings = int(std::size(profile));
    for (int k = 0; k < Panels; ++k) {
        MeshData part;
        for (int i = 0; i < Rings; ++i)
            for (int side = 0; side < 2; ++side) {
                // side 0 is this panel's own edge and side 1 the next panel's. The two panels have
                // vertices at the same places there, but separate ones, since each is added with
                // its own paint.
                const float a = 2 * Pi * float(k + side) / Panels;
                const Vector3 v(profile[i].x * std::cos(a), profile[i].y,
                                profile[i].x * std::sin(a));
                part.positions.push_back(v);
                // Normals point away from a spot on the shaft below the canopy. Panels therefore
                // agree on the normal along a shared seam, and the dome is shaded smoothly while
                // its colours change sharply.
                part.normals.push_back(glm::normalize(v - Vector3(0, -0.12f, 0)));
                part.uvs.push_back(Vector2(0));
            }
        // Quads between rings, wound to face out; at the apex both corners are on
        // the axis and only the one real triangle is kept.
        for (uint32_t i = 0; i + 1 < uint32_t(Rings); ++i) {
            // Two vertices were stored per ring, so ring i starts at 2 * i. a and bb are the
            // corners on this ring; d and cc lie below them on the next. In order round the quad
            // they run a, bb, cc, d.
            const uint32_t a = 2 * i, bb = a + 1, cc = a + 3, d = a + 2;
            const auto& at = part.positions;
            // Tries one triangle against its normal and picks the order for both from that, so the
            // profile's direction and the handedness of the frame need not be worked out here.
            const bool out =
                glm::dot(glm::cross(at[cc] - at[a], at[d] - at[a]), part.normals[cc]) >= 0;
            if (i > 0) part.indices.insert(part.indices.end(), {a, out ? bb : cc, out ? cc : bb});
            part.indices.insert(part.indices.end(), {a, out ? cc : d, out ? d : cc});
        }
        // Alternates the two colours. With an even number of panels the first and the last differ
        // too; an odd number would put two alike side by side.
        b.Add(part, Satin(k % 2 ? panel : c), tilt * Placement({0, 0.06f, 0}));
    }
    // The underside, shaded.
    b.Add(shapes::Lathe(
              {{0.16f, -0.012f}, {0.15f, 0.005f}, {0.11f, 0.055f}, {0.06f, 0.085f}, {0, 0.095f}}, 8,
              70),
          Satin(Shade(c, 0.55f)), tilt * Placement({0, 0.06f, 0}));
    // The tip of the shaft above the canopy, whose apex is at 0.06 + 0.1 = 0.16. The rod below
    // starts under the canopy and ends at -0.1, where the hooked handle's half circle begins.
    b.Add(Cylinder(0.006f, 0.02f, 8), Metal(Silver), tilt * Placement({0, 0.17f, 0}));
    Rod(b, {0, 0.06f, 0}, {0, -0.1f, 0}, 0.006f, Metal(Silver), tilt);
    Arc(b, {0.03f, -0.1f, 0}, 0.03f, 0.011f, 180, 360, Satin(Mix(handle, White, 0.2f)), tilt, 10);
}

void Drone(MeshBuilder& b, const Params& p, Color c) {
    const Color rotors = p.Rgb("Rotors", Dark);
    const glm::mat4 tilt = Placement(Vector3(0), {20, 30, 0});
    b.Add(shapes::RoundedBox({0.1f, 0.04f, 0.12f}, 0.018f, 3), Glossy(c), tilt);
    b.Add(Ball(), Glossy(Glass), tilt * Placement({0, -0.02f, -0.05f}, Vector3(0), Vector3(0.03f)));
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            const Vector3 tip(x * 0.11f, 0.0f, z * 0.11f);
            Rod(b, {0, 0, 0}, tip, 0.008f, Satin(c), tilt, 8);
            b.Add(Cylinder(0.014f, 0.025f, 12), Satin(rotors),
                  tilt * Placement(tip + Vector3(0, 0.01f, 0)));
            // A thin disc stands for the blades in motion. The guard ring round it is slightly
            // wider, 0.058 against 0.055, at the same height.
            b.Add(Cylinder(0.055f, 0.003f, 24), {Color(rotors.r, rotors.g, rotors.b), 0.4f},
                  tilt * Placement(tip + Vector3(0, 0.025f, 0)));
            b.Add(Torus(0.058f, 0.004f, 24, 6), Satin(c),
                  tilt * Placement(tip + Vector3(0, 0.025f, 0)));
            Rod(b, tip, tip + Vector3(0, -0.04f, 0), 0.004f, Satin(Dark), tilt, 6);
        }
    b.Add(Ball(), Glossy(Color(0.3f, 0.9f, 0.4f)),
          tilt * Placement({0.03f, 0.022f, -0.05f}, Vector3(0), Vector3(0.012f)));
}

void Bicycle(MeshBuilder& b, const Params& p, Color c) {
    const Color seat = p.Rgb("Seat", Dark);
    const glm::mat4 turn = ThreeQuarter(-25);
    Wheel(b, {-0.1f, -0.06f, 0}, 0.075f, 0.012f, turn, Silver, true);
    Wheel(b, {0.1f, -0.06f, 0}, 0.075f, 0.012f, turn, Silver, true);
    // A diamond frame: seat tube, top tube, down tube, stays and fork.
    const Vector3 crank{-0.01f, -0.06f, 0}, seatTop{-0.04f, 0.04f, 0}, head{0.07f, 0.035f, 0};
    const Paint frame = Glossy(c);
    // The tubes run between named joints, so moving the crank, the seat or the head carries the
    // tubes with it. The wheel centres are written out again in the stays and the fork and have to
    // match those given to Wheel.
    Rod(b, crank, seatTop, 0.007f, frame, turn);
    Rod(b, seatTop, head, 0.007f, frame, turn);
    Rod(b, crank, head + Vector3(0, -0.02f, 0), 0.008f, frame, turn);
    Rod(b, crank, {-0.1f, -0.06f, 0}, 0.005f, frame, turn);
    Rod(b, seatTop, {-0.1f, -0.06f, 0}, 0.005f, frame, turn);
    Rod(b, head + Vector3(0, 0.02f, 0), {0.1f, -0.06f, 0}, 0.006f, frame, turn);
    Rod(b, seatTop, seatTop + Vector3(-0.008f, 0.03f, 0), 0.005f, Metal(Silver), turn);
    b.Add(shapes::RoundedBox({0.05f, 0.012f, 0.025f}, 0.006f, 1), Satin(seat),
          turn * Placement(seatTop + Vector3(-0.01f, 0.035f, 0)));
    Rod(b, head + Vector3(0, 0.02f, 0), head + Vector3(-0.01f, 0.05f, 0), 0.005f, Metal(Silver),
        turn);
    // The handlebar runs across, along z, at the top of the stem; the stem's end and the middle of
    // this bar are the same point.
    Rod(b, head + Vector3(-0.01f, 0.05f, -0.04f), head + Vector3(-0.01f, 0.05f, 0.04f), 0.005f,
        Satin(Dark), turn);
    b.Add(Cylinder(0.015f, 0.01f, 12), Metal(Silver), turn * Placement(crank, {90, 0, 0}));
}

void Scooter(MeshBuilder& b, const Params& p, Color c) {
    const glm::mat4 turn = ThreeQuarter(-25);
    const Color grips = p.Rgb("Grips", Dark);
    b.Add(shapes::RoundedBox({0.2f, 0.014f, 0.05f}, 0.006f, 1), Glossy(c),
          turn * Placement({-0.01f, -0.1f, 0}));
    Wheel(b, {-0.12f, -0.11f, 0}, 0.03f, 0.018f, turn, Color(0.9f, 0.9f, 0.9f));
    Wheel(b, {0.11f, -0.11f, 0}, 0.03f, 0.018f, turn, Color(0.9f, 0.9f, 0.9f));
    // The column starts at the front axle and leans back on its way up, from x = 0.11 to 0.09. The
    // handlebar and the grips are set at its upper end, so they share the 0.09 and 0.13.
    Rod(b, {0.11f, -0.11f, 0}, {0.09f, 0.13f, 0}, 0.01f, Metal(Silver), turn);
    Rod(b, {0.085f, -0.1f, 0}, {0.11f, -0.11f, 0}, 0.008f, Glossy(c), turn);
    Rod(b, {0.09f, 0.13f, -0.06f}, {0.09f, 0.13f, 0.06f}, 0.008f, Metal(Silver), turn);
    for (float z : {-0.055f, 0.055f})
        b.Add(Cylinder(0.011f, 0.03f, 12), Satin(grips),
              turn * Placement({0.09f, 0.13f, z}, {90, 0, 0}));
    b.Add(Cube(), Glossy(c),
          turn * Placement({0.1f, 0.0f, 0}, {0, 0, -5}, {0.018f, 0.09f, 0.022f}));
}

// A motorbike; Quad: four fat wheels, a quad bike.
void Motorbike(MeshBuilder& b, const Params& p, Color c) {
    const bool quad = p.Flag("Quad", false);
    const glm::mat4 turn = ThreeQuarter(-30);
    const Color seat = p.Rgb("Seat", Dark);
    if (quad) {
        // The wheels are nearly as wide as their radius, which makes them read as balloon tyres.
        // The mudguards below lie over either axle and span both sides.
        for (float x : {-0.09f, 0.09f})
            for (float z : {-0.075f, 0.075f})
                Wheel(b, {x, -0.07f, z}, 0.05f, 0.045f, turn, Color(0.6f, 0.6f, 0.62f));
        b.Add(shapes::RoundedBox({0.26f, 0.05f, 0.1f}, 0.015f, 2), Glossy(c),
              turn * Placement({0, -0.035f, 0}));
        for (float x : {-0.1f, 0.1f})
            b.Add(shapes::RoundedBox({0.09f, 0.015f, 0.2f}, 0.008f, 2), Glossy(c),
                  turn * Placement({x, -0.0f, 0}));
    } else {
        Wheel(b, {-0.11f, -0.07f, 0}, 0.055f, 0.025f, turn);
        Wheel(b, {0.11f, -0.07f, 0}, 0.055f, 0.025f, turn);
        // The engine block between the wheels, exhaust along the side.
        b.Add(shapes::RoundedBox({0.08f, 0.06f, 0.05f}, 0.012f, 2), Metal(Silver),
              turn * Placement({0, -0.06f, 0}));
        // The exhaust sits at z = 0.035, outside the engine block, which ends at 0.025, and runs
        // back along that side.
        Rod(b, {-0.02f, -0.08f, 0.035f}, {-0.14f, -0.05f, 0.035f}, 0.01f, Metal(Silver), turn);
        Rod(b, {0.11f, -0.07f, 0}, {0.07f, 0.04f, 0}, 0.008f, Metal(Silver), turn);
        Rod(b, {-0.11f, -0.07f, 0}, {-0.02f, -0.04f, 0}, 0.008f, Glossy(c), turn);
    }
    // The tank, the seat and the handlebars.
    b.Add(shapes::Lathe(EggProfile(0.035f, 0.12f, 0.4f), 20, 60), Glossy(c),
          turn * Placement({0.03f, 0.0f, 0}, {0, 0, 95}, {1, 1, 1.1f}));
    b.Add(shapes::RoundedBox({0.1f, 0.02f, 0.055f}, 0.01f, 2), Satin(seat),
          turn * Placement({-0.07f, 0.0f, 0}));
    // Tank, seat, bars and lamp are common to both kinds. The lamp alone moves: a quad's body
    // reaches to x = 0.13, so its lamp is at 0.14; on a motorbike 0.095 puts it ahead of the fork.
    Rod(b, {0.07f, 0.04f, -0.06f}, {0.07f, 0.04f, 0.06f}, 0.006f, Metal(Silver), turn);
    b.Add(Ball(), {Color(1, 1, 0.85f), 0.9f},
          turn * Placement({quad ? 0.14f : 0.095f, 0.02f, 0}, Vector3(0), Vector3(0.03f)));
}

void RaceCar(MeshBuilder& b, const Params& p, Color c) {
    const Color stripe = p.Rgb("Stripe", White);
    const glm::mat4 turn = ThreeQuarter(-30);
    // A low open car: a pointed nose, the cockpit, wings front and back, fat wheels outside.
    b.Add(shapes::Extrusion({{-0.16f, -0.04f},
                             {0.12f, -0.04f},
                             {0.18f, -0.03f},
                             {0.12f, -0.0f},
                             {0.02f, 0.01f},
                             {-0.02f, 0.04f},
                             {-0.1f, 0.04f},
                             {-0.16f, 0.0f}},
                            0.07f),
          Glossy(c), turn);
    b.Add(Cube(), Glossy(stripe),
          turn * Placement({0.03f, 0.0f, 0}, {0, 0, -8}, {0.2f, 0.02f, 0.02f}));
    b.Add(Ball(), Glossy(Color(0.95f, 0.85f, 0.2f)),
          turn * Placement({-0.04f, 0.04f, 0}, Vector3(0), Vector3(0.035f)));
    b.Add(Cube(), Glossy(c),
          turn * Placement({0.17f, -0.04f, 0}, Vector3(0), {0.03f, 0.006f, 0.2f}));
    // The rear wing lies at 0.06, the top of the two end plates below, which span 0 to 0.06 and so
    // join it to the body.
    b.Add(Cube(), Glossy(c),
          turn * Placement({-0.16f, 0.06f, 0}, Vector3(0), {0.04f, 0.006f, 0.18f}));
    for (float z : {-0.06f, 0.06f})
        b.Add(Cube(), Satin(Dark),
              turn * Placement({-0.15f, 0.03f, z}, Vector3(0), {0.02f, 0.06f, 0.004f}));
    // The inner faces of the wheels are at z = 0.055, while the body ends at 0.035; the gap is
    // what makes the car read as open-wheeled.
    for (float x : {-0.1f, 0.11f})
        for (float z : {-0.075f, 0.075f})
            Wheel(b, {x, -0.035f, z}, 0.04f, 0.04f, turn, Color(0.85f, 0.85f, 0.9f));
}

void FlyingCar(MeshBuilder& b, const Params& p, Color c) {
    const Color glow = p.Rgb("Glow", Color(0.4f, 0.9f, 1.0f));
    const glm::mat4 turn = ThreeQuarter(30, 10);
    // A car that flies: a car's body (bonnet, cabin, boot, lights) whose wheels
    // are folded flat under it with a glow in each hub, and fins at the tail.
    // A rounded pod with a bubble on it read as a flying saucer.
    b.Add(shapes::RoundedBox({0.3f, 0.055f, 0.14f}, 0.025f, 3), Glossy(c),
          turn * Placement({0, -0.01f, 0}));
    b.Add(shapes::RoundedBox({0.13f, 0.05f, 0.12f}, 0.022f, 3), Glossy(c),
          turn * Placement({-0.025f, 0.035f, 0}));
    // The windows are one dark block through the cabin: 0.124 wide against 0.12, it shows along
    // the sides, and it ends below the roof (0.056 against 0.06). In length it stays within the
    // cabin.
    b.Add(shapes::RoundedBox({0.11f, 0.036f, 0.124f}, 0.016f, 2), Glossy(Glass),
          turn * Placement({-0.02f, 0.038f, 0}));
    for (float z : {-0.05f, 0.05f}) {
        // z does double duty in this loop: as it stands it places the lamps, times 1.4 it gives
        // the body's side at 0.07 for the wings, and times 1.2 the line of the fins.
        b.Add(Ball(), {Color(1, 1, 0.85f), 0.8f},
              turn * Placement({0.148f, -0.005f, z}, Vector3(0), {0.012f, 0.016f, 0.03f}));
        b.Add(Ball(), {Red, 0.8f},
              turn * Placement({-0.148f, 0.0f, z}, Vector3(0), {0.012f, 0.014f, 0.028f}));
        // Short swept wings out of its sides, and a fin on each side of the tail.
        b.Add(
            shapes::Extrusion({{0.05f, 0}, {-0.05f, 0}, {-0.08f, 0.06f}, {-0.05f, 0.06f}}, 0.006f),
            Glossy(Shade(c, 0.85f)),
            turn * Placement({0, -0.01f, z * 1.4f}, {z < 0 ? -90.0f : 90.0f, 0, 0}));
        b.Add(shapes::Extrusion({{0, 0}, {0.06f, 0}, {-0.01f, 0.05f}, {-0.03f, 0.05f}}, 0.006f),
              Glossy(Shade(c, 0.8f)), turn * Placement({-0.13f, 0.012f, z * 1.2f}));
    }
    for (float x : {-0.095f, 0.095f})
        for (float z : {-0.072f, 0.072f}) {
            // No pitch of 90 here, unlike in Wheel: the axis stays upright, so the tyre lies flat
            // under the car with the glowing disc in its middle.
            b.Add(Torus(0.028f, 0.011f, 20, 8), Satin(Dark), turn * Placement({x, -0.045f, z}));
            b.Add(Cylinder(0.02f, 0.008f, 16), {glow, 0.9f}, turn * Placement({x, -0.05f, z}));
        }
}

void Surfboard(MeshBuilder& b, const Params& p, Color c) {
    const Color stripe = p.Rgb("Stripe", White);
    // Leaning back on its tail, its deck turned up to the viewer: a wide
    // outline with a round nose and a stripe down it. Stood on edge it is a
    // thin leaf.
    std::vector<Vector2> outline;
    for (int i = 0; i < 40; ++i) {
        const float t = 2 * Pi * i / 40;
        const float y = std::sin(t);
        // Widest just ahead of the middle, a rounded nose, a narrower square-ish tail.
        const float w =
            y > 0 ? std::pow(1 - y * y, 0.35f) : 0.8f + 0.2f * std::pow(1 - y * y, 0.5f);
        // Both formulas give 1 at y = 0, so nose and tail join without a step. Further out they
        // part: at y = 0.8 the half width is 0.027, at y = -0.8 it is 0.036, which makes the tail
        // fuller than the nose.
        outline.push_back({0.065f * std::cos(t) * w, 0.15f * y});
    }
    const glm::mat4 lean = Placement(Vector3(0), {40, 0, -35});
    b.Add(shapes::Extrusion(outline, 0.016f), Glossy(c), lean);
    b.Add(Cube(), Glossy(stripe),
          lean * Placement({0, 0.0f, -0.0085f}, Vector3(0), {0.02f, 0.27f, 0.002f}));
    // The bands cross the lengthwise stripe and are set 0.0001 nearer to the viewer, so that they
    // cover it instead of flickering in the same plane.
    b.Add(Cube(), Glossy(p.Rgb("Band", Color(0.98f, 0.6f, 0.15f))),
          lean * Placement({0, 0.06f, -0.0086f}, Vector3(0), {0.11f, 0.016f, 0.002f}));
    b.Add(Cube(), Glossy(p.Rgb("Band", Color(0.98f, 0.6f, 0.15f))),
          lean * Placement({0, 0.035f, -0.0086f}, Vector3(0), {0.115f, 0.008f, 0.002f}));
    for (float x : {-0.03f, 0.0f, 0.03f})
        b.Add(shapes::Extrusion({{0, 0}, {0.03f, 0}, {0.0f, 0.03f}}, 0.004f), Glossy(Dark),
              lean * Placement({x, -0.12f, 0.02f}, {0, 90, 90}));
}

// A hull with a deck. Sail: a mast and sails; Cabin: a cabin with windows
// (a yacht); Paddle: a narrow kayak with its paddle; Seat: a jet ski.
void Boat(MeshBuilder& b, const Params& p, Color c) {
    const bool sail = p.Flag("Sail", false), cabin = p.Flag("Cabin", false);
    // The flags are read one by one and may be combined. Sail, Cabin and Seat add parts on top of
    // the hull; Paddle also replaces the hull itself.
    const bool paddle = p.Flag("Paddle", false), seat = p.Flag("Seat", false);
    const float width = p.Number("Width", paddle ? 0.05f : 0.11f);
    const Color deck = p.Rgb("Deck", seat ? Mix(c, White, 0.6f) : Color(0.75f, 0.55f, 0.35f));
    const Color hull = p.Rgb("Hull", c);
    // A boat without sails is low, so its deck is tipped 20 degrees to the viewer; with a mast it
    // stays upright.
    const glm::mat4 turn = ThreeQuarter(-30, sail ? 0 : 20);
    // The hull: a side outline with a raked bow, narrowed towards the ends by scaling halves.
    const float length = sail ? 0.26f : 0.3f;
    // The hull's plan: a pointed outline, extruded up through the hull's height.
    std::vector<Vector2> plan;
    for (int i = 0; i <= 12; ++i) {
        const float t = float(i) / 12;
        const float x = -length * 0.5f + length * t;
        // Half the beam at this point. The angle runs from 0.15 Pi to 0.9575 Pi, where the sine
        // stays positive, so the power is a real number. For the default width of 0.11 the stern
        // is 0.065, the widest place 0.1045 and the bow 0.031.
        const float half = width * std::pow(std::sin(Pi * (0.15f + 0.85f * t * 0.95f)), 0.6f) *
                           (paddle ? 1 : 0.95f);
        plan.push_back({x, std::max(half, 0.004f)});
    }
    // Returns along the other side from bow to stern with y mirrored, which closes the outline. It
    // reads back the 13 points of the first pass, so that pass must be finished before this one
    // starts.
    for (int i = 12; i >= 0; --i)
        plan.push_back({plan[size_t(i)].x, -plan[size_t(i)].y});
    if (paddle) {
        // A kayak: a slim hull pointed at both ends, its cockpit open on top.
        std::vector<Vector2> slim;
        for (int i = 0; i <= 20; ++i) {
            // At i = 20 the float sine of Pi is slightly negative, and a fractional power of a
            // negative number is NaN. The tips are therefore set to 0 instead of being computed.
            const float t = Pi * i / 20;
            slim.push_back(
                {i == 0 || i == 20 ? 0 : 0.03f * std::pow(std::sin(t), 0.7f), 0.15f * std::cos(t)});
        }
        // The turned hull is 0.06 across; dividing by that makes the kayak's beam equal to Width,
        // 0.05 by default. The roll of 90 lays its length along x.
        b.Add(shapes::Lathe(slim, 20, 70), Glossy(hull),
              turn * Placement({0, -0.02f, 0}, {0, 0, 90}, {1, 1, width / 0.06f}));
        b.Add(Torus(0.03f, 0.006f, 20, 6), Satin(Dark),
              turn * Placement({0, 0.008f, 0}, Vector3(0), {1.4f, 1, 0.8f}));
    } else {
        b.Add(shapes::Extrusion(plan, 0.04f), Glossy(hull),
              turn * Placement({0, -0.03f, 0}, {90, 0, 0}));
        // The same plan is used three times: the hull from -0.05 to -0.01, the deck lying on top
        // of it and the dark keel strip directly below. The scale acts on the plan before it is
        // laid flat, so its first two numbers are length and beam.
        b.Add(shapes::Extrusion(plan, 0.004f), Satin(deck),
              turn * Placement({0, -0.008f, 0}, {90, 0, 0}, {0.98f, 0.9f, 1}));
        b.Add(shapes::Extrusion(plan, 0.01f), Glossy(Shade(hull, 0.6f)),
              turn * Placement({0, -0.055f, 0}, {90, 0, 0}, {0.9f, 0.7f, 1}));
    }
    if (sail) {
        Rod(b, {0.01f, -0.01f, 0}, {0.01f, 0.26f, 0}, 0.005f, Satin(Wood), turn);
        b.Add(shapes::Extrusion({{0.0f, 0.0f}, {-0.11f, 0.0f}, {0.0f, 0.24f}}, 0.004f),
              Satin(White), turn * Placement({0.005f, 0.01f, 0}));
        // The mainsail's triangle goes from the mast towards the stern and the jib's towards the
        // bow. Each starts on its own side of the mast at x = 0.01, so they do not cross it.
        b.Add(shapes::Extrusion({{0.0f, 0.0f}, {0.12f, 0.0f}, {0.0f, 0.2f}}, 0.004f),
              Satin(p.Rgb("Jib", Red)), turn * Placement({0.018f, 0.01f, 0}));
    }
    if (cabin) {
        b.Add(shapes::RoundedBox({0.14f, 0.05f, width * 1.2f}, 0.015f, 2), Glossy(White),
              turn * Placement({-0.02f, 0.02f, 0}));
        b.Add(shapes::RoundedBox({0.08f, 0.035f, width * 0.9f}, 0.012f, 2), Glossy(White),
              turn * Placement({-0.03f, 0.06f, 0}));
        // The cabin is 1.2 times the width across, so its sides lie at 0.6 times the width. The
        // windows use that factor and stay on the walls when Width changes.
        for (float z : {-1.0f, 1.0f})
            b.Add(Cube(), Glossy(Glass),
                  turn * Placement({-0.02f, 0.025f, z * width * 0.6f}, Vector3(0),
                                   {0.11f, 0.018f, 0.003f}));
        b.Add(Cube(), Glossy(Glass),
              turn * Placement({0.02f, 0.06f, 0}, {0, 0, 30}, {0.004f, 0.03f, width * 0.85f}));
        Rod(b, {-0.04f, 0.078f, 0}, {-0.04f, 0.12f, 0}, 0.003f, Metal(Silver), turn);
    }
    if (paddle) {
        b.Add(Ball(), Satin(Dark),
              turn * Placement({0, -0.004f, 0}, Vector3(0), {0.07f, 0.01f, 0.04f}));
        // The paddle lies across the kayak, turned 70 degrees and tipped by 10 so that one blade
        // is raised. Shaft and blades share this frame.
        const glm::mat4 oar = turn * Placement({0, 0.01f, 0}, {0, 70, 10});
        b.Add(Cylinder(0.005f, 0.3f, 8), Satin(Dark), oar * Placement(Vector3(0), {0, 0, 90}));
        for (float s : {-1.0f, 1.0f})
            b.Add(Ball(), Glossy(Red),
                  oar * Placement({s * 0.15f, 0, 0}, Vector3(0), {0.05f, 0.004f, 0.025f}));
    }
    if (seat) {
        // A jet ski: a long raised saddle and a steering column with wide bars;
        // a low seat on a deck reads as a dinghy.
        b.Add(shapes::RoundedBox({0.14f, 0.035f, 0.055f}, 0.014f, 2), Satin(Dark),
              turn * Placement({-0.035f, 0.012f, 0}));
        b.Add(shapes::RoundedBox({0.08f, 0.06f, width * 1.4f}, 0.022f, 2), Glossy(White),
              turn * Placement({0.075f, 0.01f, 0}, {0, 0, -20}));
        Rod(b, {0.06f, 0.03f, 0}, {0.045f, 0.075f, 0}, 0.008f, Satin(Dark), turn);
        // The bars cross the top of the steering column, and the red grips below sit on their ends
        // at z = -0.065 and 0.065.
        Rod(b, {0.045f, 0.075f, -0.065f}, {0.045f, 0.075f, 0.065f}, 0.007f, Satin(Dark), turn);
        for (float z : {-0.065f, 0.065f})
            b.Add(Ball(), Satin(Red),
                  turn * Placement({0.045f, 0.075f, z}, Vector3(0), Vector3(0.018f)));
    }
}

void Submarine(MeshBuilder& b, const Params& p, Color c) {
    const Color windows = p.Rgb("Windows", Sky);
    const glm::mat4 turn = ThreeQuarter(-25);
    b.Add(shapes::Lathe(EggProfile(0.065f, 0.3f, 0.3f), 28, 60), Glossy(c),
          turn * Placement({0, -0.02f, 0}, {0, 0, 90}));
    b.Add(shapes::RoundedBox({0.08f, 0.06f, 0.04f}, 0.015f, 2), Glossy(c),
          turn * Placement({0.0f, 0.06f, 0}));
    Rod(b, {0.02f, 0.09f, 0}, {0.02f, 0.13f, 0}, 0.004f, Metal(Silver), turn);
    Rod(b, {0.02f, 0.13f, 0}, {0.04f, 0.13f, 0}, 0.004f, Metal(Silver), turn);
    for (int i = 0; i < 3; ++i)
        for (float z : {-1.0f, 1.0f}) {
            // Portholes in pairs at x = 0.06, 0.01 and -0.04, at about the hull's radius. The pane
            // is narrower than its ring and 0.002 thicker, so it stands out on the face of it.
            const Vector3 at(0.06f - i * 0.05f, -0.015f, z * 0.062f);
            b.Add(Cylinder(0.015f, 0.006f, 16), Metal(Silver), turn * Placement(at, {90, 0, 0}));
            b.Add(Cylinder(0.011f, 0.008f, 16), Glossy(windows), turn * Placement(at, {90, 0, 0}));
        }
    // The tail: fins in a cross and a propeller.
    b.Add(shapes::Extrusion({{0, -0.05f}, {0.04f, -0.02f}, {0.04f, 0.02f}, {0, 0.05f}}, 0.006f),
          Glossy(Shade(c, 0.8f)), turn * Placement({-0.16f, -0.02f, 0}));
    // The same fin again, turned a quarter about the hull's axis, which completes the cross.
    b.Add(shapes::Extrusion({{0, -0.05f}, {0.04f, -0.02f}, {0.04f, 0.02f}, {0, 0.05f}}, 0.006f),
          Glossy(Shade(c, 0.8f)), turn * Placement({-0.16f, -0.02f, 0}, {90, 0, 0}));
    // Each blade is a long ball centred on the axis and so reaches out both ways: three of them,
    // 120 degrees apart, show six tips.
    for (int i = 0; i < 3; ++i)
        b.Add(Ball(), Metal(Silver),
              turn * Placement({-0.17f, -0.02f, 0}, {i * 120.0f, 0, 0}, {0.008f, 0.05f, 0.015f}));
}

void Plane(MeshBuilder& b, const Params& p, Color c) {
    const Color stripe = p.Rgb("Stripe", Color(0.15f, 0.3f, 0.65f));
    const glm::mat4 turn = Placement(Vector3(0), {15, -35, 0});
    b.Add(shapes::Lathe(EggProfile(0.03f, 0.32f, 0.5f), 24, 60), Glossy(c),
          turn * Placement(Vector3(0), {0, 0, 90}));
    b.Add(Cylinder(0.0305f, 0.2f, 24), Glossy(stripe),
          turn * Placement({0, -0.006f, 0}, {0, 0, 90}, {1, 1, 0.5f}));
    // Swept wings, the tail fin and planes, engines at the tail.
    const std::vector<Vector2> wing{{0.04f, 0}, {-0.02f, 0}, {-0.07f, 0.15f}, {-0.045f, 0.15f}};
    // The two wings are one outline pitched in opposite directions. Each root starts 0.02 beyond
    // the middle, on the far side, so the wing passes through the body and no gap shows where the
    // fuselage curves away. The tail planes below do the same with 0.01.
    b.Add(shapes::Extrusion(wing, 0.006f), Glossy(c),
          turn * Placement({0.0f, -0.005f, -0.02f}, {90, 0, 0}));
    b.Add(shapes::Extrusion(wing, 0.006f), Glossy(c),
          turn * Placement({0.0f, -0.005f, 0.02f}, {-90, 0, 0}));
    b.Add(shapes::Extrusion({{-0.1f, 0}, {-0.16f, 0}, {-0.17f, 0.08f}, {-0.145f, 0.08f}}, 0.005f),
          Glossy(stripe), turn * Placement({0, 0.01f, 0}));
    for (float s : {-1.0f, 1.0f}) {
        b.Add(shapes::Extrusion({{-0.12f, 0}, {-0.15f, 0}, {-0.17f, 0.05f}, {-0.155f, 0.05f}},
                                0.004f),
              Glossy(c), turn * Placement({0, 0.0f, s * 0.01f}, {s * -90, 0, 0}));
        b.Add(Cylinder(0.012f, 0.05f, 14), Metal(Silver),
              turn * Placement({-0.1f, 0.02f, s * 0.035f}, {0, 0, 90}));
    }
    // Six windows a side, from x = 0.08 back to -0.045, set at z = 0.028, close to the fuselage's
    // radius of 0.03, so that they sit in its skin.
    for (int i = 0; i < 6; ++i)
        for (float z : {-1.0f, 1.0f})
            b.Add(Ball(), Glossy(Glass),
                  turn * Placement({0.08f - i * 0.025f, 0.008f, z * 0.028f}, Vector3(0),
                                   {0.008f, 0.008f, 0.004f}));
    b.Add(Ball(), Glossy(Glass),
          turn * Placement({0.14f, 0.01f, 0}, {0, 0, -20}, {0.03f, 0.012f, 0.04f}));
}

void Helicopter(MeshBuilder& b, const Params& p, Color c) {
    const Color rotor = p.Rgb("Rotor", Dark);
    const glm::mat4 turn = ThreeQuarter(-30);
    b.Add(shapes::Lathe(EggProfile(0.065f, 0.18f, 0.6f), 24, 60), Glossy(c),
          turn * Placement({0.02f, 0, 0}, {0, 0, -90}, {1, 1, 0.9f}));
    b.Add(Ball(), Glossy(Glass),
          turn * Placement({0.07f, 0.01f, 0}, Vector3(0), {0.07f, 0.08f, 0.1f}));
    Rod(b, {-0.05f, 0.01f, 0}, {-0.17f, 0.03f, 0}, 0.012f, Glossy(c), turn);
    b.Add(shapes::Extrusion({{0, 0}, {0.03f, 0}, {0.0f, 0.06f}, {-0.015f, 0.06f}}, 0.005f),
          Glossy(c), turn * Placement({-0.175f, 0.02f, 0}));
    b.Add(Cylinder(0.025f, 0.003f, 16), Satin(rotor),
          turn * Placement({-0.17f, 0.05f, 0.006f}, {90, 0, 0}));
    Rod(b, {0.0f, 0.06f, 0}, {0.0f, 0.085f, 0}, 0.008f, Metal(Silver), turn);
    // Each bar is a full 0.34 long and passes through the mast, so two of them at right angles
    // make four blades.
    for (float a : {15.0f, 105.0f})
        b.Add(Cube(), Satin(rotor),
              turn * Placement({0, 0.087f, 0}, {0, a, 0}, {0.34f, 0.004f, 0.018f}));
    for (float z : {-0.05f, 0.05f}) {
        Rod(b, {-0.07f, -0.085f, z}, {0.09f, -0.085f, z}, 0.006f, Metal(Silver), turn);
        // The struts lean inwards as they rise, from the skid's z to 0.6 of it, where they meet
        // the narrower belly.
        Rod(b, {-0.03f, -0.085f, z}, {-0.02f, -0.04f, z * 0.6f}, 0.005f, Metal(Silver), turn);
        Rod(b, {0.05f, -0.085f, z}, {0.05f, -0.04f, z * 0.6f}, 0.005f, Metal(Silver), turn);
    }
}

void Rocket(MeshBuilder& b, const Params& p, Color c) {
    const Color fins = p.Rgb("Fins", Red);
    const Color flame = p.Rgb("Flame", Color(1.0f, 0.6f, 0.15f));
    b.Add(shapes::Lathe({{0, 0.16f},
                         {0.02f, 0.14f},
                         {0.04f, 0.1f},
                         {0.05f, 0.05f},
                         {0.05f, -0.08f},
                         {0.04f, -0.1f},
                         {0, -0.1f}},
                        28, 30),
          Glossy(c));
    b.Add(shapes::Lathe({{0, 0.16f}, {0.02f, 0.14f}, {0.035f, 0.11f}, {0, 0.11f}}, 28, 30),
          Glossy(fins));
    b.Add(Cylinder(0.018f, 0.008f, 20), Metal(Silver), Placement({0, 0.03f, -0.047f}, {90, 0, 0}));
    // The pane is narrower than the metal ring and reaches 0.003 further out, so the ring frames
    // it.
    b.Add(Cylinder(0.013f, 0.01f, 20), Glossy(Sky), Placement({0, 0.03f, -0.049f}, {90, 0, 0}));
    // A fin is set against the hull at x = 0.045, just inside its radius of 0.05, and then turned
    // about the rocket. Starting at 45 degrees leaves the front, with its porthole, free.
    for (int i = 0; i < 4; ++i)
        b.Add(shapes::Extrusion({{0.0f, 0.0f}, {0.04f, -0.05f}, {0.04f, -0.09f}, {0.0f, -0.05f}},
                                0.008f),
              Glossy(fins),
              Placement(Vector3(0), {0, 45.0f + i * 90.0f, 0}) * Placement({0.045f, -0.03f, 0}));
    b.Add(Cone(0.03f, 0.03f, 16), Metal(Dark), Placement({0, -0.11f, 0}));
    // Turned over, so that the flame's tip points down and its broad end meets the nozzle.
    b.Add(Cone(0.028f, 0.06f, 16), {flame, 0.9f}, Placement({0, -0.15f, 0}, {180, 0, 0}));
}

// A balloon of coloured gores over a wicker basket; Airship: a long envelope
// with fins and a gondola.
void Balloon(MeshBuilder& b, const Params& p, Color c) {
    const Color stripe = p.Rgb("Stripe", Color(0.98f, 0.85f, 0.2f));
    const bool airship = p.Flag("Airship", false);
    const Color basket{0.6f, 0.4f, 0.2f, 1};
    auto gores = [&](const Vector3& v, int count) {
        // atan2 over a full turn lies between -0.5 and 0.5; adding `count` makes the number
        // positive, so the cast to int rounds down throughout. For 12 gores it runs from 6 to 18.
        // Both callers pass an even count, which keeps the colours alternating across the seam at
        // the back.
        const float a = std::atan2(v.z, v.x) / (2 * Pi) * float(count) + float(count);
        return int(a) % 2 ? WithGloss(Color::White(), 0.5f)
                          : WithGloss(Color(stripe.r / std::max(c.r, 0.05f),
                                            stripe.g / std::max(c.g, 0.05f),
                                            stripe.b / std::max(c.b, 0.05f)),
                                      0.5f);
    };
    if (airship) {
        const glm::mat4 turn = ThreeQuarter(-30);
        MeshData envelope = Painted(shapes::Lathe(EggProfile(0.07f, 0.32f, 0.5f), 28, 60),
                                    [&](const Vector3& v) { return gores(v, 6); });
        b.Add(envelope, Satin(c), turn * Placement({0, 0.03f, 0}, {0, 0, 90}));
        // A fin is pushed out from the envelope's axis and then turned about it in quarters. The
        // shift stands to the right and so acts first; the other way round the fins would turn in
        // place.
        for (int i = 0; i < 4; ++i)
            b.Add(shapes::Extrusion({{0, 0}, {0.05f, 0}, {0.0f, 0.05f}, {-0.02f, 0.05f}}, 0.005f),
                  Satin(Shade(c, 0.75f)),
                  turn * Placement({-0.11f, 0.03f, 0}, {i * 90.0f, 0, 0}) *
                      Placement({0, 0.03f, 0}));
        b.Add(shapes::RoundedBox({0.08f, 0.025f, 0.03f}, 0.01f, 2), Satin(basket),
              turn * Placement({0.02f, -0.06f, 0}));
        Rod(b, {0.0f, -0.05f, 0}, {-0.01f, -0.03f, 0}, 0.003f, Satin(Dark), turn);
        Rod(b, {0.04f, -0.05f, 0}, {0.05f, -0.03f, 0}, 0.003f, Satin(Dark), turn);
        return;
    }
    std::vector<Vector2> profile;
    for (int i = 0; i <= 16; ++i) {
        const float t = Pi * i / 16;
        // The second factor stays 1 in the upper half and shrinks in the lower one, which draws
        // the envelope in towards the basket: at 135 degrees the radius is 0.053 instead of 0.078.
        float r = 0.11f * std::sin(t) * (1 - 0.45f * std::max(0.0f, -std::cos(t)));
        if (i == 0) r = 0;
        // Below the widest point heights are stretched by 1.25 for the drawn-out lower part. The
        // cosine is 0 where the factor changes, so there is no jump.
        profile.push_back({r, 0.04f + 0.11f * std::cos(t) * (t > Pi / 2 ? 1.25f : 1.0f)});
    }
    profile.push_back({0.025f, -0.1f});
    MeshData envelope =
        Painted(shapes::Lathe(profile, 24, 70), [&](const Vector3& v) { return gores(v, 12); });
    b.Add(envelope, Satin(c), Placement({0, 0.02f, 0}));
    b.Add(shapes::RoundedBox({0.05f, 0.04f, 0.05f}, 0.008f, 1), Satin(basket),
          Placement({0, -0.135f, 0}));
    for (float x : {-0.02f, 0.02f})
        for (float z : {-0.02f, 0.02f})
            Rod(b, {x, -0.115f, z}, {x * 0.8f, -0.08f, z * 0.8f}, 0.002f, Satin(Dark));
}

void Lighthouse(MeshBuilder& b, const Params& p, Color c) {
    const Color bands = p.Rgb("Bands", Red);
    MeshData tower = Painted(shapes::Lathe({{0.04f, 0.1f}, {0.065f, -0.16f}, {0, -0.16f}}, 24, 40),
                             [&](const Vector3& v) {
                                 // Bands 0.04 high with 0.04 between them. The tower reaches down
                                 // to -0.16, and adding 1 keeps fmod's argument positive. At y =
                                 // 0.05, 1.05 leaves 0.01 and is a band; at 0.02, 1.02 leaves 0.06
                                 // and is not.
                                 return std::fmod(v.y + 1.0f, 0.08f) < 0.04f
                                            ? WithGloss(Color(bands.r / std::max(c.r, 0.05f),
                                                              bands.g / std::max(c.g, 0.05f),
                                                              bands.b / std::max(c.b, 0.05f)),
                                                        0.4f)
                                            : WithGloss(Color::White(), 0.4f);
                             });
    b.Add(tower, Satin(c));
    // The tower's profile starts at a radius of 0.04, not on the axis, so it is open at the top.
    // The gallery, 0.055 wide, closes it.
    b.Add(Cylinder(0.055f, 0.012f, 24), Satin(Dark), Placement({0, 0.105f, 0}));
    b.Add(Cylinder(0.032f, 0.045f, 12), {Color(1.0f, 0.92f, 0.55f), 0.9f},
          Placement({0, 0.135f, 0}));
    // Six upright bars at a radius of 0.034, just outside the lamp's 0.032, carry the eye up to
    // the roof.
    for (int i = 0; i < 6; ++i) {
        const float a = 2 * Pi * i / 6;
        Rod(b, {0.034f * std::cos(a), 0.11f, 0.034f * std::sin(a)},
            {0.034f * std::cos(a), 0.16f, 0.034f * std::sin(a)}, 0.003f, Satin(Dark));
    }
    b.Add(Cone(0.045f, 0.04f, 24), Glossy(bands), Placement({0, 0.178f, 0}));
    b.Add(Torus(0.055f, 0.004f, 24, 6), Satin(Dark), Placement({0, 0.125f, 0}));
    b.Add(shapes::RoundedBox({0.04f, 0.045f, 0.01f}, 0.008f, 1), Satin(Dark),
          Placement({0, -0.135f, -0.062f}, {-5, 0, 0}));
    b.Add(Cylinder(0.12f, 0.03f, 10), Matte(Color(0.5f, 0.48f, 0.45f)), Placement({0, -0.175f, 0}));
}

void Windmill(MeshBuilder& b, const Params& p, Color c) {
    const Color sails = p.Rgb("Sails", White);
    const Color cap = p.Rgb("Cap", Red);
    b.Add(shapes::Lathe({{0.045f, 0.08f}, {0.07f, -0.14f}, {0, -0.14f}}, 8, 20), Satin(c));
    b.Add(shapes::Lathe({{0, 0.14f}, {0.055f, 0.08f}, {0.05f, 0.075f}, {0, 0.075f}}, 16, 30),
          Satin(cap));
    b.Add(shapes::RoundedBox({0.035f, 0.055f, 0.01f}, 0.012f, 1), Satin(Wood),
          Placement({0, -0.115f, -0.063f}, {-6, 0, 0}));
    b.Add(Cube(), Glossy(Sky), Placement({0, 0.0f, -0.055f}, {-6, 0, 0}, {0.02f, 0.025f, 0.004f}));
    // Four lattice sails on a hub in front of the cap, turned a little.
    const glm::mat4 hub = Placement({0, 0.09f, -0.06f}, {0, 0, 20});
    b.Add(Cylinder(0.012f, 0.03f, 12), Satin(Dark), hub * Placement(Vector3(0), {90, 0, 0}));
    for (int i = 0; i < 4; ++i) {
        const glm::mat4 arm = hub * Placement({0, 0, -0.01f}, {0, 0, i * 90.0f});
        b.Add(Cube(), Satin(Wood),
              arm * Placement({0, 0.075f, 0}, Vector3(0), {0.008f, 0.15f, 0.006f}));
        // The cloth lies to one side of the spar, at x = 0.022, as on a real mill. The laths below
        // are nearer to the viewer than the cloth, so they show as a lattice on it.
        b.Add(Cube(), Satin(sails),
              arm * Placement({0.022f, 0.09f, 0.001f}, Vector3(0), {0.035f, 0.11f, 0.003f}));
        for (int k = 0; k < 4; ++k)
            b.Add(Cube(), Satin(Wood),
                  arm * Placement({0.022f, 0.045f + k * 0.03f, -0.001f}, Vector3(0),
                                  {0.04f, 0.004f, 0.004f}));
    }
}

void Castle(MeshBuilder& b, const Params& p, Color c) {
    const Color roofs = p.Rgb("Roofs", Color(0.2f, 0.35f, 0.7f));
    // Walls with battlements, four round towers with cone roofs, a keep and a gate.
    b.Add(shapes::RoundedBox({0.24f, 0.1f, 0.18f}, 0.004f, 1), Satin(c), Placement({0, -0.07f, 0}));
    // Seven blocks 0.033 apart and 0.018 wide along the front and the back wall, so that the gaps
    // are about as wide as the blocks. They sit on the wall's top edge at -0.02.
    for (int i = 0; i < 7; ++i)
        for (float z : {-0.09f, 0.09f})
            b.Add(Cube(), Satin(c),
                  Placement({-0.1f + i * 0.033f, -0.01f, z}, Vector3(0), {0.018f, 0.02f, 0.014f}));
    for (float x : {-0.12f, 0.12f})
        for (float z : {-0.09f, 0.09f}) {
            b.Add(Cylinder(0.032f, 0.16f, 16), Satin(Shade(c, 1.05f)), Placement({x, -0.04f, z}));
            b.Add(Cone(0.042f, 0.07f, 16), Satin(roofs), Placement({x, 0.075f, z}));
        }
    b.Add(shapes::RoundedBox({0.1f, 0.12f, 0.08f}, 0.004f, 1), Satin(Shade(c, 0.95f)),
          Placement({0, 0.02f, 0.02f}));
    // A cone of four sides is a pyramid; the turn of 45 degrees lines its edges up with the
    // corners of the keep.
    b.Add(Cone(0.07f, 0.07f, 4), Satin(roofs), Placement({0, 0.115f, 0.02f}, {0, 45, 0}));
    Rod(b, {0, 0.15f, 0.02f}, {0, 0.19f, 0.02f}, 0.002f, Satin(Dark));
    b.Add(Cube(), Satin(Red),
          Placement({0.012f, 0.182f, 0.02f}, Vector3(0), {0.022f, 0.014f, 0.002f}));
    b.Add(shapes::Extrusion(
              {{-0.025f, 0}, {0.025f, 0}, {0.025f, 0.04f}, {0, 0.055f}, {-0.025f, 0.04f}}, 0.006f),
          Satin(Wood), Placement({0, -0.12f, -0.09f}));
    for (float x : {-0.05f, 0.05f})
        b.Add(Cube(), Satin(Dark),
              Placement({x, 0.03f, -0.021f}, Vector3(0), {0.012f, 0.025f, 0.004f}));
}

void RobotDog(MeshBuilder& b, const Params& p, Color c) {
    const Color eyes = p.Rgb("Eyes", Color(0.3f, 0.9f, 1.0f));
    const glm::mat4 turn = ThreeQuarter(-35);
    b.Add(shapes::RoundedBox({0.18f, 0.07f, 0.08f}, 0.025f, 3), Glossy(c),
          turn * Placement({0, 0.0f, 0}));
    b.Add(shapes::RoundedBox({0.08f, 0.065f, 0.07f}, 0.022f, 3), Glossy(c),
          turn * Placement({0.12f, 0.05f, 0}));
    b.Add(shapes::RoundedBox({0.045f, 0.03f, 0.045f}, 0.012f, 2), Glossy(Shade(c, 0.9f)),
          turn * Placement({0.165f, 0.035f, 0}));
    b.Add(shapes::RoundedBox({0.02f, 0.03f, 0.072f}, 0.008f, 2), Glossy(Dark),
          turn * Placement({0.155f, 0.06f, 0}));
    for (float z : {-0.018f, 0.018f}) {
        // The eyes stand slightly proud of the dark visor, whose front is at x = 0.165. The ears
        // reuse z, spread by 1.6.
        b.Add(Ball(), {eyes, 0.6f},
              turn * Placement({0.166f, 0.06f, z}, Vector3(0), {0.008f, 0.014f, 0.014f}));
        b.Add(shapes::Extrusion({{-0.015f, 0}, {0.015f, 0}, {0, 0.04f}}, 0.006f),
              Glossy(Shade(c, 0.8f)), turn * Placement({0.11f, 0.08f, z * 1.6f}, {0, 90, -15}));
    }
    for (float x : {-0.065f, 0.065f})
        for (float z : {-0.045f, 0.045f}) {
            // The upper leg ends and the lower one begins at the knee, 0.015 forward of the hip.
            // The two ends must stay equal, since no ball covers the joint.
            Rod(b, {x, -0.02f, z}, {x + 0.015f, -0.07f, z}, 0.011f, Metal(Silver), turn);
            Rod(b, {x + 0.015f, -0.07f, z}, {x, -0.11f, z}, 0.01f, Glossy(c), turn);
            b.Add(Ball(), Satin(Dark),
                  turn * Placement({x, -0.115f, z}, Vector3(0), {0.03f, 0.015f, 0.025f}));
        }
    Rod(b, {-0.09f, 0.01f, 0}, {-0.14f, 0.06f, 0}, 0.007f, Metal(Silver), turn);
    b.Add(Ball(), {eyes, 0.6f},
          turn * Placement({-0.145f, 0.065f, 0}, Vector3(0), Vector3(0.018f)));
}

void Hologram(MeshBuilder& b, const Params& p, Color c) {
    const Color base = p.Rgb("Base", Color(0.2f, 0.2f, 0.24f));
    // A projector disc and a light figure of a planet with rings floating over it.
    b.Add(shapes::Lathe({{0, 0.0f}, {0.09f, 0.0f}, {0.11f, -0.02f}, {0.11f, -0.035f}, {0, -0.035f}},
                        32, 30),
          Metal(base), Placement({0, -0.11f, 0}));
    b.Add(Cylinder(0.06f, 0.004f, 28), {c, 0.9f}, Placement({0, -0.108f, 0}));
    b.Add(Painted(engine::ProceduralMesh::Sphere(24, 16),
                  [&](const Vector3& v) {
                      // Scan lines: the sphere's y runs from -0.5 to 0.5, so the argument runs
                      // from 0 to 12 and gives six bright and six dim bands.
                      return WithGloss(std::fmod(v.y * 12 + 6, 2.0f) < 1
                                           ? Color::White()
                                           : Color(0.65f, 0.8f, 0.85f),
                                       0.9f);
                  }),
          {c, 0.9f}, Placement({0, 0.04f, 0}, Vector3(0), Vector3(0.13f)));
    b.Add(Torus(0.1f, 0.006f, 36, 6), {Mix(c, Color::White(), 0.4f), 0.9f},
          Placement({0, 0.04f, 0}, {25, 0, 10}));
    // Four thin rings widening from 0.05 to 0.074 as they rise from the projector to just below
    // the planet, which suggests the cone of its light.
    for (int i = 0; i < 4; ++i)
        b.Add(Torus(0.05f + i * 0.008f, 0.0025f, 28, 4), {c, 0.9f},
              Placement({0, -0.09f + i * 0.02f, 0}));
}

void Orrery(MeshBuilder& b, const Params& p, Color c) {
    const Color metal = p.Rgb("Metal", Gold);
    // A planetarium model: the sun on a stand, planets on rings round it, the
    // rings tipped to the viewer so that they show as rings, on a starry base.
    // A starry backdrop behind it stood over it like a mushroom's cap.
    MeshData base =
        Painted(shapes::Lathe(
                    {{0, 0}, {0.07f, 0}, {0.11f, -0.035f}, {0.11f, -0.045f}, {0, -0.045f}}, 28, 30),
                [&](const Vector3& v) {
                    const float star = std::sin(v.x * 90) * std::sin(v.z * 80);
                    // The product exceeds 0.85 in small spots only, which become the stars. A
                    // factor of 6 lifts them out of a dark base colour, where a plain white of 1
                    // would leave that colour unchanged.
                    return WithGloss(star > 0.85f ? Color(6, 6, 5) : Color::White(), 0.7f);
                });
    b.Add(base, Glossy(c), Placement({0, -0.12f, 0}));
    Rod(b, {0, -0.12f, 0}, {0, 0.0f, 0}, 0.007f, Metal(metal));
    b.Add(Ball(), {Color(1.0f, 0.75f, 0.2f), 0.9f},
          Placement({0, 0.02f, 0}, Vector3(0), Vector3(0.065f)));
    const Color planets[] = {{0.7f, 0.5f, 0.4f, 1},
                             {0.3f, 0.55f, 0.95f, 1},
                             {0.9f, 0.35f, 0.2f, 1},
                             {0.85f, 0.75f, 0.5f, 1}};
    // Centred on the sun at y = 0.02, so the rings circle it however far they are tipped. Rings
    // and planets both go through this frame, which keeps the planets on their rings.
    const glm::mat4 tip = Placement({0, 0.02f, 0}, {-25, 0, 0});
    for (int i = 0; i < 4; ++i) {
        // Radii go from 0.06 to 0.135. The angles step by 95 degrees, 40, 135, 230 and 325, so
        // that the planets are spread round the sun instead of standing in a row.
        const float r = 0.06f + i * 0.025f, a = glm::radians(40.0f + i * 95.0f);
        b.Add(Torus(r, 0.003f, 40, 4), Metal(metal), tip);
        const Vector3 at(r * std::cos(a), 0, r * std::sin(a));
        b.Add(Ball(), Glossy(planets[i]),
              tip * Placement(at, Vector3(0), Vector3(0.022f + 0.008f * (i % 2))));
    }
}

void TimeMachine(MeshBuilder& b, const Params& p, Color c) {
    const Color glow = p.Rgb("Glow", Color(0.4f, 0.9f, 1.0f));
    // A brass seat on a round platform before a big spinning dial.
    b.Add(Cylinder(0.14f, 0.025f, 32), Metal(c), Placement({0, -0.12f, 0}));
    b.Add(Torus(0.14f, 0.008f, 32, 6), Metal(Gold), Placement({0, -0.108f, 0}));
    // Ring, glowing disc, marks and hands are all placed in this frame, so they lean back as one.
    const glm::mat4 dial = Placement({0, 0.03f, 0.06f}, {-10, 0, 0});
    b.Add(Torus(0.11f, 0.012f, 40, 8), Metal(Gold), dial * Placement(Vector3(0), {90, 0, 0}));
    b.Add(Cylinder(0.095f, 0.006f, 40), {glow, 0.9f}, dial * Placement(Vector3(0), {90, 0, 0}));
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * Pi * i / 12;
        b.Add(Cube(), Metal(Gold),
              dial * Placement({0.085f * std::cos(a), 0.085f * std::sin(a), -0.005f},
                               {0, 0, glm::degrees(a)}, {0.02f, 0.006f, 0.004f}));
    }
    // The two hands lie at slightly different depths, so that they do not flicker where they cross
    // at the centre.
    Rod(b, {0, 0, -0.006f}, {0.05f, 0.04f, -0.006f}, 0.005f, Metal(Gold), dial);
    Rod(b, {0, 0, -0.007f}, {-0.03f, 0.06f, -0.007f}, 0.004f, Metal(Gold), dial);
    Rod(b, {0, -0.11f, 0.06f}, {0, -0.08f, 0.06f}, 0.015f, Metal(Gold));
    b.Add(shapes::RoundedBox({0.09f, 0.02f, 0.07f}, 0.008f, 2), Satin(Red),
          Placement({0, -0.06f, -0.05f}));
    b.Add(shapes::RoundedBox({0.09f, 0.07f, 0.015f}, 0.008f, 2), Satin(Red),
          Placement({0, -0.03f, -0.015f}, {-10, 0, 0}));
    Rod(b, {0, -0.11f, -0.05f}, {0, -0.07f, -0.05f}, 0.01f, Metal(Gold));
    Rod(b, {0.06f, -0.11f, -0.09f}, {0.07f, -0.03f, -0.1f}, 0.005f, Metal(Silver));
    b.Add(Ball(), Glossy(Red), Placement({0.07f, -0.025f, -0.1f}, Vector3(0), Vector3(0.02f)));
}

void SpaceSuit(MeshBuilder& b, const Params& p, Color c) {
    const Color visor = p.Rgb("Visor", Color(0.95f, 0.7f, 0.25f));
    // A helmet with a gold visor on the suit's shoulders, a chest pack and a flag patch.
    b.Add(shapes::RoundedBox({0.26f, 0.1f, 0.14f}, 0.045f, 3), Satin(c), Placement({0, -0.11f, 0}));
    b.Add(Ball(), Satin(c), Placement({0, 0.03f, 0}, Vector3(0), Vector3(0.18f)));
    b.Add(Torus(0.07f, 0.014f, 28, 8), Metal(Silver), Placement({0, -0.055f, 0}));
    // The visor is a ball pushed forward through the helmet: it reaches z = -0.095 while the
    // helmet ends at -0.09, and at the sides it is narrower, so it breaks the surface at the front
    // alone.
    b.Add(Ball(), Glossy(visor), Placement({0, 0.04f, -0.045f}, Vector3(0), {0.13f, 0.1f, 0.1f}));
    b.Add(shapes::RoundedBox({0.08f, 0.045f, 0.02f}, 0.008f, 1), Satin(Silver),
          Placement({0, -0.1f, -0.075f}));
    for (int i = 0; i < 3; ++i)
        b.Add(Cylinder(0.006f, 0.005f, 10),
              Glossy(i == 0   ? Red
                     : i == 1 ? Color(0.3f, 0.8f, 0.35f)
                              : Color(0.25f, 0.5f, 0.95f)),
              Placement({-0.022f + i * 0.022f, -0.1f, -0.086f}, {90, 0, 0}));
    b.Add(Cube(), Satin(Red),
          Placement({-0.1f, -0.09f, -0.06f}, {0, -30, 0}, {0.03f, 0.02f, 0.003f}));
    // The blue corner of the flag: smaller than the red patch, turned by the same 30 degrees and
    // set a little nearer to the viewer.
    b.Add(Cube(), Satin(Color(0.2f, 0.3f, 0.7f)),
          Placement({-0.107f, -0.085f, -0.064f}, {0, -30, 0}, {0.012f, 0.01f, 0.003f}));
}

} // namespace

// Hands out one table, built at the first call and kept until the program ends, so callers may
// hold on to the reference and to the entries in it. Initialisation of a local static is guarded
// by the language, so two threads cannot build it twice.
const std::map<std::string, LargeProductRecipe>& LargeProductRecipes() {
    using Make = void (*)(MeshBuilder&, const Params&, Color);
    static const std::map<std::string, LargeProductRecipe> recipes = [] {
        // The names that recipes are looked up by. A new product needs its function above and a
        // line here. If a name appeared twice, emplace would keep the first and drop the second
        // without a word.
        const std::pair<const char*, Make> list[] = {{"sneaker", Sneaker},
                                                     {"backpack", Backpack},
                                                     {"glasses", Glasses},
                                                     {"scarf", Scarf},
                                                     {"coat", Coat},
                                                     {"ring", Ring},
                                                     {"necklace", Necklace},
                                                     {"gem", Gem},
                                                     {"pearl", Pearl},
                                                     {"kettle", Kettle},
                                                     {"blender", Blender},
                                                     {"microwave", Microwave},
                                                     {"television", Television},
                                                     {"armchair", Armchair},
                                                     {"rug", Rug},
                                                     {"piano", Piano},
                                                     {"turntable", Turntable},
                                                     {"clock", Clock},
                                                     {"chandelier", Chandelier},
                                                     {"oillamp", OilLamp},
                                                     {"crystalball", CrystalBall},
                                                     {"painting", Painting},
                                                     {"scroll", Scroll},
                                                     {"goldbar", GoldBar},
                                                     {"harp", Harp},
                                                     {"swan", Swan},
                                                     {"figure", Figure},
                                                     {"sceptre", Sceptre},
                                                     {"egg", Egg},
                                                     {"rock", Rock},
                                                     {"fossil", Fossil},
                                                     {"gamepad", Gamepad},
                                                     {"headphones", Headphones},
                                                     {"umbrella", Umbrella},
                                                     {"drone", Drone},
                                                     {"bicycle", Bicycle},
                                                     {"scooter", Scooter},
                                                     {"motorbike", Motorbike},
                                                     {"racecar", RaceCar},
                                                     {"flyingcar", FlyingCar},
                                                     {"boat", Boat},
                                                     {"surfboard", Surfboard},
                                                     {"submarine", Submarine},
                                                     {"plane", Plane},
                                                     {"helicopter", Helicopter},
                                                     {"rocket", Rocket},
                                                     {"balloon", Balloon},
                                                     {"lighthouse", Lighthouse},
                                                     {"windmill", Windmill},
                                                     {"castle", Castle},
                                                     {"robotdog", RobotDog},
                                                     {"hologram", Hologram},
                                                     {"orrery", Orrery},
                                                     {"timemachine", TimeMachine},
                                                     {"spacesuit", SpaceSuit}};
        std::map<std::string, LargeProductRecipe> table;
        // A named copy for the capture: emscripten's clang cannot capture a structured binding.
        for (const auto& entry : list)
            table.emplace(entry.first,
                          [make = entry.second](MeshBuilder& b, const nlohmann::json& j,
                                                const std::string& recipe, Color c) {
                              // Every recipe takes a Scale, for the wide ones at the ends of a row.
                              const Params p{j, recipe};
                              const float scale = p.Number("Scale", 1);
                              // Without a scale the recipe draws straight into the caller's
                              // builder, which spares building and copying a second mesh.
                              if (scale == 1) return make(b, p, c);
                              // Written as "not greater than 0" so that NaN is refused along with
                              // zero and negative numbers. Zero would flatten the product to a
                              // point, and a negative scale would turn its faces inside out.
                              if (!(scale > 0))
                                  throw std::runtime_error(recipe + ": Scale must be positive");
                              // The product is built apart first, because the caller's builder may
                              // already hold other parts that must keep their size. It is then
                              // added as one mesh, scaled about the origin, with white paint so
                              // that the colours already in it are kept.
                              MeshBuilder unscaled;
                              make(unscaled, p, c);
                              b.Add(unscaled.Take(), {Color::White(), 1},
                                    Placement(Vector3(0), Vector3(0), Vector3(scale)));
                          });
        return table;
    }();
    return recipes;
}

} // namespace scenes
