// Every label on the screen reads against what lies round its letters: drawn
// offscreen at the four screen shapes in each shop, on the menu, while paying,
// on the complete screen and on the fail screen, each label's letters keep
// 4.5:1 contrast with the pixels just round them (3:1 for large type), whether
// that is its outline, its panel or the scene itself.
//
// The letters are found by drawing the same frame three times: as it is, with
// every label's letters in white and in black. Where the two differ the
// letters cover the pixel; the pixels right round the fully covered ones, and
// not covered at all, are what the letters are seen against.
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempDataDir.h"
#include "template/game_states/GameStateManager.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

using Quorlan::GameStatesFactory::GameStates;

namespace {

constexpr float kFrame = 1.0f / 60;

// Relative luminance of an sRGB pixel, as the contrast ratio defines it.
float Luminance(const uint8_t* p) {
    auto lin = [](uint8_t c) {
        const float v = float(c) / 255;
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(p[0]) + 0.7152f * lin(p[1]) + 0.0722f * lin(p[2]);
}

float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

struct Measured {
    std::string name;
    float contrast = 0;
    bool large = false;
};

using Case = std::tuple<std::pair<int, int>, int>; // screen size, level

class LabelContrast : public ::testing::TestWithParam<Case> {
protected:
    TempDataDir dataDir;
    engine::Engine game;
    engine::WindowApp app{game,
                          {.width = std::get<0>(GetParam()).first,
                           .height = std::get<0>(GetParam()).second,
                           .offscreen = true}};

    void SetUp() override {
        scenes::RegisterGameScenes(game);
        game.LoadSceneNow(scenes::kGameSceneIndex);
        game.Step(kFrame);
        GlobalVariables::GameData->LevelNumber = std::get<1>(GetParam());
        SaveLoadController::Instance->SaveGameData();
        game.LoadSceneNow(scenes::kGameSceneIndex);
        for (int i = 0; i < 600 && !scenes::ProductRowSelectable(); ++i)
            game.Step(kFrame);
        ASSERT_TRUE(scenes::ProductRowSelectable());
    }
    void TearDown() override { GlobalVariables::GameData.reset(); }

    std::vector<engine::Text*> ShownLabels() {
        std::vector<engine::Text*> labels;
        for (engine::Text* t : game.FindObjectsOfType<engine::Text>())
            if (t->Enabled() && t->gameObject().ActiveInHierarchy() && t->color.a > 0.5f &&
                t->text.find_first_not_of(' ') != std::string::npos && t->canvas())
                labels.push_back(t);
        return labels;
    }
    std::vector<uint8_t> Draw() {
        app.RenderFrame();
        return app.ReadPixels();
    }

    // Each shown label's contrast in the frame as it stands.
    std::vector<Measured> MeasureLabels() {
        const std::vector<engine::Text*> labels = ShownLabels();
        const std::vector<uint8_t> seen = Draw();
        std::vector<engine::Color> colors;
        for (engine::Text* t : labels)
            colors.push_back(t->color);
        auto paint = [&](float v) {
            for (size_t i = 0; i < labels.size(); ++i)
                labels[i]->color = {v, v, v, colors[i].a};
        };
        paint(1);
        const std::vector<uint8_t> white = Draw();
        paint(0);
        const std::vector<uint8_t> black = Draw();
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->color = colors[i];

        const int w = app.Width(), h = app.Height();
        auto coverage = [&](int x, int y) {
            const size_t i = (size_t(y) * w + x) * 4;
            return (float(white[i]) - float(black[i]) + float(white[i + 1]) - float(black[i + 1]) +
                    float(white[i + 2]) - float(black[i + 2])) /
                   (3 * 255.0f);
        };
        std::vector<Measured> out;
        for (engine::Text* t : labels) {
            const engine::Rect r = t->rectTransform().ScreenRect();
            // Rows from the top down; a margin for the outline and the shadow.
            const int x0 = std::max(0, int(r.x) - 4), x1 = std::min(w, int(r.x + r.width) + 4);
            const int y0 = std::max(0, h - int(r.y + r.height) - 4),
                      y1 = std::min(h, h - int(r.y) + 4);
            if (x1 - x0 < 3 || y1 - y0 < 3) continue;
            float most = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    most = std::max(most, coverage(x, y));
            if (most < 0.2f) continue; // no letters drawn (hidden behind another canvas)
            std::vector<float> core, ring;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const float c = coverage(x, y) / most;
                    const float l = Luminance(&seen[(size_t(y) * w + x) * 4]);
                    if (c >= 0.6f) {
                        core.push_back(l);
                        continue;
                    }
                    if (c > 0.05f) continue; // the letters' soft edge
                    bool nearLetters = false;
                    for (int dy = -2; dy <= 2 && !nearLetters; ++dy)
                        for (int dx = -2; dx <= 2 && !nearLetters; ++dx) {
                            const int nx = x + dx, ny = y + dy;
                            nearLetters = nx >= 0 && ny >= 0 && nx < w && ny < h &&
                                          coverage(nx, ny) / most >= 0.6f;
                        }
                    if (nearLetters) ring.push_back(l);
                }
            if (core.empty() || ring.empty()) continue;
            std::nth_element(core.begin(), core.begin() + core.size() / 2, core.end());
            const float letters = core[core.size() / 2];
            std::vector<float> ratios;
            for (float l : ring)
                ratios.push_back(Contrast(letters, l));
            // The worst tenth of the surround: a few stray pixels do not count, a
            // bright patch behind a word does.
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 10, ratios.end());
            Measured m;
            m.name = t->gameObject().name;
            if (engine::Transform* parent = t->transform().Parent())
                m.name = parent->gameObject().name + "/" + m.name;
            m.contrast = ratios[ratios.size() / 10];
            // Large type: 18 points, or 14 points bold (24 and 18.7 pixels).
            const float px =
                float(t->fontSize) * t->canvas()->ScaleFactor() * t->transform().LossyScale().y;
            const bool bold = t->fontStyle == engine::FontStyle::Bold ||
                              t->gameObject().GetComponentInParent<engine::Button>();
            m.large = px >= 24 || (bold && px >= 18.7f);
            out.push_back(m);
        }
        return out;
    }

