/*
 * Makes product meshes in code from named recipes. ProductModel looks the name up in AllRecipes,
 * which joins the recipes here with those of LargeProductRecipes, runs the recipe on a fresh
 * MeshBuilder, centres the result and keeps it in the looks cache under a key of name, parameters
 * and colour. A recipe is a plain function that adds painted parts to the builder in units where a
 * product is about 0.3 across, with the front towards negative z. Recipes need not centre
 * themselves, as Centre runs after them. IsProductRecipe reads the same table and is hooked in for
 * the content reader during static initialisation.
 */
#include "cashier/looks/ProductModels.h"

#include "cashier/content/GameplayContent.h"

#include "cashier/looks/LargeProductModels.h"
#include "cashier/looks/LooksCache.h"
#include "cashier/looks/RecipeParts.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/trigonometric.hpp>
#include <map>
#include <mutex>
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

constexpr Color LeafGreen{0.25f, 0.6f, 0.2f, 1};
constexpr Color Stem{0.35f, 0.22f, 0.1f, 1};

using Recipe = std::function<void(MeshBuilder&, const Params&, Color)>;

// ---- food -------------------------------------------------------------------------------

void Fruit(MeshBuilder& b, const Params& p, Color c) {
    // Squash scales the heights alone, so a smaller value gives a flatter fruit of the same width;
    // the stem and the leaf use it too, to stay on top.
    const float squash = p.Number("Squash", 0.92f);
    // A round body with a dimple at the top where the stem grows.
    std::vector<Vector2> profile;
    // The profile runs from the top pole to the bottom one. The sin(2t) term is positive above the
    // middle and negative below, which gives the fruit shoulders: 45 degrees from the top the
    // radius is 0.097, at the same distance from the bottom 0.086.
    for (int i = 0; i <= 16; ++i) {
        float t = engine::math::Pi * i / 16;
        float r = 0.13f * std::sin(t) * (1.0f + 0.06f * std::sin(t * 2));
        float y = 0.13f * squash * std::cos(t);
        // The rounded sine of pi is not exactly zero, so the end points are put on the axis by
        // hand to close the body.
        if (i == 0 || i == 16) r = 0;
        // With the default squash the pole drops from 0.120 to 0.100 while the next ring stays at
        // 0.117, so the surface dips inwards.
        if (i == 0) y -= 0.02f; // the dimple
        profile.push_back({r, y});
    }
    b.Add(shapes::Lathe(profile, 28, 80), Satin(c));
    // Centred on the undimpled top, the 0.06 long stem reaches down to about 0.09 and so ends
    // inside the body, below the dimple.
    b.Add(Cylinder(0.008f, 0.06f, 8), Matte(Stem),
          Placement({0.004f, 0.13f * squash, 0}, {0, 0, -12}));
    if (p.Flag("Leaf", true))
        b.Add(Ball(), Satin(LeafGreen),
              Placement({0.035f, 0.13f * squash + 0.01f, 0}, {0, 0, -30}, {0.07f, 0.012f, 0.035f}));
}

// Turns a lemon upright on the lathe and then lays it down; the leaf is placed in the final pose,
// with the same 20 degree turn.
void Lemon(MeshBuilder& b, const Params&, Color c) {
    std::vector<Vector2> profile;
    for (int i = 0; i <= 16; ++i) {
        float t = engine::math::Pi * i / 16;
        // Full in the middle, drawn out to a nub at each end: blunt ends read as a melon.
        float r = 0.09f * std::pow(std::sin(t), 1.2f);
        // This also replaces a possible NaN: the rounded sine of pi can fall just below zero, and
        // std::pow of a negative base with the exponent 1.2 is not a number.
        if (i == 0 || i == 16) r = 0;
        // The twelfth power confines the stretch to the ends: at the pole the height grows by 22
        // percent, from 0.13 to 0.159, but 45 degrees away by only a third of a percent. The
        // exponent is even, so both ends stretch alike.
        profile.push_back({r, 0.13f * std::cos(t) * (1 + 0.22f * std::pow(std::cos(t), 12.0f))});
    }
    // Lies on its side, a little turned to show its pointed ends.
    b.Add(shapes::Lathe(profile, 24, 80), Satin(c), Placement({0, 0, 0}, {0, 20, 90}));
    b.Add(Ball(), Satin(LeafGreen),
          Placement({-0.12f, 0.07f, -0.02f}, {0, 20, 20}, {0.07f, 0.01f, 0.03f}));
}

// Stacks the carton from its body, which spans y from -0.1 to 0.1, so the gable starts at 0.1 and
// its ridge lies at 0.17. Changing the body's height means moving the parts above it as well.
void Carton(MeshBuilder& b, const Params& p, Color c) {
    const Color label = p.Rgb("Label", Color(0.2f, 0.45f, 0.85f));
    b.Add(shapes::RoundedBox({0.16f, 0.2f, 0.16f}, 0.008f, 2), Satin(c), Placement({0, 0, 0}));
    // The label is 0.002 wider than the body, so it stands 0.001 proud on each side; faces in the
    // same plane would flicker.
    b.Add(shapes::RoundedBox({0.162f, 0.07f, 0.162f}, 0.006f, 2), Satin(label),
          Placement({0, -0.02f, 0}));
    // The gable top: a triangular prism with a sealed fin along its ridge.
    b.Add(shapes::Extrusion({{-0.08f, 0}, {0.08f, 0}, {0, 0.07f}}, 0.16f), Satin(c),
          Placement({0, 0.1f, 0}, {0, 90, 0}));
    b.Add(Cube(), Satin(Shade(c, 0.9f)),
          Placement({0, 0.175f, 0}, {0, 0, 0}, {0.012f, 0.02f, 0.16f}));
    // The front slope of the gable rises 0.07 over 0.08, about 41 degrees, so a tilt of -40 stands
    // the cap square on it. At z = -0.03 the slope is at height 0.144, and the cap's centre at
    // 0.145 leaves its lower half sunk in.
    b.Add(Cylinder(0.02f, 0.02f, 16), Glossy(label),
          Placement({0.04f, 0.145f, -0.03f}, {-40, 0, 0}));
}

void Loaf(MeshBuilder& b, const Params&, Color c) {
    // A tin loaf: straight pale sides under a domed, darker crust that spills
    // over them, one end cut to show the crumb, and a slice leaning on it; a
    // bun has none of these.
    const glm::mat4 turn = Placement(Vector3(0), {0, -25, 0});
    // The shared turn stands on the left of each product, so the parts are laid out along a
    // straight loaf and then turned together. A part without it would come loose from the rest.
    b.Add(shapes::RoundedBox({0.24f, 0.1f, 0.14f}, 0.02f, 2), Satin(Mix(c, White, 0.2f)),
          turn * Placement({-0.01f, -0.03f, 0}));
    b.Add(Ball(), Satin(Shade(c, 0.85f)),
          turn * Placement({-0.01f, 0.025f, 0}, Vector3(0), {0.26f, 0.1f, 0.16f}));
    // The body ends at x = 0.11; the crumb slab straddles that end and reaches 0.116, which puts
    // it in front of the rounded edge.
    b.Add(shapes::RoundedBox({0.008f, 0.13f, 0.13f}, 0.004f, 1), Matte(Mix(c, White, 0.75f)),
          turn * Placement({0.112f, -0.005f, 0}));
    b.Add(shapes::RoundedBox({0.018f, 0.13f, 0.13f}, 0.01f, 2), Matte(Mix(c, White, 0.7f)),
          turn * Placement({0.14f, -0.02f, 0}, {0, 0, -18}));
    // The scored crust: pale cuts across the dome.
    for (int i = -1; i <= 1; ++i)
        b.Add(shapes::RoundedBox({0.016f, 0.008f, 0.1f}, 0.003f, 1), Matte(Mix(c, White, 0.55f)),
              turn * Placement({i * 0.06f - 0.01f, 0.072f, 0}, {0, 30, 0}));
}

// Builds the bottle from one lathed body with the label, cap and emblem laid over it. Their radii
// follow the body's, so they have to change together.
void Bottle(MeshBuilder& b, const Params& p, Color c) {
    const Color label = p.Rgb("Label", White);
    const Color cap = p.Rgb("Cap", Color(0.9f, 0.2f, 0.15f));
    // Points are radius and height. The profile begins and ends on the axis, which closes the top
    // and the bottom.
    b.Add(shapes::Lathe({{0, 0.14f},
                         {0.03f, 0.14f},
                         {0.03f, 0.1f},
                         {0.07f, 0.04f},
                         {0.075f, 0.0f},
                         {0.075f, -0.13f},
                         {0.065f, -0.145f},
                         {0, -0.145f}},
                        24, 35),
          Glossy(c));
    // Radius 0.077 clears the glass at 0.075, and the label's span from -0.105 to -0.015 stays on
    // the straight part of the wall, between -0.13 and 0.
    b.Add(Cylinder(0.077f, 0.09f), Satin(label), Placement({0, -0.06f, 0}));
    // The cap's lower edge is at 0.1375, just below the neck's top at 0.14, so no gap shows
    // between them.
    b.Add(Cylinder(0.034f, 0.035f, 16), Satin(cap), Placement({0, 0.155f, 0}));
    b.Add(Ball(), Satin(Shade(c, 1.2f)),
          Placement({0, -0.06f, -0.074f}, {0, 0, 0}, {0.07f, 0.05f, 0.01f}));
}

