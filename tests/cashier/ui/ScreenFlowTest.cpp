// The four screens of the shipped game scene, their level label, haptics and
// progression events, driven through every game state.
#include "cashier/flow/GameFlowFixture.h"

#include "cashier/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <optional>

using Quorlan::GameStatesFactory::GameStates;

namespace {

// Drives the interface through real state changes and reads back which canvases are shown. Start
// must run first in each test, since `ui` and `canvases` are empty until then.
struct ScreenFlow : GameFlowFixture {
    UIManager* ui = nullptr;
    std::vector<engine::Object*> canvases; // main menu, game play, complete, fail

    void Start() {
        StartGame();
        ui = engine.FindObjectOfType<UIManager>();
        ASSERT_NE(ui, nullptr);
        // The order matters: the expected vectors in the tests are compared with Shown() position
        // by position.
        canvases = {ui->MainMenuCanvas.Get(), ui->GamePlayCanvas.Get(),
                    ui->StageCompleteCanvas.Get(), ui->StageFailCanvas.Get()};
    }
    // Reads each canvas's own active flag, not whether its parents are active.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* c : canvases)
            shown.push_back(c->ActiveSelf());
        return shown;
    }
    void Request(GameStates s) { GameStateManager::Instance->ChangeState(s); }
    bool& Vibration() { return GlobalVariables::GameData->Settings->Vibration; }
    // Calls the button's handler directly, with no pointer or hit test. The check that it is
    // active in the hierarchy stands in for that, so a button on a hidden screen fails the test.
    void Click(const char* button) {
        engine::Object* o = engine.Find(button);
        ASSERT_NE(o, nullptr) << button;
        ASSERT_TRUE(o->ActiveInHierarchy()) << button;
        o->GetComponent<engine::Button>()->OnPointerClick({});
    }
};

TEST_F(ScreenFlow, EveryStateSetsTheLabelAndItsOwnCanvasHapticIconsAndEvent) {
    Start();
    using H = engine::HapticType;
    // Positions follow `canvases`: main menu, game play, complete, fail.
    std::vector<bool> menu{true, false, false, false}, play{false, true, false, false},
        none{false, false, false, false}, fail{false, false, false, true};
    // Vibration off removes the haptic but not the progression event: PLAYING still sends status 1
    // and LEVEL_FAIL status 3. PLAYING also sets the icons from the flag.
    const struct Row {
        GameStates state;
        bool vibration;
        std::vector<bool>* canvases;
        std::optional<H> haptic;
        std::optional<bool> onIconShown; // empty: icons left as they were
        int status;                      // progression status sent; 0: none
    } rows[] = {
        {GameStates::MAIN_MENU, true, &menu, {}, {}, 0},
        {GameStates::PLAYING, true, &play, H::SoftImpact, true, 1},
        {GameStates::PLAYING, false, &play, {}, false, 1},
        // The screens hide themselves in these states; the interface adds nothing.
        {GameStates::PAUSE, true, &none, {}, {}, 0},
        {GameStates::SETTINGS, true, &none, {}, {}, 0},
        {GameStates::FINAL_MOMENTUM, true, &none, {}, {}, 0},
        {GameStates::LEVEL_COMPLETE, true, &none, H::Success, {}, 2},
        {GameStates::LEVEL_FAIL, true, &fail, H::Failure, {}, 3},
        {GameStates::LEVEL_FAIL, false, &fail, {}, {}, 3},
    };
    // Each row gets a level of its own, 21 for the first and 29 for the ninth, so a label or event
    // left over from the row before cannot match.
    int level = 20;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(ToString(r.state)) + (r.vibration ? " on" : " off"));
        LevelManager::Instance->_levelNumber = ++level;
        Vibration() = r.vibration;
        // Everything shown beforehand, so that both hiding and leaving alone show.
        for (auto* c : canvases)
            c->SetActive(true);
        ui->HapticOnImageGO->SetActive(true);
        ui->HapticOffImageGO->SetActive(true);
        haptics->Clear();
        // Earlier events stay in the log, so the row is judged by how many are added to this
        // count.
        const size_t events = Operations("primary-analytics", "progression-event").size();

        // The effects are checked straight after the request, with no frame stepped. The complete
        // screen, which comes seconds later, therefore stays hidden in its own row and cannot
        // appear in the LEVEL_FAIL rows after it.
        Request(r.state);

        EXPECT_EQ(ui->LevelNumberText->text, "Level " + std::to_string(level));
        EXPECT_EQ(Shown(), *r.canvases);
        if (r.haptic) {
            ASSERT_EQ(haptics->Calls().size(), 1u);
            EXPECT_EQ(haptics->Calls()[0].type, r.haptic);
        } else {
            EXPECT_TRUE(haptics->Calls().empty());
        }
        // With no expectation both icons must still be shown, hence the two defaults:
        // value_or(true) gives true, and !value_or(false) gives true. With false, the on icon is
        // hidden and the off icon shown.
        EXPECT_EQ(ui->HapticOnImageGO->ActiveSelf(), r.onIconShown.value_or(true));
        EXPECT_EQ(ui->HapticOffImageGO->ActiveSelf(), !r.onIconShown.value_or(false));
        auto sent = Operations("primary-analytics", "progression-event");
        if (r.status) {
            ASSERT_EQ(sent.size(), events + 1);
            EXPECT_EQ(sent.back()["arguments"]["status"], r.status);
            EXPECT_EQ(sent.back()["name"], "Level " + std::to_string(level));
        } else {
            EXPECT_EQ(sent.size(), events);
        }
    }
}

