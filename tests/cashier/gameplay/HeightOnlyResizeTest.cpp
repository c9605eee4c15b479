// Screens that change only their height, as a phone browser's toolbar does
// when it slides in and out: the camera's framing and the end screen's layout
// follow each change, and end as they would have been had the game started at
// that height; going back to the first height gives back the first picture.
#include "GameSceneFixture.h"
#include "cashier/ui/MenuHeader.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "template/game_states/GameStateManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using Quorlan::GameStatesFactory::GameStates;

namespace {

// A 9:16 phone whose toolbar takes 300 pixels: short enough that the menu
// drops its title.
constexpr int kWidth = 1080, kTall = 1920, kShort = 1620;

// What the player sees: where the camera is and looks, and the fail screen's
// elements on screen.
struct Picture {
    engine::Vector3 camera{0}, look{0};
    std::map<std::string, engine::Rect> elements;
};

void ExpectSame(const Picture& got, const Picture& want, const std::string& what) {
    EXPECT_NEAR(glm::distance(got.camera, want.camera), 0, 0.01f) << what << ": the camera";
    EXPECT_GT(glm::dot(got.look, want.look), 0.99999f) << what << ": the camera's look";
    ASSERT_EQ(got.elements.size(), want.elements.size()) << what;
    for (const auto& [name, r] : want.elements) {
        const engine::Rect& g = got.elements.at(name);
        EXPECT_NEAR(g.x, r.x, 1.5f) << what << ": " << name;
        EXPECT_NEAR(g.y, r.y, 1.5f) << what << ": " << name;
        EXPECT_NEAR(g.width, r.width, 1.5f) << what << ": " << name;
        EXPECT_NEAR(g.height, r.height, 1.5f) << what << ": " << name;
    }
}

struct HeightOnlyResize : GameSceneFixture {
    ~HeightOnlyResize() override { engine::Screen::ResetToDefault(); }

    // Launched at `height`, on the menu or on the fail screen reached from it.
    void StartAt(int height, bool failed) {
        engine::Screen::SetSize(kWidth, height);
        Launch();
        ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
        if (failed) GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
        engine->StepSeconds(2, Frame);
        failed_ = failed;
    }
    Picture Seen() {
        Picture p;
        const engine::Camera* camera = engine::Camera::Main();
        p.camera = camera->transform().Position();
        p.look = camera->transform().Forward();
        if (!failed_) { // the menu's words
            const MenuHeader* header = engine->FindObjectOfType<MenuHeader>();
            for (engine::Object* o :
                 {header->title.Get(), header->badge.Get(), header->prompt.Get()})
                if (o && o->ActiveInHierarchy())
                    p.elements[o->name] = engine::RectTransform::Of(*o).ScreenRect();
            return p;
        }
        int i = 0; // names may repeat
        for (auto* g : engine->Find("StageFailCanvas")->GetComponentsInChildren<engine::Graphic>())
            p.elements[std::to_string(i++) + " " + g->gameObject().name] =
                g->rectTransform().ScreenRect();
        return p;
    }
    Picture AfterResizeTo(int height) {
        engine::Screen::SetSize(kWidth, height);
        engine->StepSeconds(2, Frame);
        return Seen();
    }
    bool failed_ = false; // on the fail screen, else on the menu
};

TEST_F(HeightOnlyResize, TheFramingAndTheWordsFollowTheToolbar) {
    for (const bool failed : {false, true}) {
        const std::string screen = failed ? "the fail screen: " : "the menu: ";
        StartAt(kShort, failed);
        const Picture startedShort = Seen();
        StartAt(kTall, failed);
        const Picture startedTall = Seen();
        // The two heights place the words apart, or the comparison would prove nothing.
        ASSERT_FALSE(startedShort.elements.empty());
        float moved = 0; // (on the menu a short screen may drop the title)
        for (const auto& [name, r] : startedShort.elements)
            if (startedTall.elements.contains(name))
                moved = std::max(moved, std::abs(r.y - startedTall.elements.at(name).y));
        EXPECT_TRUE(moved > 5 || startedShort.elements.size() != startedTall.elements.size())
            << screen;

        ExpectSame(AfterResizeTo(kShort), startedShort, screen + "the toolbar in");
        ExpectSame(AfterResizeTo(kTall), startedTall, screen + "the toolbar out again");
        ExpectSame(AfterResizeTo(kShort), startedShort, screen + "and in again");
    }
}

} // namespace