// Uses the box's front plane at z = -0.04 as the base for the printed parts, which are set a
// little further forward so that they are not hidden in the card.
void Cereal(MeshBuilder& b, const Params& p, Color c) {
    const Color panel = p.Rgb("Panel", Color(0.98f, 0.85f, 0.3f));
    b.Add(shapes::RoundedBox({0.22f, 0.3f, 0.08f}, 0.006f, 1), Satin(c));
    // A bowl of flakes printed on the front.
    b.Add(Cube(), Matte(panel), Placement({0, 0.08f, -0.041f}, {0, 0, 0}, {0.18f, 0.07f, 0.002f}));
    b.Add(shapes::Lathe({{0.07f, 0.0f}, {0.05f, -0.04f}, {0, -0.04f}}, 16), Satin(White),
          Placement({0, -0.04f, -0.045f}, {-80, 0, 0}, {1, 1, 0.1f}));
    for (int i = 0; i < 5; ++i)
        b.Add(Ball(), Matte(Color(0.85f, 0.6f, 0.25f)),
              Placement({-0.04f + i * 0.02f, -0.02f + (i % 2) * 0.01f, -0.046f}, {0, 0, 0},
                        {0.025f, 0.02f, 0.006f}));
}

// Lays the product colour over a silver can as a sleeve, so the metal shows at both ends.
void Can(MeshBuilder& b, const Params& p, Color c) {
    const Color band = p.Rgb("Band", White);
    // The rim rises to 0.125 around a lid at 0.12, which leaves the lid sunk by 0.005 as on a real
    // can.
    b.Add(shapes::Lathe({{0, 0.12f},
                         {0.045f, 0.12f},
                         {0.05f, 0.125f},
                         {0.056f, 0.1f},
                         {0.06f, 0.085f},
                         {0.06f, -0.11f},
                         {0.052f, -0.125f},
                         {0, -0.125f}},
                        28, 30),
          {Silver, 0.9f});
    // The sleeve is 0.0005 wider than the wall. It covers heights from -0.095 to 0.075 of a
    // straight wall from -0.11 to 0.085, so a strip of bare metal remains above and below.
    b.Add(Cylinder(0.0605f, 0.17f, 28), Glossy(c), Placement({0, -0.01f, 0}));
    b.Add(Torus(0.0605f, 0.006f), Glossy(band), Placement({0, 0.01f, 0}, {0, 0, 0}, {1, 1.6f, 1}));
    b.Add(shapes::RoundedBox({0.03f, 0.004f, 0.015f}, 0.002f, 1), {Silver, 0.9f},
          Placement({0, 0.123f, -0.015f}));
}

// Stacks two lathed tiers that meet at height 0.03. The cream rings sit at the tiers' upper edges
// and hide the joint and the corner.
void Cake(MeshBuilder& b, const Params& p, Color c) {
    const Color sponge = p.Rgb("Sponge", Color(0.85f, 0.6f, 0.35f));
    const Color cream = p.Rgb("Cream", White);
    b.Add(shapes::Lathe({{0, 0.03f}, {0.13f, 0.03f}, {0.14f, 0.02f}, {0.14f, -0.05f}, {0, -0.05f}},
                        32, 30),
          Satin(c));
    b.Add(
        shapes::Lathe({{0, 0.1f}, {0.09f, 0.1f}, {0.1f, 0.09f}, {0.1f, 0.03f}, {0, 0.03f}}, 32, 30),
        Satin(c), Placement({0, 0, 0}));
    // Cream rings between the tiers, a plate below, a cherry on top.
    b.Add(Torus(0.135f, 0.012f), Satin(cream), Placement({0, 0.03f, 0}));
    b.Add(Torus(0.095f, 0.01f), Satin(cream), Placement({0, 0.1f, 0}));
    b.Add(Cylinder(0.17f, 0.01f, 32), Glossy(White), Placement({0, -0.055f, 0}));
    // The sponge layer is a disc 0.001 wider than the lower tier, so only its edge shows, as a
    // line around the side.
    b.Add(Cylinder(0.141f, 0.012f, 32), Matte(sponge), Placement({0, -0.015f, 0}));
    b.Add(Ball(), Glossy(Color(0.8f, 0.05f, 0.1f)),
          Placement({0, 0.12f, 0}, {0, 0, 0}, Vector3(0.04f)));
    b.Add(Cylinder(0.003f, 0.03f, 6), Matte(Stem), Placement({0.008f, 0.145f, 0}, {0, 0, -20}));
}

// Paints stripes on a sphere and then stretches it, so the pattern is worked out on the round
// shape and stretched along with it.
void Candy(MeshBuilder& b, const Params& p, Color c) {
    const Color stripe = p.Rgb("Stripe", White);
    MeshData body = Painted(engine::ProceduralMesh::Sphere(24, 16), [&](const Vector3& v) {
        // The angle around the x axis is multiplied by three and shifted along x, which makes
        // three spiral stripes. The factor has to be whole: atan2 jumps by a full turn at its
        // seam, and three full turns leave the sine unchanged there, while 2.5 would show a break.
        float a = std::atan2(v.z, v.y) * 3 + v.x * 20;
        // White leaves the candy's own colour, as b.Add tints the painted mesh by c. A threshold
        // of 0.3 rather than 0 keeps the stripes narrower than the gaps, about 40 percent of the
        // surface.
        return std::sin(a) > 0.3f ? stripe : Color::White();
    });
    b.Add(body, Glossy(c), Placement({0, 0, 0}, {0, 0, 0}, {0.15f, 0.11f, 0.11f}));
    // The twisted wrapper ends.
    for (float side : {-1.0f, 1.0f})
        b.Add(Cone(0.05f, 0.07f, 8), Glossy(Shade(c, 1.1f)),
              Placement({side * 0.1f, 0, 0}, {0, 0, side * 90}, {1, 1, 0.5f}));
}

// ---- home -------------------------------------------------------------------------------

void Teapot(MeshBuilder& b, const Params&, Color c) {
    b.Add(shapes::Lathe({{0, 0.07f},
                         {0.05f, 0.07f},
                         {0.09f, 0.05f},
                         {0.11f, 0.0f},
                         {0.1f, -0.05f},
                         {0.07f, -0.08f},
                         {0, -0.08f}},
                        28, 50),
          Glossy(c));
    b.Add(shapes::Lathe({{0, 0.03f}, {0.012f, 0.03f}, {0.02f, 0.01f}, {0.05f, 0}, {0, 0}}, 20, 50),
          Glossy(Shade(c, 0.85f)), Placement({0, 0.07f, 0}));
    b.Add(Ball(), Glossy(White), Placement({0, 0.105f, 0}, {0, 0, 0}, Vector3(0.025f)));
    // Spout forward-left, handle to the right.
    b.Add(Cone(0.03f, 0.12f, 16), Glossy(c),
          Placement({-0.12f, 0.01f, 0}, {0, 0, 50}, {1, 1, 0.7f}));
    // The ring is centred on the body's widest radius, 0.11, so its inner half is buried and the
    // outer half makes the handle.
    b.Add(Torus(0.045f, 0.012f), Glossy(c), Placement({0.11f, 0.0f, 0}, {90, 0, 0}));
}

void Toaster(MeshBuilder& b, const Params&, Color c) {
    b.Add(shapes::RoundedBox({0.26f, 0.16f, 0.14f}, 0.04f, 4), {c, 0.9f});
    // The slots are dark slabs laid on the top at 0.08 and not real holes. The toast below shares
    // their z of 0.03 either way and is thinner, 0.018 against 0.025, so a dark edge shows around
    // it; its lowest 0.025 is hidden in the case.
    b.Add(Cube(), Matte(Dark), Placement({0, 0.08f, -0.03f}, {0, 0, 0}, {0.18f, 0.01f, 0.025f}));
    b.Add(Cube(), Matte(Dark), Placement({0, 0.08f, 0.03f}, {0, 0, 0}, {0.18f, 0.01f, 0.025f}));
    // Two slices of toast popping up.
    for (float z : {-0.03f, 0.03f})
        b.Add(shapes::RoundedBox({0.15f, 0.09f, 0.018f}, 0.02f, 2),
              Matte(Color(0.82f, 0.55f, 0.25f)), Placement({0, 0.1f, z}));
    b.Add(shapes::RoundedBox({0.035f, 0.014f, 0.02f}, 0.005f, 1), Satin(Dark),
          Placement({0.08f, 0.02f, -0.075f}));
    b.Add(Cylinder(0.015f, 0.01f, 12), Satin(Dark),
          Placement({-0.08f, -0.03f, -0.072f}, {90, 0, 0}));
}

