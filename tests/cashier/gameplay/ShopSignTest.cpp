// Each shop's name on its sign reads on the narrowest phone (letters at least
// 12 pixels tall at 390 x 844) and stands clear of the menu's top bar (the
// vibration and sound switches and the points pill) at every screen shape.
#include "GameSceneFixture.h"
#include "ScreenShapes.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The world box of a sign's line of text, from the font's proportions: bold
// letters about 0.62 of the font size wide, capitals 0.73 of it tall.
struct Line {
    engine::Vector3 centre;
    float halfWidth, halfHeight;
};
Line LineOf(const engine::TextMesh& t) {
    const float unit = t.characterSize / 10 * float(t.fontSize);
    return {t.transform().Position(), float(t.text.size()) * 0.62f * unit * 0.5f,
            0.73f * unit * 0.5f};
}

engine::Rect ScreenRectOf(const engine::Camera& camera, const Line& l) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const engine::Vector3 p = camera.WorldToScreenPoint(
                l.centre + engine::Vector3(sx * l.halfWidth, sy * l.halfHeight, 0));
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    return {left, bottom, right - left, top - bottom};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(GameSceneFixture, EveryShopsNameReadsOnItsSignClearOfTheTopBar) {
    for (int level : {1, 5, 9}) { // the corner shop, the market hall, the night boutique
        Launch();
        GlobalVariables::GameData->LevelNumber = level;
        SaveLoadController::Instance->SaveGameData();
        engine->LoadSceneNow(scenes::kGameSceneIndex);
        ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
        std::vector<const engine::TextMesh*> lines;
        for (auto* t : engine->FindObjectsOfType<engine::TextMesh>())
            if (t->gameObject().name == "ShopName" && t->gameObject().ActiveInHierarchy())
                lines.push_back(t);
        ASSERT_FALSE(lines.empty()) << "level " << level;

        engine::Screen::SetSize(390, 844);
        engine->Step(Frame);
        for (const auto* t : lines) {
            const engine::Rect r = ScreenRectOf(*engine::Camera::Main(), LineOf(*t));
            EXPECT_GE(r.height, 12) << t->text << " at 390 x 844";
        }
        for (const ScreenShape& shape : ScreenShapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine->StepFrames(2, Frame);
            for (const auto* t : lines) {
                const engine::Rect r = ScreenRectOf(*engine::Camera::Main(), LineOf(*t));
                EXPECT_GE(r.x, 0) << t->text << " at " << shape.name;
                EXPECT_LE(r.x + r.width, shape.width) << t->text << " at " << shape.name;
                for (const char* name : {"VibrationButton", "SoundButton", "PointsBack"}) {
                    engine::Object* o = engine->Find(name);
                    ASSERT_NE(o, nullptr) << name;
                    EXPECT_FALSE(Overlap(r, engine::RectTransform::Of(*o).ScreenRect()))
                        << t->text << " under " << name << " at " << shape.name;
                }
            }
        }
        engine::Screen::ResetToDefault();
    }
}

} // namespace
