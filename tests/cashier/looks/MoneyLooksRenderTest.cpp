// How money reads when drawn: a note lying on either face shows its printed
// face the way it was painted, neither mirrored nor turned. A tossed note
// tumbles about its width (the spawner's axis to the right), so the face that
// ends up on top after half a turn must read upright as well.
#include "cashier/looks/MoneyLooks.h"
#include "engine/render/MeshRenderer.h"
#include "support/CounterScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace engine;
using windowtest::CounterScene;

float Luma(int r, int g, int b) {
    return float(r * 3 + g * 6 + b) / 10;
}

// How alike two samplings are, whatever their brightness and contrast.
double Correlation(const std::vector<float>& a, const std::vector<float>& b) {
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i)
        ma += a[i], mb += b[i];
    ma /= double(a.size()), mb /= double(b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb + 1e-9);
}

class NoteFaceRender : public ::testing::TestWithParam<float> {};

TEST_P(NoteFaceRender, ReadsAsPaintedFromAbove) {
    constexpr float Value = 30;
    CounterScene scene(400, 240);
    scene.counter->SetActive(false);
    scene.product->SetActive(false);
    scene.light->transform().SetEulerAngles({90, 0, 0});
    // Straight down at the note, the screen's top towards the far side (+z),
    // as a player across the counter sees it.
    scene.camera->transform().SetPosition({0, 3, 0});
    scene.camera->transform().SetEulerAngles({90, 0, 0});
    scene.camera->fieldOfView = 20;

    Object* note = CreateObject("Dollar");
    note->transform().SetLocalScale({0.8f, 0.01f, 0.4f});
    note->transform().SetEulerAngles({GetParam(), 0, 0});
    note->AddComponent<MeshRenderer>(MeshKind::Box, Material(Color::White()));
    scenes::DressNote(*note, {Value});
    scene.Draw();

    // Sample the painted face and the drawn note on one grid: the picture's
    // left column lies at -x, its top row at +z. The mirrored and the turned
    // reading are compared as well: the right one must match clearly best.
    const auto painted = scenes::PaintNoteFace(Value);
    auto paintedLuma = [&](float u, float v) {
        const int x = std::min(int(u * painted->width), painted->width - 1);
        const int y = std::min(int(v * painted->height), painted->height - 1);
        const uint8_t* p = &painted->pixels[(size_t(y) * painted->width + x) * 4];
        return Luma(p[0], p[1], p[2]);
    };
    std::vector<float> drawn, upright, mirrored, flipped, turned;
    for (float u = 0.1f; u < 0.9f; u += 0.01f)
        for (float v = 0.1f; v < 0.9f; v += 0.02f) {
            auto d = scene.At({(u - 0.5f) * 0.8f, 0.006f, (0.5f - v) * 0.4f});
            drawn.push_back(Luma(d.r, d.g, d.b));
            upright.push_back(paintedLuma(u, v));
            mirrored.push_back(paintedLuma(1 - u, v));
            flipped.push_back(paintedLuma(u, 1 - v));
            turned.push_back(paintedLuma(1 - u, 1 - v));
        }
    const double right = Correlation(drawn, upright);
    EXPECT_GT(right, 0.6) << "the face is not drawn as painted";
    EXPECT_GT(right, Correlation(drawn, mirrored) + 0.2) << "the face is printed mirrored";
    EXPECT_GT(right, Correlation(drawn, flipped) + 0.2) << "the face is printed upside down";
    EXPECT_GT(right, Correlation(drawn, turned) + 0.2) << "the face is printed turned round";
}

// Lying as dealt, and after half a tumble about the note's width.
INSTANTIATE_TEST_SUITE_P(BothFaces, NoteFaceRender, ::testing::Values(0.0f, 180.0f));

} // namespace