void Plant(MeshBuilder& b, const Params& p, Color c) {
    const Color pot = p.Rgb("Pot", Color(0.75f, 0.38f, 0.22f));
    // The pot is filled up to -0.02, below the rim at 0. The soil disc is narrower than the
    // opening and rises 0.005 over that filling, so the soil covers it and the rim still stands
    // out.
    b.Add(shapes::Lathe({{0, -0.02f},
                         {0.075f, -0.02f},
                         {0.085f, 0.0f},
                         {0.085f, -0.025f},
                         {0.06f, -0.14f},
                         {0, -0.14f}},
                        24, 30),
          Satin(pot));
    b.Add(Cylinder(0.07f, 0.01f), Matte(Color(0.25f, 0.16f, 0.1f)), Placement({0, -0.02f, 0}));
    // Leaves fanning out from the soil.
    for (int i = 0; i < 7; ++i) {
        // The yaw spreads the leaves evenly, 51.4 degrees apart, while the tilt cycles through 25,
        // 37 and 49 degrees, so the plant does not look like a regular star.
        float yaw = i * 360.0f / 7, tilt = 25 + (i % 3) * 12;
        // Read from right to left: the ball is stretched to a leaf 0.2 long and raised until its
        // base is near the origin, then leaned over about that base, then turned around the pot.
        // With the raising done after the leaning, the leaves would swing about their middles and
        // leave the soil.
        glm::mat4 m = Placement({0, -0.02f, 0}, {0, yaw, 0}) *
                      Placement({0, 0.0f, 0}, {0, 0, -tilt}) *
                      Placement({0, 0.09f, 0}, {0, 0, 0}, {0.05f, 0.2f, 0.015f});
        // The shade follows the same cycle as the tilt, so the leaves that lean out furthest are
        // the brightest: 0.8, 0.9 and 1.0.
        b.Add(Ball(), Satin(Shade(c, 0.8f + 0.1f * (i % 3))), m);
    }
}

void Lamp(MeshBuilder& b, const Params& p, Color c) {
    const Color base = p.Rgb("Base", Color(0.3f, 0.3f, 0.32f));
    b.Add(shapes::Lathe(
              {{0, -0.12f}, {0.07f, -0.12f}, {0.075f, -0.135f}, {0.075f, -0.145f}, {0, -0.145f}},
              24, 30),
          Glossy(base));
    // The stem runs from -0.125, inside the foot, to 0.045, inside the bulb, so both joints are
    // hidden.
    b.Add(Cylinder(0.008f, 0.17f, 10), Glossy(base), Placement({0, -0.04f, 0}));
    // The profile goes down the outside and up the inside, 0.002 apart, and never touches the
    // axis. That leaves the shade open at both ends and gives it an inner face, so the bulb can be
    // seen from below.
    b.Add(shapes::Lathe({{0.05f, 0.13f}, {0.1f, 0.02f}, {0.098f, 0.02f}, {0.048f, 0.13f}}, 28, 10),
          Satin(c));
    b.Add(Ball(), {Color(1, 0.95f, 0.7f), 0.6f},
          Placement({0, 0.05f, 0}, {0, 0, 0}, Vector3(0.045f)));
}

// Builds the radio outwards from the case's front at z = -0.045: the grille disc reaches -0.05 and
// the bars lie on it up to -0.052. Moving the case's front means moving these too.
void Radio(MeshBuilder& b, const Params& p, Color c) {
    const Color grille = p.Rgb("Grille", Color(0.85f, 0.78f, 0.6f));
    b.Add(shapes::RoundedBox({0.28f, 0.17f, 0.09f}, 0.025f, 3), Satin(c));
    b.Add(Cylinder(0.055f, 0.01f, 24), Matte(grille),
          Placement({-0.06f, -0.01f, -0.045f}, {90, 0, 0}));
    for (int i = -2; i <= 2; ++i)
        b.Add(
            Cube(), Matte(Shade(grille, 0.6f)),
            Placement({-0.06f, -0.01f + i * 0.018f, -0.051f}, {0, 0, 0}, {0.09f, 0.004f, 0.002f}));
    b.Add(Cube(), Glossy(Color(0.95f, 0.85f, 0.5f)),
          Placement({0.07f, 0.03f, -0.046f}, {0, 0, 0}, {0.09f, 0.035f, 0.004f}));
    b.Add(Cylinder(0.018f, 0.015f, 16), Satin(Dark),
          Placement({0.05f, -0.04f, -0.05f}, {90, 0, 0}));
    b.Add(Cylinder(0.018f, 0.015f, 16), Satin(Dark), Placement({0.1f, -0.04f, -0.05f}, {90, 0, 0}));
    // The aerial leans towards positive x, and its lower end, near height 0.068, is buried in the
    // case, whose top is at 0.085.
    b.Add(Cylinder(0.004f, 0.16f, 8), {Silver, 0.9f}, Placement({0.1f, 0.14f, 0.02f}, {0, 0, -25}));
    // The handle's ring is centred on the top of the case, so the lower half is hidden. The scale
    // of 0.6 applies before the turn, so it lowers the handle and leaves its width alone.
    b.Add(Torus(0.07f, 0.008f), Satin(Dark), Placement({0, 0.085f, 0}, {90, 0, 0}, {1, 1, 0.6f}));
}

// ---- sport and fashion ------------------------------------------------------------------

void SoccerBall(MeshBuilder& b, const Params& p, Color c) {
    const Color patch = p.Rgb("Patch", Dark);
    // The twelve pentagons sit at the corners of an icosahedron.
    const float g = 1.618034f;
    std::vector<Vector3> corners;
    for (float s1 : {-1.0f, 1.0f})
        for (float s2 : {-1.0f, 1.0f}) {
            // The corners are (0, 1, g) with its signs varied and its coordinates rotated: three
            // per turn of the inner loop, four turns, twelve in all. They are normalised so that
            // the dot product below is the cosine of an angle.
            corners.push_back(glm::normalize(Vector3(0, s1, s2 * g)));
            corners.push_back(glm::normalize(Vector3(s1, s2 * g, 0)));
            corners.push_back(glm::normalize(Vector3(s2 * g, 0, s1)));
        }
    MeshData ball = Painted(engine::ProceduralMesh::Sphere(40, 28), [&](const Vector3& v) {
        float best = -1;
        for (const Vector3& k : corners)
            best = std::max(best, glm::dot(glm::normalize(v), k));
        // The largest cosine belongs to the nearest corner. The limit of 0.93 makes a round spot
        // reaching about 21.6 degrees from it; neighbouring corners are 63.4 degrees apart, so the
        // spots do not touch. A limit below about 0.85 would make them run together.
        return best > 0.93f ? patch : Color::White();
    });
    b.Add(ball, Satin(c), Placement({0, 0, 0}, {15, 20, 0}, Vector3(0.26f)));
}