    void Expect(const char* when) {
        const auto measured = MeasureLabels();
        EXPECT_FALSE(measured.empty()) << when;
        const Measured* worst = nullptr;
        for (const Measured& m : measured) {
            const float needed = m.large ? 3.0f : 4.5f;
            EXPECT_GE(m.contrast, needed) << m.name << " on the " << when;
            if (!worst || m.contrast < worst->contrast) worst = &m;
        }
        if (worst)
            std::printf("%dx%d level %d %s: %zu labels, lowest %.2f:1 (%s)\n", app.Width(),
                        app.Height(), std::get<1>(GetParam()), when, measured.size(),
                        worst->contrast, worst->name.c_str());
    }
    void Tap(engine::Vector2 at) {
        game.GetInput().FeedFingerDown(0, at);
        game.Step(kFrame);
        game.GetInput().FeedFingerUp(0, at);
        game.Step(kFrame);
    }
};

TEST_P(LabelContrast, EveryLabelReadsOnTheMenuWhilePayingAndOnBothEndScreens) {
    game.StepSeconds(1, kFrame);
    Expect("menu");

    auto product = scenes::ProductScreenPoint(scenes::CheapestProduct());
    ASSERT_TRUE(product);
    Tap(*product);
    const engine::Vector2 hold{app.Width() * 0.5f, app.Height() * 0.42f};
    game.GetInput().FeedFingerDown(1, hold);
    game.StepSeconds(5, kFrame);
    Expect("paying screen");

    GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
    game.StepSeconds(1, kFrame);
    Expect("fail screen");

    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    // The dearest money from here on, so that a dear level is paid for soon.
    MoneyManager& money = *MoneyManager::instance;
    money.SetMoneyIndex(int(money.moneyVal.size()) - 1);
    for (int i = 0; i < 60 * 120 && !scenes::LevelWon(); ++i)
        game.Step(kFrame);
    ASSERT_TRUE(scenes::LevelWon());
    game.GetInput().FeedFingerUp(1, hold);
    game.StepSeconds(7.5, kFrame);
    Expect("complete screen");
}

using Size = std::pair<int, int>;

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const Size size = std::get<0>(info.param);
    return std::to_string(size.first) + "x" + std::to_string(size.second) + "_level" +
           std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(ShapesAndShops, LabelContrast,
                         ::testing::Combine(::testing::Values(Size{390, 844}, Size{540, 960},
                                                              Size{540, 1260}, Size{768, 1024}),
                                            ::testing::Values(1, 5, 9)),
                         CaseName);

} // namespace
