/*
 * Checks how a requested state travels through the game: the factory supplies an object per state,
 * and the controller records the change and raises a general event followed by the one for that
 * state. Listeners write what they hear into a list, so order and count can be compared exactly.
 * Further cases drive the same path from adapters, the data asset, debug keys and the player's
 * input. A listener has to be in the scene and stepped by Frame before requests are made, or its
 * list lacks them.
 */
#include "StateMachineFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/devtools/GameLogic.h"
#include "template/devtools/TestLogic.h"
#include "template/game_states/GameState.h"
#include "template/game_states/InputManager.h"
#include "template/levels/PlayerController.h"
#include "template/save_load/GameData.h"
#include "template/save_load/GlobalVariables.h"

using namespace Quorlan::GameStatesFactory;

namespace {

// The loops below cover just the states listed here, so a new state has to be added to be tested.
constexpr GameStates kAll[] = {GameStates::MAIN_MENU,      GameStates::PLAYING,
                               GameStates::PAUSE,          GameStates::SETTINGS,
                               GameStates::LEVEL_COMPLETE, GameStates::LEVEL_FAIL,
                               GameStates::FINAL_MOMENTUM};

// Records every callback it hears, general ones as "*STATE".
class Listener : public GameStateDependency {
public:
    std::vector<std::string> heard;
    std::function<void(GameStates)> onGeneral;
    void OnStateChangeCallback(GameStates s) override {
        heard.push_back("*" + std::string(ToString(s)));
        // Runs after the entry is written, so whatever a nested request adds comes later in the
        // list.
        if (onGeneral) onGeneral(s);
    }
    // Only two specific callbacks are recorded. Other states leave just their general entry, such
    // as *MAIN_MENU with nothing after it.
    void OnStateChangeLevelCompleteCallback() override { heard.push_back("LEVEL_COMPLETE"); }
    void OnStateChangePlayingCallback() override { heard.push_back("PLAYING"); }
};

// Records all eight callbacks, each under its own name.
class FullListener : public GameStateDependency {
public:
    std::vector<std::string> heard;
    void OnStateChangeCallback(GameStates s) override {
        heard.push_back("*" + std::string(ToString(s)));
    }
    void OnStateChangeMainMenuCallback() override { heard.push_back("MAIN_MENU"); }
    void OnStateChangePlayingCallback() override { heard.push_back("PLAYING"); }
    void OnStateChangeLevelCompleteCallback() override { heard.push_back("LEVEL_COMPLETE"); }
    void OnStateChangeLevelFailCallback() override { heard.push_back("LEVEL_FAIL"); }
    void OnStateChangeFinalMomentumCallback() override { heard.push_back("FINAL_MOMENTUM"); }
    void OnStateChangePauseCallback() override { heard.push_back("PAUSE"); }
    void OnStateChangeSettingsCallback() override { heard.push_back("SETTINGS"); }
};

// The subscriber counts of the eight events, general one first.
std::vector<size_t> SubscriberCounts(const GameStateController& c) {
    // The order is fixed so that two snapshots can be compared element by element.
    return {c.OnGameStateChange.Count(),          c.OnGameStateChangeMainMenu.Count(),
            c.OnGameStateChangePlaying.Count(),   c.OnGameStateChangeLevelComplete.Count(),
            c.OnGameStateChangeLevelFail.Count(), c.OnGameStateChangeFinalMomentum.Count(),
            c.OnGameStateChangePause.Count(),     c.OnGameStateChangeSettings.Count()};
}

} // namespace

TEST(GameStateFactory, HandsOutAFreshObjectOfTheRightClassForEveryState) {
    for (GameStates s : kAll) {
        auto a = GameStateFactory::GetGameState(s);
        auto b = GameStateFactory::GetGameState(s);
        ASSERT_TRUE(a && b);
        // Both objects are alive at this point, so different addresses prove that the factory does
        // not hand out a shared one.
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(a->MyState(), s);
    }
    EXPECT_TRUE(GameStateFactory::IsInitialized());
    // A value outside the enumeration's names yields null, not an exception.
    EXPECT_EQ(GameStateFactory::GetGameState(static_cast<GameStates>(42)), nullptr);
}

TEST(GameStateFactory, DuplicateClaimEndsRegistrationWithAnError) {
    struct A : GameState {
        GameStates MyState() const override { return GameStates::PAUSE; }
    };
    std::vector<GameStateFactory::Creator> classes{[] { return std::make_unique<A>(); },
                                                   [] { return std::make_unique<A>(); }};
    std::map<GameStates, GameStateFactory::Creator> dict;
    // The first class is entered and the second throws on the same key. The map is filled in
    // place, so the one entry made before the error remains.
    EXPECT_THROW(GameStateFactory::BuildDictionary(classes, dict), std::logic_error);
    EXPECT_EQ(dict.size(), 1u);
}

