// The game's interface on screens from 9:16 to 9:21 and a tablet's 3:4: everything in the
// corners stays inside the screen's safe edges and clear of its neighbours,
// the level badge clear of the cashier's head, the points fit their pill, and
// the frame-rate counter of development builds covers no button.
#include "cashier/economy/PointsManager.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "cashier/scenes/InterfaceBuilder.h"
#include "cashier/scenes/TuningScreen.h"
#include "engine/backend/window/DevOverlay.h"
#include "engine/backend/window/FontAtlas.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempDataDir.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct Layout : ::testing::TestWithParam<std::pair<int, int>> {
    TempDataDir dataDir;
    engine::Engine game;
    engine::WindowApp app{game,
                          {.width = GetParam().first,
                           .height = GetParam().second,
                           .offscreen = true,
                           .developmentBuild = true}};

    void SetUp() override {
        scenes::RegisterGameScenes(game);
        game.LoadSceneNow(scenes::kStartupSceneIndex);
        for (int i = 0; i < 1200 && !scenes::ProductRowSelectable(); ++i)
            game.Step(1.0f / 60);
        ASSERT_TRUE(scenes::ProductRowSelectable());
    }
    Rect Of(const char* name) {
        engine::Object* o = game.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? engine::RectTransform::Of(*o).ScreenRect() : Rect{};
    }
    float Scale() { return engine::Canvas::Of(*game.Find("PointsBack"))->ScaleFactor(); }
    // Each element inside the screen by the safe margins, and none over another.
    void ExpectCornersClear(const std::vector<const char*>& names) {
        const float side = scenes::ui::kSafeSide * Scale() - 1;
        const float top = scenes::ui::kSafeTop * Scale() - 1;
        std::vector<Rect> rects;
        for (const char* name : names) {
            const Rect r = Of(name);
            EXPECT_GE(r.x, side) << name;
            EXPECT_LE(r.x + r.width, app.Width() - side) << name;
            EXPECT_LE(r.y + r.height, app.Height() - top) << name;
            EXPECT_GE(r.y, 0) << name;
            for (size_t i = 0; i < rects.size(); ++i)
                EXPECT_FALSE(Overlap(r, rects[i])) << name << " over " << names[i];
            rects.push_back(r);
        }
    }
    void Tap(engine::Vector2 at) {
        game.GetInput().FeedPrimaryDown(at);
        game.Step(1.0f / 60);
        game.GetInput().FeedPrimaryUp(at);
        game.Step(1.0f / 60);
    }
};

TEST_P(Layout, CornersHoldTheirButtonsAndCountersClearOfEachOtherAndOfTheFace) {
    ExpectCornersClear({"VibrationButton", "SoundButton", "PointsBack", "SPEEDUpgrade",
                        "VALUEUpgrade", "POINTSUpgrade"});

    auto product = scenes::ProductScreenPoint(scenes::CheapestProduct());
    ASSERT_TRUE(product);
    Tap(*product);
    // A big balance, counted up: the number still fits its pill.
    GlobalVariables::GameData->points = 899900; // the longest of one suffix
    game.StepSeconds(1.5, 1.0f / 60);
    ExpectCornersClear({"LevelBadge", "HapticsButton", "DeveloperShortcuts", "PointsBack",
                        scenes::kSettingsButtonName});

    auto* shown = game.Find("PointsShown")->GetComponent<engine::Text>();
    EXPECT_EQ(shown->text, PointsManager::instance->pointsText->text)
        << "counted up to the balance";
    engine::FontAtlas fonts;
    const Rect label = Of("PointsShown"), pill = Of("PointsBack");
    const float width =
        fonts.MeasureLine(shown->text, engine::FontFace::Bold, float(shown->fontSize) * Scale());
    EXPECT_LE(width, label.width);
    EXPECT_GE(label.x, Of("PointsCoin").x + Of("PointsCoin").width)
        << "the number right of the coin";
    EXPECT_LE(label.x + label.width, pill.x + pill.width);

    // The cashier's head, as the camera shows it, is clear of the level badge.
    engine::Object* head = game.Find("Head");
    ASSERT_NE(head, nullptr);
    auto* camera = engine::Camera::Main();
    const engine::Vector3 centre = camera->WorldToScreenPoint(head->transform().Position());
    // Half the head's width, from its own mesh where it has one.
    float halfWidth = head->transform().LossyScale().x * 0.5f;
    if (auto* look = head->GetComponent<engine::MeshRenderer>(); look && look->sharedMesh) {
        const engine::MeshBounds bounds = look->sharedMesh->Bounds();
        halfWidth = (bounds.max.x - bounds.min.x) * 0.5f * head->transform().LossyScale().x;
    }
    const engine::Vector3 edge =
        camera->WorldToScreenPoint(head->transform().Position() + engine::Vector3(halfWidth, 0, 0));
    const float radius = std::abs(edge.x - centre.x);
    const Rect badge = Of("LevelBadge");
    EXPECT_GT(centre.x - radius, badge.x + badge.width) << "head " << centre.x << " r " << radius;

    // The frame-rate counter sits between the corners.
    for (int i = 0; i < 3; ++i) // the counter takes its size in its first frames
        app.RenderFrame();
    const Rect counter = app.Overlay()->FrameRateRect();
    ASSERT_GT(counter.width, 0);

    for (const char* name : {"LevelBadge", "HapticsButton", "DeveloperShortcuts", "PointsBack",
                             scenes::kSettingsButtonName})
        EXPECT_FALSE(Overlap(counter, Of(name))) << "the frame-rate counter over " << name;
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, Layout,
                         ::testing::Values(std::pair{540, 960}, std::pair{390, 844},
                                           std::pair{540, 1260}, std::pair{768, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
