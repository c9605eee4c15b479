// The shadow of a coin over the counter, seen from straight above: how dark it
// makes the lit counter and how wide its soft edge is, on the filtered shadow
// map; and no surface shadows itself.
#include "engine/render/RenderSettings.h"
#include "support/CounterScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using namespace windowtest;

namespace {

constexpr float CounterTop = 0.25f;
constexpr float CoinWidth = 0.1f;
// The sun travels +x, 60 degrees down: a coin's shadow falls to its right.
constexpr float SunPitch = 60;
constexpr float AmbientGrey = 0.4f;

struct CoinOverCounter : CounterScene {
    Object* coin = nullptr;

    CoinOverCounter(int mode, float height, float strength) : CounterScene(320, 320) {
        product->SetActive(false);
        light->transform().SetEulerAngles({SunPitch, 90, 0});
        light->SetShadowMode(mode);
        light->shadowStrength = strength;
        RenderSettings& ambient = engine.GetModule<RenderSettings>();
        ambient.ambientLight = ambient.ambientGroundLight =
            Color(AmbientGrey, AmbientGrey, AmbientGrey, 1);
        coin = Box("Coin", {0, CounterTop + height, 0}, {CoinWidth, 0.015f, CoinWidth},
                   Color(0.9f, 0.6f, 0.3f, 1));
        coin->GetComponent<MeshRenderer>()->mesh = MeshKind::Cylinder;
        // Straight above the shadow, close enough for a few millimetres a pixel.
        const float shadowX = height / std::tan(SunPitch * 3.14159265f / 180);
        camera->transform().SetPosition({shadowX, CounterTop + 1.2f, 0});
        camera->transform().SetEulerAngles({90, 0, 0});
    }

    // The counter's brightness along the line through the shadow, every millimetre.
    std::vector<int> Row(float from, float to) const {
        std::vector<int> row;
        for (float x = from; x <= to; x += 0.001f)
            row.push_back(At({x, CounterTop, 0}).Sum());
        return row;
    }
};

struct ShadowMeasure {
    float darkest = 0; // of the lit counter's brightness
    float middle = 0;  // the same, under the coin's middle
    float edge = 0;    // world units from 10 % to 90 % of the way back to the lit counter
};

// Measured on the shadow's far side, from its darkest point out into the light.
ShadowMeasure Measure(int mode, float height, float strength = 0.6f) {
    CoinOverCounter s(mode, height, strength);
    s.Draw();
    const float shadowX = height / std::tan(SunPitch * 3.14159265f / 180);
    const std::vector<int> row = s.Row(shadowX - 0.02f, shadowX + 0.2f);
    const int lit = row.back();
    const auto darkestAt = std::min_element(row.begin(), row.end());
    const float drop = float(lit - *darkestAt);
    auto firstAbove = [&](float share) {
        return std::find_if(darkestAt, row.end(),
                            [&](int v) { return float(v) >= float(*darkestAt) + share * drop; }) -
               row.begin();
    };
    return {float(*darkestAt) / float(lit), float(row[20]) / float(lit),
            float(firstAbove(0.9f) - firstAbove(0.1f)) * 0.001f};
}

} // namespace

// With a shadow strength the shadow keeps the ambient light and the rest of
// the sun's share: darker by a measured amount, never black.
TEST(ShadowLight, TheShadowDarkensTheLitCounterByTheLightsStrength) {
    const float direct = std::sin(SunPitch * 3.14159265f / 180);
    for (float strength : {1.0f, 0.6f, 0.3f}) {
        const float expected = (AmbientGrey + direct * (1 - strength)) / (AmbientGrey + direct);
        EXPECT_NEAR(Measure(1, 0.3f, strength).darkest, expected, 0.04f) << "strength " << strength;
    }
    EXPECT_NEAR(Measure(2, 0.3f, 0).darkest, 1.0f, 0.02f) << "strength 0: no shadow";
}

// The edge is soft and widens with the coin's height over the counter, as
// under a light of some size: tight where a coin lies on the counter, wide
// under one still falling; the soft mode's light is larger than the hard one's.
TEST(ShadowLight, TheSoftEdgeWidensWithTheCoinsHeight) {
    const ShadowMeasure hardLow = Measure(1, 0.05f), hardHigh = Measure(1, 0.3f);
    const ShadowMeasure softLow = Measure(2, 0.05f), softHigh = Measure(2, 0.3f);
    for (const ShadowMeasure& m : {hardLow, hardHigh, softLow, softHigh})
        EXPECT_NEAR(m.darkest, 0.59f, 0.05f) << "a full shadow";
    // Seen beside the high coin, the shadow is darkest in its middle, not at
    // a rim that the wide filter's taps put there on the sloped counter.
    for (const ShadowMeasure& m : {hardHigh, softHigh})
        EXPECT_NEAR(m.middle, m.darkest, 0.015f) << "darkest in the middle";
    EXPECT_GE(hardLow.edge, 0.002f) << "filtered: no stair step";
    EXPECT_LE(hardLow.edge, 0.008f) << "a coin near the counter keeps a crisp edge";
    EXPECT_GT(hardHigh.edge, hardLow.edge + 0.004f);
    EXPECT_GT(softHigh.edge, softLow.edge + 0.008f);
    EXPECT_GT(softHigh.edge, hardHigh.edge * 1.5f);
    EXPECT_LE(hardHigh.edge, 0.03f);
    EXPECT_LE(softHigh.edge, 0.06f);
}

// No acne: a coin lying on the counter, flat or tipped, and the counter on
// the light's side of it look the same with the shadow map as without one:
// no surface shadows itself, in a band across a face or in stripes.
TEST(ShadowLight, LitSurfacesDoNotShadowThemselves) {
    for (float tip : {0.0f, 20.0f, -35.0f}) {
        std::vector<int> seen[2];
        for (int mode : {0, 2}) {
            CoinOverCounter s(mode, 0.1f, 1);
            s.coin->transform().SetLocalScale({0.3f, 0.015f, 0.3f});
            s.coin->transform().SetEulerAngles({0, 0, tip});
            s.camera->transform().SetPosition({0, CounterTop + 1.2f, 0});
            s.Draw();
            for (float x = -0.06f; x <= 0.06f; x += 0.004f)
                for (float z = -0.06f; z <= 0.06f; z += 0.004f)
                    seen[mode ? 1 : 0].push_back(s.At({x, CounterTop + 0.1f, z}).Sum());
            for (int v : s.Row(-0.6f, -0.25f))
                seen[mode ? 1 : 0].push_back(v);
        }
        int worst = 0;
        for (size_t i = 0; i < seen[0].size(); ++i)
            worst = std::max(worst, std::abs(seen[0][i] - seen[1][i]));
        EXPECT_LE(worst, 3) << "tipped " << tip;
    }
}