TEST_F(StateMachineFixture, SceneStartsInMainMenuWithOnlyTheMainMenuScreenShown) {
    Frame();
    EXPECT_EQ(Current(), GameStates::MAIN_MENU);
    EXPECT_TRUE(mainMenu->ActiveSelf());
    EXPECT_FALSE(playing->ActiveSelf());
}

TEST_F(StateMachineFixture, GeneralCallbackRunsBeforeSpecificAndPrevStateIsRecorded) {
    auto* l = engine::CreateObject("l")->AddComponent<Listener>();
    Frame();
    Request(GameStates::PLAYING);
    Request(GameStates::MAIN_MENU);
    // The last request left PLAYING, and that is what the record keeps.
    EXPECT_EQ(controller->GameStateData->PrevGameState, GameStates::PLAYING);
    EXPECT_TRUE(mainMenu->ActiveSelf());
    EXPECT_FALSE(playing->ActiveSelf());
    Request(GameStates::LEVEL_COMPLETE);
    // Started after the state manager, the listener missed the first MAIN_MENU.
    EXPECT_EQ(l->heard, (std::vector<std::string>{"*PLAYING", "PLAYING", "*MAIN_MENU",
                                                  "*LEVEL_COMPLETE", "LEVEL_COMPLETE"}));
    const size_t before = l->heard.size();
    Request(GameStates::LEVEL_COMPLETE); // the same state again still broadcasts
    // An assertion that stops the case, because the next line indexes the list at the old size.
    ASSERT_EQ(l->heard.size(), before + 2);
    EXPECT_EQ(l->heard[before], "*LEVEL_COMPLETE");
    EXPECT_EQ(l->heard.back(), "LEVEL_COMPLETE");
    // Asking for the current state again also overwrites the previous one, so both are now
    // LEVEL_COMPLETE.
    EXPECT_EQ(controller->GameStateData->PrevGameState, Current());
}

TEST_F(StateMachineFixture, PauseSettingsAndFinalMomentumHideAllFourScreens) {
    Frame();
    for (GameStates s : {GameStates::PAUSE, GameStates::SETTINGS, GameStates::FINAL_MOMENTUM}) {
        // Shows one screen first, so there is something for the next request to hide.
        Request(GameStates::PLAYING);
        Request(s);
        for (auto* screen : {mainMenu, playing, complete, fail})
            EXPECT_FALSE(screen->ActiveSelf()) << ToString(s) << " " << screen->name;
    }
    // A hidden screen must still hear its event, otherwise it could never come back.
    Request(GameStates::LEVEL_FAIL);
    EXPECT_TRUE(fail->ActiveSelf());
}

TEST_F(StateMachineFixture, NestedRequestIsBroadcastInsideTheOuterOne) {
    auto* first = engine::CreateObject("first")->AddComponent<Listener>();
    auto* second = engine::CreateObject("second")->AddComponent<Listener>();
    Frame();
    first->onGeneral = [&](GameStates s) {
        // The condition ends the recursion: the nested PLAYING passes through this hook too and
        // must not issue another request.
        if (s == GameStates::LEVEL_COMPLETE) Request(GameStates::PLAYING);
    };
    Request(GameStates::LEVEL_COMPLETE);
    // The second listener hears the nested PLAYING before the rest of LEVEL_COMPLETE.
    std::vector<std::string> tail(second->heard.end() - 4, second->heard.end());
    // The first listener sits earlier in the general event, so its request runs to the end before
    // the second one hears the outer state. The outer broadcast then continues with the state it
    // began with, including its specific event.
    EXPECT_EQ(tail, (std::vector<std::string>{"*PLAYING", "PLAYING", "*LEVEL_COMPLETE",
                                              "LEVEL_COMPLETE"}));
    // The state stays at the nested request even though LEVEL_COMPLETE was heard last; finishing
    // the outer broadcast does not write it again.
    EXPECT_EQ(Current(), GameStates::PLAYING);
}

TEST_F(StateMachineFixture, DestroyedListenerHearsNothingAndOthersStaySubscribed) {
    auto* a = engine::CreateObject("a")->AddComponent<Listener>();
    auto* b = engine::CreateObject("b")->AddComponent<Listener>();
    Frame();
    engine::Destroy(&a->gameObject());
    // The step lets the destruction take effect. From here on the pointer a must not be used.
    Frame();
    size_t before = b->heard.size();
    Request(GameStates::PLAYING);
    EXPECT_EQ(b->heard.size(), before + 2);
    EXPECT_EQ(controller->OnGameStateChange.Count(), 5u); // b and the four screens
}