// Lathes a dome, paints the stripe into its colours and adds vents placed by the dome's own
// measures, 0.13 wide and 0.12 high. Those two numbers appear again in the vents' formulas and
// have to change with them.
void Helmet(MeshBuilder& b, const Params& p, Color c) {
    const Color stripe = p.Rgb("Stripe", White);
    std::vector<Vector2> shell;
    // A quarter turn from the crown to the rim at radius 0.13 and height 0. The points added after
    // it drop to a lip at -0.02 and close the underside, so the shell is solid and not hollow.
    for (int i = 0; i <= 10; ++i) {
        float t = 0.5f * engine::math::Pi * i / 10;
        shell.push_back({i == 0 ? 0 : 0.13f * std::sin(t), 0.12f * std::cos(t)});
    }
    shell.push_back({0.13f, -0.02f});
    shell.push_back({0.12f, -0.02f});
    shell.push_back({0, -0.02f});
    // A racing stripe painted over the crown, front to back.
    MeshData painted = Painted(shapes::Lathe(shell, 32, 50), [&](const Vector3& v) {
        // The stripe is divided by the shell's colour because the whole mesh is tinted by c
        // afterwards: a stripe channel of 1 on a shell of 0.5 is stored as 2 and comes back as 1.
        // The floor of 0.05 prevents a division by zero on a shell without that colour.
        return std::abs(v.x) < 0.018f && v.y > 0.0f
                   ? Color(stripe.r / std::max(c.r, 0.05f), stripe.g / std::max(c.g, 0.05f),
                           stripe.b / std::max(c.b, 0.05f), 0.8f)
                   : Color(1, 1, 1, 0.8f);
    });
    b.Add(painted, Glossy(c), Placement({0, 0, 0}, {0, 0, 0}, {1, 1, 1.15f}));
    b.Add(Torus(0.128f, 0.008f, 32), Satin(Dark),
          Placement({0, -0.02f, 0}, {0, 0, 0}, {1, 1, 1.15f}));
    // Vents in rows over the crown, front to back, and a short peak at the front:
    // a smooth dome with a visor reads as a mouse or a bowl.
    for (float x : {-0.09f, -0.045f, 0.045f, 0.09f}) {
        // Half the width left in the dome's circle at this x. For x = 0.09 it is 0.094, which
        // gives a height of 0.087 on the dome, less 0.006 to sink the vent; the tilt of 44 degrees
        // then lays it along the slope. The max keeps an x beyond the rim from giving a negative
        // root.
        const float r = std::sqrt(std::max(0.0f, 0.13f * 0.13f - x * x));
        b.Add(Ball(), Matte(Shade(c, 0.25f)),
              Placement({x, 0.12f * r / 0.13f - 0.006f, -0.01f},
                        {0, 0, -glm::degrees(std::asin(x / 0.13f))}, {0.018f, 0.016f, 0.16f}));
    }
    b.Add(shapes::RoundedBox({0.16f, 0.012f, 0.05f}, 0.005f, 2), Glossy(Glass),
          Placement({0, 0.02f, -0.15f}, {-15, 0, 0}));
}

// Draws the deck as a flat outline in x and y, extrudes it and lays it down, with the trucks and
// wheels placed under it in the same turned frame.
void Skateboard(MeshBuilder& b, const Params& p, Color c) {
    const Color wheel = p.Rgb("Wheels", Color(0.95f, 0.8f, 0.2f));
    std::vector<Vector2> deck;
    // The right half circle runs from -90 to 90 degrees and the left one from 90 to 270, so the
    // points go around in one direction. The straight sides need no points: they join the end of
    // one arc to the start of the next. The outline is 0.31 long and 0.09 wide.
    for (int i = 0; i <= 12; ++i) { // a stadium outline: two half circles joined
        float t = engine::math::Pi * (-0.5f + float(i) / 12);
        deck.push_back({0.11f + 0.045f * std::cos(t), 0.045f * std::sin(t)});
    }
    for (int i = 0; i <= 12; ++i) {
        float t = engine::math::Pi * (0.5f + float(i) / 12);
        deck.push_back({-0.11f + 0.045f * std::cos(t), 0.045f * std::sin(t)});
    }
    // Lies flat, turned a little so that its length and wheels show.
    glm::mat4 turn = Placement({0, 0, 0}, {0, 25, 0});
    b.Add(shapes::Extrusion(deck, 0.012f), Satin(c), turn * Placement({0, 0.02f, 0}, {90, 0, 0}));
    // The grip reuses the outline, drawn in a little. Its scale applies before it is laid flat, so
    // 0.97 shortens the length and 0.9 the width. It fills heights 0.026 to 0.028, right on top of
    // the deck.
    b.Add(shapes::Extrusion(deck, 0.002f), Matte(Color(0.15f, 0.15f, 0.16f)),
          turn * Placement({0, 0.027f, 0}, {90, 0, 0}, {0.97f, 0.9f, 1}));
    for (float x : {-0.1f, 0.1f}) {
        b.Add(Cube(), {Silver, 0.8f},
              turn * Placement({x, 0.005f, 0}, {0, 0, 0}, {0.02f, 0.015f, 0.07f}));
        for (float z : {-0.038f, 0.038f})
            b.Add(Cylinder(0.018f, 0.016f, 16), Satin(wheel),
                  turn * Placement({x, -0.005f, z}, {90, 0, 0}));
    }
}

void Perfume(MeshBuilder& b, const Params& p, Color c) {
    const Color cap = p.Rgb("Cap", Gold);
    // A faceted glass body: few segments and hard creases.
    b.Add(shapes::Lathe({{0, 0.05f}, {0.07f, 0.05f}, {0.09f, 0.0f}, {0.08f, -0.08f}, {0, -0.08f}},
                        8, 20),
          {c, 1.0f});
    b.Add(Cylinder(0.02f, 0.03f, 12), {cap, 0.9f}, Placement({0, 0.065f, 0}));
    b.Add(Ball(), Satin(Shade(c, 0.7f)),
          Placement({0.0f, 0.11f, 0}, {0, 0, 0}, {0.06f, 0.05f, 0.06f}));
    b.Add(Cylinder(0.004f, 0.05f, 6), {cap, 0.9f}, Placement({0.035f, 0.09f, 0}, {0, 0, 70}));
}

// Lays the watch out in a frame of its own, tip, and gives the case and the hands frames within
// it, so the whole watch can be tilted by changing one matrix.
void Watch(MeshBuilder& b, const Params& p, Color c) {
    const Color strap = p.Rgb("Strap", Color(0.35f, 0.2f, 0.12f));
    // As in a shop's window: the strap closed in a loop behind the case, the
    // face tipped up to the viewer. The loop is a flat band no wider than the
    // case: a round thick one twice its size reads as a tyre.
    const glm::mat4 tip = Placement(Vector3(0), {30, 0, 0});
    // The scale of 7 stretches the thin tube along the ring's axis, which turns a round ring into
    // a flat band.
    b.Add(Torus(0.085f, 0.006f, 40, 8), Satin(strap),
          tip * Placement({0, -0.01f, 0.055f}, {90, 0, 0}, {1, 7, 1}));
    // The lugs that hold the strap, the case with its bezel, the face and the crown.
    for (float y : {-1.0f, 1.0f})
        b.Add(shapes::RoundedBox({0.05f, 0.03f, 0.02f}, 0.006f, 1), {c, 0.95f},
              tip * Placement({0, y * 0.065f, -0.02f}));
    // In this frame the y axis points out of the face towards the viewer, so the cylinders lie
    // with their flat ends to the front and the bezel's height of 0.015 means the front edge of
    // the case.
    const glm::mat4 up = tip * Placement({0, 0, -0.03f}, {-90, 0, 0});
    b.Add(Cylinder(0.07f, 0.03f, 32), {c, 0.95f}, up);
    b.Add(Torus(0.062f, 0.007f, 32, 8), {Shade(c, 1.1f), 0.95f}, up * Placement({0, 0.015f, 0}));
    // Slightly thicker than the case, 0.032 against 0.03, so the white face comes 0.001 in front
    // of the metal.
    b.Add(Cylinder(0.058f, 0.032f, 32), Satin(White), up);
    // The face ends at z = -0.046, and the hands, 0.002 thick around -0.048, start 0.001 in front
    // of it.
    const glm::mat4 dial = tip * Placement({0, 0, -0.048f});
    // A hand turns about its own middle, so each is moved out along its direction to bring its
    // inner end near the centre. Changing an angle or a length calls for a new position.
    b.Add(Cube(), Matte(Dark),
          dial * Placement({0.012f, 0.012f, 0}, {0, 0, -45}, {0.005f, 0.04f, 0.002f}));
    b.Add(Cube(), Matte(Dark),
          dial * Placement({-0.008f, 0.02f, 0}, {0, 0, 25}, {0.005f, 0.05f, 0.002f}));
    // Marks stand every 30 degrees with their long side pointing to the centre; i % 3 is zero at
    // the quarters, which get the longer mark of 0.012.
    for (int i = 0; i < 12; ++i) {
        float a = engine::math::Pi * 2 * i / 12;
        b.Add(Cube(), Matte(Shade(c, 0.6f)),
              dial * Placement({0.046f * std::cos(a), 0.046f * std::sin(a), 0},
                               {0, 0, glm::degrees(a)}, {i % 3 ? 0.007f : 0.012f, 0.004f, 0.002f}));
    }
    b.Add(Cylinder(0.009f, 0.014f, 12), {c, 0.95f},
          tip * Placement({0.077f, 0, -0.03f}, {0, 0, 90}));
}