TEST_F(ScreenFlow, ThePendingCompleteScreenComesEvenAfterLaterStates) {
    Start();
    Request(GameStates::LEVEL_COMPLETE);
    // The waits bracket the delay: at 1.0 + 5.4 = 6.4 s the complete screen is still hidden, and
    // at 6.6 s it is up. Returning to the main menu neither cancels it nor is undone by it, so
    // both canvases end up shown.
    engine.StepSeconds(1.0, kFrame);
    Request(GameStates::MAIN_MENU);
    engine.StepSeconds(5.4, kFrame);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    engine.StepSeconds(0.2, kFrame);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(ScreenFlow, TheHapticsButtonFlipsTheFlagAndItsIconsAndTheFlagIsSaved) {
    Start();
    Request(GameStates::PLAYING); // the button is on the game-play screen
    ASSERT_TRUE(Vibration());
    Click("HapticsButton");
    EXPECT_FALSE(Vibration());
    EXPECT_FALSE(ui->HapticOnImageGO->ActiveSelf());
    EXPECT_TRUE(ui->HapticOffImageGO->ActiveSelf());
    SaveLoadController::Instance->SaveGameData();
    // Looks at the record read back from storage, not the live one, to show that the flag was
    // written.
    EXPECT_FALSE(SaveLoadController::Instance->LoadGameData()->Settings->Vibration);
    Click("HapticsButton");
    EXPECT_TRUE(Vibration());
    EXPECT_TRUE(ui->HapticOnImageGO->ActiveSelf());
    EXPECT_FALSE(ui->HapticOffImageGO->ActiveSelf());
}

TEST_F(ScreenFlow, NextMovesToTheFollowingLevelAndRetryReplaysTheSameOne) {
    Start();
    Request(GameStates::LEVEL_FAIL);
    Click("RetryButton");
    EXPECT_TRUE(GameStateManager::Instance->CheckGameState(GameStates::PLAYING));
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 1);
    // The running level and the saved level number are kept in two places, and a retry must leave
    // both at 1.
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 1);

    Request(GameStates::LEVEL_COMPLETE);
    // Long enough for the delayed complete screen to appear. Before that NextButton is inactive
    // and Click would fail.
    engine.StepSeconds(6.6, kFrame);
    Click("NextButton");
    engine.StepFrames(2, kFrame); // the game scene reloads
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 2);
    // Takes the latest event, because starting the first level may have logged one of its own.
    EXPECT_EQ(Operations("publisher", "level-started").back()["arguments"]["level"], 2);
}

} // namespace