// Every state fires the general event, then its own event and no other, once each.
TEST_F(StateMachineFixture, EveryStateFiresItsOwnEventOnceAfterTheGeneralOne) {
    auto* l = engine::CreateObject("l")->AddComponent<FullListener>();
    Frame();
    for (GameStates s : kAll) {
        // Clears the previous state's entries, so the comparison sees one request at a time.
        l->heard.clear();
        Request(s);
        const std::string name(ToString(s));
        EXPECT_EQ(l->heard, (std::vector<std::string>{"*" + name, name}));
    }
}

// A destroyed listener leaves all eight events; the others keep theirs.
TEST_F(StateMachineFixture, DestroyedListenerLeavesEveryEvent) {
    Frame();
    // Taken after a step, so the screens' own subscriptions are already part of the baseline.
    const std::vector<size_t> before = SubscriberCounts(*controller);
    auto* a = engine::CreateObject("a")->AddComponent<FullListener>();
    auto* b = engine::CreateObject("b")->AddComponent<FullListener>();
    Frame();
    // Both listeners override all eight callbacks, yet each should add exactly one subscription
    // per event.
    std::vector<size_t> withTwo = before;
    for (size_t& n : withTwo)
        n += 2;
    EXPECT_EQ(SubscriberCounts(*controller), withTwo);
    engine::Destroy(&a->gameObject());
    Frame();
    std::vector<size_t> withOne = before;
    for (size_t& n : withOne)
        n += 1;
    EXPECT_EQ(SubscriberCounts(*controller), withOne);
    for (GameStates s : kAll)
        Request(s);
    // Seven requests with a general and a specific entry each make 14. The listener started too
    // late to hear the initial MAIN_MENU, so nothing else is in the list.
    EXPECT_EQ(b->heard.size(), 2 * std::size(kAll));
}

TEST_F(StateMachineFixture, CheckStateAndTwoAdaptersShareTheController) {
    Frame();
    GameStateAdapter one, two;
    one.ChangeGameState(GameStates::SETTINGS);
    // The change made through one adapter is read through the other, so the state cannot be kept
    // inside an adapter.
    EXPECT_EQ(two.GetCurrentGameState(), GameStates::SETTINGS);
    for (GameStates s : kAll)
        EXPECT_EQ(two.CheckGameState(s), s == GameStates::SETTINGS);
}

TEST_F(StateMachineFixture, TestStateBroadcastsLikeAGameRequest) {
    auto* l = engine::CreateObject("l")->AddComponent<Listener>();
    Frame();
    // The field only selects the state; nothing is broadcast until TestState is called.
    controller->GameStateData->TestGameState = GameStates::SETTINGS;
    controller->GameStateData->TestState();
    EXPECT_EQ(Current(), GameStates::SETTINGS);
    // Listener records no specific SETTINGS entry, so the general one is last.
    EXPECT_EQ(l->heard.back(), "*SETTINGS");
}

TEST_F(StateMachineFixture, StartGameOnlyLeavesTheMainMenu) {
    auto* input = engine::CreateObject("input")->AddComponent<InputManager>();
    auto* l = engine::CreateObject("l")->AddComponent<Listener>();
    Frame();
    Request(GameStates::LEVEL_COMPLETE);
    input->StartGame();
    // Outside the main menu the call is ignored and the level result stays.
    EXPECT_EQ(Current(), GameStates::LEVEL_COMPLETE);
    Request(GameStates::MAIN_MENU);
    l->heard.clear();
    input->StartGame();
    EXPECT_EQ(l->heard, (std::vector<std::string>{"*PLAYING", "PLAYING"}));
}