void Handbag(MeshBuilder& b, const Params& p, Color c) {
    const Color clasp = p.Rgb("Clasp", Gold);
    b.Add(
        shapes::Extrusion({{-0.15f, -0.1f}, {0.15f, -0.1f}, {0.11f, 0.08f}, {-0.11f, 0.08f}}, 0.1f),
        Satin(c));
    // The flap is 0.104 thick on a bag of 0.1, so it shows 0.002 in front and behind. Its top edge
    // is that of the bag.
    b.Add(shapes::Extrusion({{-0.115f, 0.04f}, {0.115f, 0.04f}, {0.11f, 0.08f}, {-0.11f, 0.08f}},
                            0.104f),
          Satin(Shade(c, 0.8f)));
    // The ring is centred on the bag's top edge, so its lower half disappears inside and the upper
    // half is the handle.
    b.Add(Torus(0.07f, 0.008f), Satin(Shade(c, 0.7f)),
          Placement({0, 0.08f, 0}, {90, 0, 0}, {1, 1.2f, 1}));
    b.Add(shapes::RoundedBox({0.04f, 0.025f, 0.01f}, 0.004f, 1), {clasp, 0.9f},
          Placement({0, 0.045f, -0.054f}));
}

// ---- electronics ------------------------------------------------------------------------

void Speaker(MeshBuilder& b, const Params& p, Color c) {
    const Color cone = p.Rgb("Cone", Color(0.25f, 0.25f, 0.28f));
    b.Add(shapes::RoundedBox({0.17f, 0.3f, 0.15f}, 0.02f, 3), Satin(c));
    // Each pair is a driver's height and radius. Ring, cone and dome all take their width from the
    // radius; the two rings keep clear of each other, the lower ending near 0.01 and the upper
    // starting near 0.06.
    for (const auto& [y, r] : {std::pair{-0.05f, 0.06f}, std::pair{0.09f, 0.03f}}) {
        b.Add(Torus(r, 0.008f), Glossy(Silver), Placement({0, y, -0.075f}, {90, 0, 0}));
        b.Add(shapes::Lathe({{0, -0.01f}, {r * 0.3f, -0.01f}, {r, 0.01f}, {0, 0.01f}}, 24),
              Matte(cone), Placement({0, y, -0.07f}, {-90, 0, 0}));
        b.Add(Ball(), Glossy(Dark), Placement({0, y, -0.078f}, {0, 0, 0}, Vector3(r * 0.5f)));
    }
}

void CameraBody(MeshBuilder& b, const Params& p, Color c) {
    const Color trim = p.Rgb("Trim", Silver);
    b.Add(shapes::RoundedBox({0.26f, 0.15f, 0.09f}, 0.02f, 3), Satin(c));
    b.Add(shapes::RoundedBox({0.262f, 0.04f, 0.092f}, 0.01f, 2), {trim, 0.8f},
          Placement({0, 0.055f, 0}));
    // The turn of 90 degrees sends the profile's y into z, so the end at -0.06 becomes the front
    // of the lens at z = -0.11 and the end at 0.01 lies at -0.04, inside the case. The glass disc
    // is therefore placed at -0.11.
    b.Add(shapes::Lathe({{0, -0.06f},
                         {0.05f, -0.06f},
                         {0.055f, -0.05f},
                         {0.055f, 0.0f},
                         {0.045f, 0.01f},
                         {0, 0.01f}},
                        28, 30),
          Satin(Dark), Placement({0, -0.01f, -0.05f}, {90, 0, 0}));
    b.Add(Cylinder(0.035f, 0.004f, 24), {Glass, 1.0f}, Placement({0, -0.01f, -0.11f}, {90, 0, 0}));
    b.Add(Torus(0.052f, 0.004f), {trim, 0.9f}, Placement({0, -0.01f, -0.1f}, {90, 0, 0}));
    b.Add(Cylinder(0.015f, 0.015f, 12), {trim, 0.8f}, Placement({0.09f, 0.08f, 0}));
    b.Add(shapes::RoundedBox({0.05f, 0.025f, 0.01f}, 0.004f, 1), Glossy(White),
          Placement({-0.08f, 0.045f, -0.046f}));
}

void Guitar(MeshBuilder& b, const Params& p, Color c) {
    const Color neck = p.Rgb("Neck", Color(0.3f, 0.18f, 0.1f));
    // A figure-of-eight body outline: two circles blended.
    std::vector<Vector2> body;
    // The loop stops before 48 because the outline closes by itself; a last point at a full turn
    // would repeat the first.
    for (int i = 0; i < 48; ++i) {
        float t = 2 * engine::math::Pi * i / 48;
        float y = std::sin(t);
        // The lower half is wider than the upper, 0.11 against 0.085.
        float width = y < 0 ? 0.11f : 0.085f;
        // A bell curve pinches the outline, most at y = 0.1, where the width falls to 0.82 of
        // itself. It fades quickly: at the bottom, y = -1, hardly anything is taken off.
        float waist = 1.0f - 0.18f * std::exp(-std::pow((y - 0.1f) * 3.5f, 2.0f));
        body.push_back({width * std::cos(t) * waist, 0.1f * y});
    }
    glm::mat4 tilt = Placement({0, 0, 0}, {0, 0, -35});
    b.Add(shapes::Extrusion(body, 0.05f), Glossy(c), tilt * Placement({0, -0.08f, 0}));
    // The sound hole is a dark disc through the body, 0.002 thicker than it, so it shows on both
    // faces without a real hole.
    b.Add(Cylinder(0.032f, 0.052f, 24), Matte(Dark), tilt * Placement({0, -0.06f, 0}, {90, 0, 0}));
    // The neck spans y from -0.01 to 0.25; the head starts at 0.24, and the strings run from the
    // bridge at about -0.13 to 0.255, so these parts overlap and show no gaps.
    b.Add(Cube(), Satin(neck),
          tilt * Placement({0, 0.12f, -0.01f}, {0, 0, 0}, {0.03f, 0.26f, 0.02f}));
    b.Add(shapes::RoundedBox({0.045f, 0.06f, 0.02f}, 0.008f, 1), Satin(neck),
          tilt * Placement({0, 0.27f, -0.01f}));
    b.Add(Cube(), Satin(Dark),
          tilt * Placement({0, -0.13f, -0.026f}, {0, 0, 0}, {0.06f, 0.012f, 0.004f}));
    for (int s = -2; s <= 2; ++s)
        b.Add(Cube(), Glossy(Silver),
              tilt * Placement({s * 0.005f, 0.06f, -0.027f}, {0, 0, 0}, {0.0012f, 0.39f, 0.001f}));
}

// Makes a screen device of any proportions from Width and Height. The margins are fixed lengths
// while the app tiles scale with the width: at 0.12 a tile is 0.019 wide and the next one starts
// 0.031 further on.
void Device(MeshBuilder& b, const Params& p, Color c) {
    const float w = p.Number("Width", 0.12f), h = p.Number("Height", 0.24f);
    const Color screen = p.Rgb("Screen", Color(0.2f, 0.45f, 0.8f));
    // Stands up, leaning back a little, screen to the front.
    glm::mat4 lean = Placement({0, 0, 0}, {-12, 0, 0});
    b.Add(shapes::RoundedBox({w, h, 0.014f}, 0.007f + 0.05f * w, 4), {c, 0.7f}, lean);
    b.Add(shapes::RoundedBox({w - 0.014f, h - 0.03f, 0.002f}, 0.01f, 2), {Dark, 1.0f},
          lean * Placement({0, 0, -0.007f}));
    // The layers come forward step by step: the case ends at z = -0.007, the black frame at
    // -0.008, the screen at -0.0095 and the tiles at -0.0103. The fixed margins leave a screen
    // only for a width above 0.03 and a height above 0.06.
    b.Add(shapes::RoundedBox({w - 0.03f, h - 0.06f, 0.002f}, 0.008f, 2), Glossy(screen),
          lean * Placement({0, 0.0f, -0.0085f}));
    // App tiles on the screen.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            b.Add(shapes::RoundedBox({w * 0.16f, w * 0.16f, 0.001f}, 0.003f, 1),
                  Glossy(Mix(White, screen, 0.25f * ((row + col) % 3))),
                  lean * Placement({(col - 1) * w * 0.26f, h * 0.22f - row * w * 0.26f, -0.0098f}));
    b.Add(Cylinder(0.005f, 0.002f, 12), Glossy(Dark),
          lean * Placement({0, h * 0.5f - 0.008f, -0.0095f}, {90, 0, 0}));
}

void Laptop(MeshBuilder& b, const Params& p, Color c) {
    const Color screen = p.Rgb("Screen", Color(0.25f, 0.5f, 0.85f));
    b.Add(shapes::RoundedBox({0.32f, 0.014f, 0.2f}, 0.006f, 2), {c, 0.6f},
          Placement({0, -0.06f, 0}));
    b.Add(Cube(), Matte(Shade(c, 0.45f)),
          Placement({0, -0.052f, 0.02f}, {0, 0, 0}, {0.27f, 0.002f, 0.09f}));
    b.Add(Cube(), Satin(Shade(c, 0.85f)),
          Placement({0, -0.052f, -0.06f}, {0, 0, 0}, {0.09f, 0.002f, 0.05f}));
    // The lid stands open at the back, its screen towards the front.
    glm::mat4 lid = Placement({0, -0.06f, 0.1f}, {-15, 0, 0});
    // The lid's frame has its origin on the hinge, at the back edge of the base. The panel is 0.2
    // high and moved up by 0.1, so its lower edge lies on the hinge and the tilt turns it about
    // that edge.
    b.Add(shapes::RoundedBox({0.32f, 0.2f, 0.01f}, 0.006f, 2), {c, 0.6f},
          lid * Placement({0, 0.1f, 0}));
    b.Add(Cube(), Glossy(screen),
          lid * Placement({0, 0.1f, -0.0055f}, {0, 0, 0}, {0.29f, 0.17f, 0.002f}));
    b.Add(Cube(), Glossy(Mix(screen, White, 0.6f)),
          lid * Placement({-0.06f, 0.13f, -0.007f}, {0, 0, 0}, {0.1f, 0.06f, 0.001f}));
}

void Globe(MeshBuilder& b, const Params& p, Color c) {
    const Color land = p.Rgb("Land", Color(0.35f, 0.7f, 0.3f));
    MeshData sphere = Painted(engine::ProceduralMesh::Sphere(40, 28), [&](const Vector3& v) {
        // Smooth lumpy continents from a few waves over the sphere.
        float n = std::sin(v.x * 9 + 1.3f) * std::sin(v.y * 7 + 0.4f) +
                  std::sin(v.z * 11 - v.x * 5) * 0.6f + std::sin(v.y * 15 + v.z * 4) * 0.3f;
        // The waves have fixed phases, so the continents are the same each time. Raising 0.35
        // leaves less land. Land is divided by the sea's colour to cancel the tint that b.Add
        // applies to the whole sphere, with 0.05 as a floor against a zero channel.
        return n > 0.35f ? Color(land.r / std::max(c.r, 0.05f), land.g / std::max(c.g, 0.05f),
                                 land.b / std::max(c.b, 0.05f), 0.1f)
                         : Color(1, 1, 1, 0.7f);
    });
    // Sphere and ring take the same tilt of 23 degrees and the same centre; the ring's radius of
    // 0.112 leaves a small gap around the sphere.
    b.Add(sphere, Glossy(c), Placement({0, 0.03f, 0}, {0, 0, 23}, Vector3(0.2f)));
    // A half-ring holding the axis and a round foot.
    b.Add(Torus(0.112f, 0.006f, 32), {Gold, 0.9f},
          Placement({0, 0.03f, 0}, {90, 0, 23}, {1, 1, 1}));
    b.Add(Cylinder(0.01f, 0.06f, 10), {Gold, 0.9f}, Placement({0, -0.1f, 0}));
    b.Add(shapes::Lathe({{0, -0.12f}, {0.05f, -0.12f}, {0.07f, -0.14f}, {0, -0.14f}}, 24, 30),
          Glossy(Color(0.3f, 0.2f, 0.12f)));
}

// Builds the tube along the y axis of one frame, aim, and the tripod outside it, so the tube can
// be pointed elsewhere while the legs stay upright.
void Telescope(MeshBuilder& b, const Params& p, Color c) {
    const Color trim = p.Rgb("Trim", Gold);
    glm::mat4 aim = Placement({0, 0.06f, 0}, {0, 30, 60});
    b.Add(Cylinder(0.035f, 0.26f, 24), Glossy(c), aim);
    // The eyepiece spans -0.2 to -0.12 and the main tube ends at -0.13, so they overlap by 0.01.
    b.Add(Cylinder(0.025f, 0.08f, 20), Glossy(c), aim * Placement({0, -0.16f, 0}));
    b.Add(Torus(0.037f, 0.006f), {trim, 0.9f}, aim * Placement({0, 0.12f, 0}));
    b.Add(Torus(0.037f, 0.006f), {trim, 0.9f}, aim * Placement({0, -0.02f, 0}));
    b.Add(Cylinder(0.03f, 0.005f, 20), {Glass, 1.0f}, aim * Placement({0, 0.131f, 0}));
    // The legs are one leg turned by 0, 120 and 240 degrees. Its own tilt brings the upper end
    // close to the axis, just above the tube's pivot, and sends the foot out to about 0.07.
    for (int i = 0; i < 3; ++i)
        b.Add(Cylinder(0.006f, 0.2f, 8), Satin(Color(0.35f, 0.22f, 0.12f)),
              Placement({0, 0.06f, 0}, {0, i * 120.0f, 0}) *
                  Placement({0, -0.08f, 0.035f}, {-22, 0, 0}));
}

// Stacks the robot from rounded boxes, with the face in layers: a dark plate on the head's front
// and the eyes set into the plate's surface.
void Robot(MeshBuilder& b, const Params& p, Color c) {
    const Color eyes = p.Rgb("Eyes", Color(0.3f, 0.9f, 1.0f));
    b.Add(shapes::RoundedBox({0.14f, 0.13f, 0.1f}, 0.02f, 3), {c, 0.7f}, Placement({0, -0.05f, 0}));
    b.Add(shapes::RoundedBox({0.12f, 0.09f, 0.09f}, 0.025f, 3), {c, 0.7f},
          Placement({0, 0.07f, 0}));
    b.Add(shapes::RoundedBox({0.09f, 0.04f, 0.01f}, 0.01f, 2), Glossy(Dark),
          Placement({0, 0.075f, -0.045f}));
    for (float x : {-0.022f, 0.022f})
        b.Add(Ball(), {eyes, 0.5f},
              Placement({x, 0.075f, -0.05f}, {0, 0, 0}, {0.022f, 0.022f, 0.008f}));
    b.Add(Cylinder(0.004f, 0.04f, 8), {Silver, 0.8f}, Placement({0, 0.13f, 0}));
    b.Add(Ball(), Glossy(Color(0.95f, 0.25f, 0.2f)),
          Placement({0, 0.155f, 0}, {0, 0, 0}, Vector3(0.02f)));
    b.Add(Cube(), Satin(Shade(c, 0.6f)),
          Placement({0, -0.04f, -0.051f}, {0, 0, 0}, {0.06f, 0.04f, 0.002f}));
    // x is the side, -1 or 1. It mirrors the position and the sign of the arm's tilt, so both
    // hands point outwards.
    for (float x : {-1.0f, 1.0f}) {
        b.Add(shapes::RoundedBox({0.03f, 0.1f, 0.03f}, 0.012f, 2), {Silver, 0.8f},
              Placement({x * 0.088f, -0.05f, 0}, {0, 0, x * 10}));
        b.Add(shapes::RoundedBox({0.045f, 0.03f, 0.06f}, 0.01f, 2), {Shade(c, 0.7f), 0.6f},
              Placement({x * 0.04f, -0.13f, 0}));
    }
}

// ---- treasures --------------------------------------------------------------------------

void Vase(MeshBuilder& b, const Params& p, Color c) {
    const Color band = p.Rgb("Band", Gold);
    // The profile begins at radius 0.05 and not on the axis, so the mouth stays open, and ends on
    // the axis, which closes the foot.
    std::vector<Vector2> profile{
        {0.05f, 0.15f},   {0.055f, 0.14f}, {0.045f, 0.11f}, {0.04f, 0.08f},   {0.07f, 0.02f},
        {0.095f, -0.04f}, {0.09f, -0.09f}, {0.06f, -0.13f}, {0.065f, -0.15f}, {0, -0.15f}};
    b.Add(shapes::Lathe(profile, 32, 50), Glossy(c));
    // A dark disc just inside the lip stands for the hollow; the vase has no inner wall that could
    // be seen through the mouth.
    b.Add(Cylinder(0.045f, 0.01f, 24), Matte(Shade(c, 0.3f)), Placement({0, 0.146f, 0}));
    b.Add(Torus(0.093f, 0.006f, 32), {band, 0.9f}, Placement({0, -0.04f, 0}));
    b.Add(Torus(0.042f, 0.005f, 32), {band, 0.9f}, Placement({0, 0.09f, 0}));
}