TEST_F(StateMachineFixture, DebugKeys) {
    engine::CreateObject("logic")->AddComponent<GameLogic>();
    engine::CreateObject("test")->AddComponent<TestLogic>();
    int resets = 0;
    LevelManager::Instance->OnResetScene.Subscribe([&] { ++resets; });
    Frame();
    auto& input = engine.GetInput();
    // Presses the keys for one frame, from `from`; returns the log of that frame.
    auto press = [&](GameStates from, std::initializer_list<engine::Key> keys) {
        // The starting state is requested before the capture begins, so messages from that change
        // do not mix with those of the key press.
        Request(from);
        engine::LogCapture log;
        for (auto k : keys)
            input.FeedKey(k, true);
        // The keys are down for this one step and released afterwards, so they are not still held
        // when the next press begins.
        Frame();
        for (auto k : keys)
            input.FeedKey(k, false);
        return log.Texts();
    };
    struct Case {
        GameStates from;
        std::initializer_list<engine::Key> keys;
        GameStates prev, now;
    } cases[] = {
        // GameLogic: the first key in A, B, C, D, Space order acts alone.
        {GameStates::LEVEL_FAIL,
         {engine::Key::A, engine::Key::B},
         GameStates::LEVEL_FAIL,
         GameStates::MAIN_MENU},
        {GameStates::LEVEL_FAIL,
         {engine::Key::B, engine::Key::C},
         GameStates::LEVEL_FAIL,
         GameStates::PLAYING},
        {GameStates::PLAYING,
         {engine::Key::C, engine::Key::D},
         GameStates::PLAYING,
         GameStates::LEVEL_COMPLETE},
        {GameStates::PLAYING,
         {engine::Key::D, engine::Key::Space},
         GameStates::PLAYING,
         GameStates::LEVEL_FAIL},
        // TestLogic: every key acts, F before W.
        {GameStates::PLAYING,
         {engine::Key::F, engine::Key::W},
         GameStates::LEVEL_FAIL,
         GameStates::LEVEL_COMPLETE},
    };
    for (const auto& c : cases) {
        press(c.from, c.keys);
        // The previous state reveals how many changes happened. With A and B from LEVEL_FAIL, a
        // second action would leave MAIN_MENU here; with F and W both act, so it is LEVEL_FAIL
        // instead of the starting PLAYING.
        EXPECT_EQ(controller->GameStateData->PrevGameState, c.prev) << ToString(c.now);
        EXPECT_EQ(Current(), c.now);
    }

    // Space logs the state it leaves, then asks for PLAYING.
    EXPECT_EQ(press(GameStates::SETTINGS, {engine::Key::Space}),
              std::vector<std::string>{"SETTINGS"});
    // A previous state of SETTINGS confirms that a single change was made.
    EXPECT_EQ(controller->GameStateData->PrevGameState, GameStates::SETTINGS);
    EXPECT_EQ(Current(), GameStates::PLAYING);

    // R restarts in place: PLAYING, then the reset event.
    press(GameStates::LEVEL_COMPLETE, {engine::Key::R});
    EXPECT_EQ(Current(), GameStates::PLAYING);
    EXPECT_EQ(resets, 1);

    // N moves to the next level and reloads the game scene. The level manager
    // goes with the old scene, so the record tells which level comes next.
    int loads = 0;
    // The loader only counts, so loading the scene creates no new objects.
    engine.RegisterScene({"GameScene", 1, [&](engine::Scene&) { ++loads; }});
    ASSERT_EQ(LevelManager::Instance->_levelNumber, 1);
    // The record is created only for this step, as the next level number is read back from it.
    GlobalVariables::GameData = std::make_shared<GameData>(CameraTuning{});
    press(GameStates::MAIN_MENU, {engine::Key::N});
    EXPECT_EQ(loads, 1);
    // Still the one from R: moving to the next level does not raise the reset event.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 2);
    // The record is static and the fixture does not clear it, so it is released here to keep it
    // out of later cases.
    GlobalVariables::GameData.reset();
}

TEST_F(StateMachineFixture, PlayerControllerLogsOnlyInDevelopmentAndRetryOrder) {
    engine::CreateObject("player")->AddComponent<PlayerController>();
    Frame();
    {
        // The block ends this capture before the second one starts, so the two sets of messages
        // stay apart.
        engine::LogCapture log;
        LevelManager::Instance->RetryLevel();
        EXPECT_EQ(log.Texts(),
                  (std::vector<std::string>{"Player playing state", "Player is being Resetting"}));
    }
    // The same retry is made again with only the build type changed, so the silence can only come
    // from that setting.
    LevelManager::Instance->BuildType = LevelManager::BuildTypes::RELEASE;
    engine::LogCapture log;
    LevelManager::Instance->RetryLevel();
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StateMachineFixture, PointerOverInterfaceElement) {
    auto* input = engine::CreateObject("input")->AddComponent<InputManager>();
    auto* canvas = engine::CreateObject("canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(*canvas);
    auto* panel = engine::CreateObject("panel", &canvas->transform());
    auto& rect = engine::RectTransform::Of(*panel);
    // The panel reaches 100 units to each side of its centre, so the offset of 300 used below is
    // clearly outside.
    rect.sizeDelta = {200, 200};
    panel->AddComponent<engine::Image>();
    Frame();
    const engine::Vector2 centre = rect.ScreenRect().Center();

    engine.GetInput().FeedPointer(centre);
    // The check is made after a step, so that the pointer fed above is the current one.
    Frame();
    EXPECT_TRUE(input->IsPointerOverUIObject());
    engine.GetInput().FeedPointer(centre + engine::Vector2(300, 300));
    Frame();
    EXPECT_FALSE(input->IsPointerOverUIObject());
}