void Statue(MeshBuilder& b, const Params& p, Color c) {
    const Color plinth = p.Rgb("Plinth", Color(0.25f, 0.22f, 0.2f));
    b.Add(shapes::RoundedBox({0.12f, 0.07f, 0.12f}, 0.006f, 1), Glossy(plinth),
          Placement({0, -0.125f, 0}));
    // A bust: a round socle, broad shoulders wider than they are tall, a neck and
    // a head with a face (nose, brows) under a cap of hair. Shoulders turned on a
    // lathe under a round head read as a chess pawn.
    b.Add(shapes::Lathe(
              {{0, -0.07f}, {0.03f, -0.07f}, {0.022f, -0.08f}, {0.045f, -0.09f}, {0, -0.09f}}, 20,
              40),
          Satin(Shade(c, 0.92f)));
    b.Add(Ball(), Satin(c), Placement({0, -0.035f, 0}, Vector3(0), {0.2f, 0.1f, 0.1f}));
    b.Add(Cylinder(0.024f, 0.05f, 16), Satin(c), Placement({0, 0.02f, 0}));
    b.Add(Ball(), Satin(c), Placement({0, 0.075f, 0}, Vector3(0), {0.078f, 0.095f, 0.085f}));
    // The hair is an ellipsoid a little larger than the head but moved up and back. Its front ends
    // near z = -0.036, behind the head's at -0.043, so the face stays free; moved further forward
    // it would cover the brows and then the face.
    b.Add(Ball(), Satin(Shade(c, 0.88f)),
          Placement({0, 0.093f, 0.008f}, {-15, 0, 0}, {0.085f, 0.075f, 0.088f}));
    b.Add(Ball(), Satin(c), Placement({0, 0.068f, -0.043f}, {-10, 0, 0}, {0.014f, 0.028f, 0.02f}));
    for (float x : {-0.016f, 0.016f})
        b.Add(Ball(), Satin(Shade(c, 0.65f)),
              Placement({x, 0.083f, -0.036f}, Vector3(0), {0.018f, 0.009f, 0.008f}));
}

void Chest(MeshBuilder& b, const Params& p, Color c) {
    const Color metal = p.Rgb("Metal", Gold);
    b.Add(shapes::RoundedBox({0.26f, 0.12f, 0.16f}, 0.008f, 1), Satin(c),
          Placement({0, -0.04f, 0}));
    // A rounded lid: an arch extruded along the chest's length.
    std::vector<Vector2> arch{{-0.08f, 0}};
    // Goes from left to right over half an ellipse, 0.08 wide to each side and 0.06 high. The
    // extrusion closes the straight base by itself.
    for (int i = 0; i <= 10; ++i) {
        float t = engine::math::Pi * (1 - float(i) / 10);
        arch.push_back({0.08f * std::cos(t), 0.06f * std::sin(t)});
    }
    b.Add(shapes::Extrusion(arch, 0.26f), Satin(Shade(c, 1.1f)),
          Placement({0, 0.02f, 0}, {0, 90, 0}));
    for (float x : {-0.09f, 0.09f}) {
        // The straps are 0.005 larger than the box in height and depth, so they stand 0.0025
        // proud. Over the lid the same arch is used again, enlarged by 4 and 5 percent for the
        // same reason.
        b.Add(Cube(), {metal, 0.9f}, Placement({x, -0.04f, 0}, {0, 0, 0}, {0.02f, 0.125f, 0.165f}));
        b.Add(shapes::Extrusion(arch, 0.02f), {metal, 0.9f},
              Placement({x, 0.02f, 0}, {0, 90, 0}, {1.04f, 1.05f, 1}));
    }
    b.Add(shapes::RoundedBox({0.04f, 0.05f, 0.015f}, 0.005f, 1), {metal, 0.9f},
          Placement({0, 0.01f, -0.085f}));
    b.Add(Ball(), Matte(Dark), Placement({0, 0.0f, -0.093f}, {0, 0, 0}, {0.01f, 0.016f, 0.004f}));
}

// Holds two separate models: with the Tiara flag the first is built in full and the function
// returns, without it the closed crown below is built. Only the colour and the Jewel parameter are
// common to both.
void Crown(MeshBuilder& b, const Params& p, Color c) {
    const Color jewel = p.Rgb("Jewel", Color(0.85f, 0.1f, 0.2f));
    if (p.Flag("Tiara", false)) {
        // A tiara: an open band whose points rise to a tall one at the front,
        // no velvet cap; with one it is a crown.
        // Leaning back to face the viewer looking down on it.
        const glm::mat4 lean = Placement(Vector3(0), {25, 0, 0});
        b.Add(Torus(0.1f, 0.008f, 40, 8), {c, 0.95f},
              lean * Placement({0, -0.07f, 0}, Vector3(0), {1, 1.5f, 0.7f}));
        // Nine points from -80 to 80 degrees leave the back open.
        for (int i = -4; i <= 4; ++i) {
            const float yaw = i * 20.0f;
            // The fourth power makes the middle point stand out: 0.15 high at the front, 0.078 at
            // 40 degrees and 0.04 at 80. The pearl uses the same height and so sits on the tip.
            const float h = 0.04f + 0.11f * std::pow(std::cos(glm::radians(yaw)), 4.0f);
            const glm::mat4 around = lean * Placement(Vector3(0), {0, yaw, 0});
            b.Add(shapes::Extrusion({{-0.024f, 0}, {0.024f, 0}, {0, h}}, 0.006f), {c, 0.95f},
                  around * Placement({0, -0.07f, -0.07f}));
            b.Add(Ball(), Glossy(White),
                  around * Placement({0, -0.07f + h, -0.07f}, Vector3(0), Vector3(0.018f)));
        }
        b.Add(Ball(), {jewel, 1.0f},
              lean * Placement({0, -0.02f, -0.075f}, Vector3(0), {0.04f, 0.05f, 0.016f}));
        return;
    }
    // The profile covers the band's top, outside and bottom but not its inside; the cloth cylinder
    // at radius 0.108 stands close behind and fills the opening.
    b.Add(shapes::Lathe({{0.11f, -0.03f}, {0.115f, -0.03f}, {0.115f, -0.09f}, {0.11f, -0.09f}}, 40,
                        30),
          {c, 0.95f});
    b.Add(Cylinder(0.108f, 0.055f, 40), Matte(Color(0.55f, 0.08f, 0.15f)),
          Placement({0, -0.06f, 0}));
    b.Add(Ball(), Satin(Color(0.55f, 0.08f, 0.15f)),
          Placement({0, -0.03f, 0}, {0, 0, 0}, {0.2f, 0.1f, 0.2f}));
    // Eight points around the band, each with a pearl; jewels on the band.
    for (int i = 0; i < 8; ++i) {
        // Each point is made at the front and turned about the crown's axis in steps of 45
        // degrees. Its tip is at 0.035, with the pearl just above. Even steps take the Jewel
        // colour and odd ones blue, which alternates cleanly since eight is even.
        float yaw = i * 45.0f;
        glm::mat4 around = Placement({0, 0, 0}, {0, yaw, 0});
        b.Add(shapes::Extrusion({{-0.04f, 0}, {0.04f, 0}, {0, 0.07f}}, 0.008f), {c, 0.95f},
              around * Placement({0, -0.035f, -0.112f}));
        b.Add(Ball(), Glossy(White),
              around * Placement({0, 0.04f, -0.112f}, {0, 0, 0}, Vector3(0.018f)));
        b.Add(Ball(), {i % 2 ? Color(0.1f, 0.3f, 0.9f) : jewel, 1.0f},
              around * Placement({0, -0.06f, -0.117f}, {0, 0, 0}, {0.022f, 0.022f, 0.01f}));
    }
}

void Diamond(MeshBuilder& b, const Params&, Color c) {
    // Crown and pavilion with hard facets; it stands on its point, a little tilted.
    // Glossy short of metal: shaded as metal, a pale stone loses its diffuse
    // light and reads as grey steel; a brighter table catches the light on top.
    const glm::mat4 stand = Placement({0, 0, 0}, {12, 0, 8});
    // Ten segments leave 36 degrees between sides, well above the crease angle of 10, so the
    // facets keep sharp edges. The profile goes from the flat table over the widest ring at 0.13
    // down to a point on the axis.
    b.Add(shapes::Lathe({{0, 0.06f}, {0.08f, 0.06f}, {0.13f, 0.02f}, {0.13f, 0.01f}, {0, -0.13f}},
                        10, 10),
          {c, 0.85f}, stand);
    // The table is a thin disc slightly smaller than the flat top, 0.079 against 0.08, and rises
    // 0.0015 above it so that it covers the stone's own face.
    b.Add(Cylinder(0.079f, 0.002f, 10), {Mix(c, White, 0.35f), 0.85f},
          stand * Placement({0, 0.0605f, 0}));
}

void Car(MeshBuilder& b, const Params& p, Color c) {
    const Color glass = p.Rgb("Glass", Color(0.2f, 0.3f, 0.4f));
    // A sports car: a low wedge from a sharp nose to a fastback tail, a low
    // cabin set back, big wheels, seen from the front three-quarters. A tall
    // box with a square cabin seen from behind read as a toy taxi.
    glm::mat4 turn = Placement({0, 0, 0}, {0, 30, 0});
    // The side view is drawn with the nose at positive x and extruded across the car's width;
    // everything else is placed in this frame and turned along with it.
    b.Add(shapes::Extrusion({{-0.17f, -0.045f},
                             {0.17f, -0.045f},
                             {0.18f, -0.02f},
                             {0.15f, 0.0f},
                             {0.04f, 0.025f},
                             {-0.01f, 0.062f},
                             {-0.07f, 0.062f},
                             {-0.16f, 0.025f},
                             {-0.17f, 0.0f}},
                            0.15f),
          {c, 0.95f}, turn);
    // This outline lies inside the body's, and the extrusion is 0.002 wider, so the glass shows
    // only as windows on the two sides. A body line lowered under these points would let it come
    // through the roof.
    b.Add(shapes::Extrusion(
              {{0.035f, 0.027f}, {-0.008f, 0.058f}, {-0.068f, 0.058f}, {-0.13f, 0.03f}}, 0.152f),
          Glossy(glass), turn);
    // A spoiler over the tail and a dark intake under the nose.
    b.Add(Cube(), {Shade(c, 0.8f), 0.9f},
          turn * Placement({-0.155f, 0.04f, 0}, {0, 0, -8}, {0.035f, 0.006f, 0.15f}));
    for (float z : {-0.06f, 0.06f})
        b.Add(Cube(), Satin(Dark),
              turn * Placement({-0.155f, 0.02f, z}, Vector3(0), {0.01f, 0.03f, 0.008f}));
    b.Add(Cube(), Satin(Dark),
          turn * Placement({0.172f, -0.03f, 0}, Vector3(0), {0.01f, 0.012f, 0.1f}));
    // The wheels reach z = 0.088, past the body's side at 0.075. The hubs are 0.002 thicker than
    // the tyres and so show on their outer faces.
    for (float x : {-0.105f, 0.11f})
        for (float z : {-0.072f, 0.072f}) {
            b.Add(Cylinder(0.042f, 0.032f, 24), Satin(Dark),
                  turn * Placement({x, -0.04f, z}, {90, 0, 0}));
            b.Add(Cylinder(0.024f, 0.034f, 16), {Silver, 0.9f},
                  turn * Placement({x, -0.04f, z}, {90, 0, 0}));
        }
    for (float z : {-0.05f, 0.05f}) {
        b.Add(Ball(), {Color(1, 1, 0.85f), 0.8f},
              turn * Placement({0.16f, -0.002f, z}, {0, 0, -20}, {0.012f, 0.012f, 0.035f}));
        b.Add(Ball(), {Color(0.9f, 0.1f, 0.1f), 0.8f},
              turn * Placement({-0.172f, 0.005f, z}, {0, 0, 0}, {0.01f, 0.012f, 0.03f}));
    }
}

// These names are what content refers to, so renaming one breaks the products that use it. The
// table is built on the first call, which lets code that runs during static initialisation use it
// too.
const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes{{"fruit", Fruit},
                                                       {"lemon", Lemon},
                                                       {"carton", Carton},
                                                       {"loaf", Loaf},
                                                       {"bottle", Bottle},
                                                       {"cereal", Cereal},
                                                       {"can", Can},
                                                       {"cake", Cake},
                                                       {"candy", Candy},
                                                       {"teapot", Teapot},
                                                       {"toaster", Toaster},
                                                       {"plant", Plant},
                                                       {"lamp", Lamp},
                                                       {"radio", Radio},
                                                       {"ball", SoccerBall},
                                                       {"helmet", Helmet},
                                                       {"skateboard", Skateboard},
                                                       {"perfume", Perfume},
                                                       {"watch", Watch},
                                                       {"handbag", Handbag},
                                                       {"speaker", Speaker},
                                                       {"camera", CameraBody},
                                                       {"guitar", Guitar},
                                                       {"device", Device},
                                                       {"laptop", Laptop},
                                                       {"globe", Globe},
                                                       {"telescope", Telescope},
                                                       {"robot", Robot},
                                                       {"vase", Vase},
                                                       {"statue", Statue},
                                                       {"chest", Chest},
                                                       {"crown", Crown},
                                                       {"diamond", Diamond},
                                                       {"car", Car}};
    return recipes;
}

// The recipes above and those of the later levels, in one table.
const std::map<std::string, Recipe>& AllRecipes() {
    static const std::map<std::string, Recipe> all = [] {
        // Starts from a copy of the recipes here. As emplace leaves an existing entry alone, a
        // large recipe with a name already in the table is ignored.
        std::map<std::string, Recipe> table = Recipes();
        // A named copy for the capture: emscripten's clang cannot capture a structured binding.
        for (const auto& entry : LargeProductRecipes())
            table.emplace(entry.first,
                          [make = entry.second](MeshBuilder& b, const Params& p, Color c) {
                              // The later recipes take the raw JSON and the recipe's name as two
                              // arguments, so Params is taken apart here to give both kinds one
                              // signature.
                              make(b, p.j, p.recipe, c);
                          });
        return table;
    }();
    return all;
}

// Centres the model on the origin so that it sits like the others on the row.
void Centre(MeshData& mesh) {
    // The bounds are measured before any point moves. A bottle from -0.145 to 0.1725 has its
    // middle at 0.01375 and ends up at 0.15875 either way, which is the half height
    // BuildProductModel returns. A shift leaves the normals valid, so positions are all that
    // changes.
    const engine::MeshBounds bounds = mesh.Bounds();
    const Vector3 mid = (bounds.min + bounds.max) * 0.5f;
    for (Vector3& p : mesh.positions)
        p -= mid;
}

} // namespace

// The name has to match exactly, including its case.
bool IsProductRecipe(const std::string& recipe) {
    return AllRecipes().count(recipe) > 0;
}

// The content reader checks the products' recipes against this table.
const bool kRecipesKnown = (IsKnownProductRecipe = &IsProductRecipe, true);

// The names come out in alphabetical order, as the table is a std::map.
std::vector<std::string> ProductRecipes() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : AllRecipes())
        names.push_back(name);
    return names;
}

namespace {

// What of a model's parameters can shape its mesh, as a cache key: the members
// a recipe may read (a number, a flag, a colour of three or four numbers) as
// they are, any other member by its name and kind alone, so that a value of
// any size or depth costs nothing here and still misses the cache (its recipe
// then says what is wrong with it).
std::string ParamsKey(const nlohmann::json& params) {
    // The name's length goes first, so a name that itself contains "=" or ";" cannot imitate
    // another set of members. {"Leaf": false, "Squash": 0.8} gives "4:Leaf=false;6:Squash=0.8;".
    // Parameters that are not an object give an empty key, like an empty object.
    std::string key;
    if (!params.is_object()) return key;
    for (const auto& [name, value] : params.items()) {
        key += std::to_string(name.size()) + ":" + name + "=";
        // The size is tested before the elements, so a long array is turned away without walking
        // through it.
        const bool colour = value.is_array() && value.size() >= 3 && value.size() <= 4 &&
                            std::all_of(value.begin(), value.end(),
                                        [](const nlohmann::json& v) { return v.is_number(); });
        // A text under "Label" becomes "5:Label=?string;", whatever it says, and so never shares a
        // key with a proper colour there.
        if (value.is_number() || value.is_boolean() || colour)
            key += value.dump();
        else
            key += std::string("?") + value.type_name();
        key += ";";
    }
    return key;
}

} // namespace

// Returns the cached mesh for this recipe, these parameters and this colour, or builds it. An
// unknown name throws before the cache is touched; BuildProductModel adds the product's name to
// that message.
std::shared_ptr<const MeshData> ProductModel(const std::string& recipe,
                                             const nlohmann::json& params, Color color) {
    auto it = AllRecipes().find(recipe);
    if (it == AllRecipes().end())
        throw std::runtime_error("unknown model Recipe '" + engine::Log::Excerpt(recipe, 40) + "'");
    // Scene loads rebuild the scene but not its models: they are made once.
    const std::string key = "product " + recipe + ParamsKey(params) + std::to_string(color.r) +
                            "," + std::to_string(color.g) + "," + std::to_string(color.b);
    // The lambda refers to this call's arguments and to it, so it must not be kept beyond the
    // call. The table never changes once built, so the iterator stays valid.
    return CachedLook<MeshData>(key, [&] {
        MeshBuilder builder;
        it->second(builder, Params{params, recipe}, color);
        MeshData mesh = builder.Take();
        // Centring has to come before the mesh is wrapped as const, since from then on it is
        // shared by all products with the same key.
        Centre(mesh);
        return std::make_shared<const MeshData>(std::move(mesh));
    });
}

} // namespace scenes
