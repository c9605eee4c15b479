// A game scene put together wrong says so in the log, naming the object at
// fault, and plays on: a listener built after the state machine, a listener
// with no state machine at all, a target rig whose behaviour table is short,
// a level manager with no level objects (or a repeat start outside its list).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "template/cameras/SimpleFollow.h"
#include "template/game_states/GameStateManager.h"
#include "template/game_states/MainMenu.h"
#include "template/kit/CameraSetups.h"
#include "template/kit/LevelObjects.h"
#include "template/kit/StateMachine.h"

#include <gtest/gtest.h>

using Quorlan::GameStatesFactory::GameStateDependency;
using Quorlan::GameStatesFactory::GameStates;

namespace {

// One frame at 60 steps a second. The checks depend on how many frames have run, not on how long a
// frame is.
constexpr float kFrame = 1.0f / 60.0f;

// Keeps every state it is told of, in order, so a test can check both what a listener heard and
// what it missed.
class HeardStates : public GameStateDependency {
public:
    std::vector<GameStates> heard;
    void OnStateChangeCallback(GameStates state) override { heard.push_back(state); }
};

// The log capture is declared after the engine, so it starts once the engine stands and is
// destroyed before it: errors logged while the engine is taken down are not collected.
struct AssemblyFaults : ::testing::Test {
    engine::Engine engine;
    engine::LogCapture log;

    // Each call makes a new object with one listener on it. The object's name is what the errors
    // are later searched for.
    HeardStates* Listener(const char* name) {
        return engine::CreateObject(name)->AddComponent<HeardStates>();
    }
    // The errors that name `object`.
    std::vector<std::string> ErrorsNaming(const std::string& object) const {
        // The match is a plain substring search over error lines, returned in log order. The names
        // used in one test must therefore not contain each other. The texts are copied, so the
        // result still holds after the log is cleared.
        std::vector<std::string> found;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error &&
                line.text.find(object) != std::string::npos)
                found.push_back(line.text);
        return found;
    }
};

} // namespace

// Building order decides the outcome: both listeners exist before the first frame, but only the
// one created ahead of the state machine hears MAIN_MENU. The late one must be named in exactly
// one error, and the early one in none.
TEST_F(AssemblyFaults, AListenerBuiltAfterTheStateMachineIsNamedAsHavingMissedTheFirstBroadcast) {
    HeardStates* early = Listener("EarlyScreen");
    kit::BuildStateMachine(engine.ActiveScene());
    HeardStates* late = Listener("LateScreen");
    // The first frame starts the components and carries the first broadcast, so nothing can be
    // checked before it.
    engine.Step(kFrame);

    EXPECT_EQ(early->heard, std::vector{GameStates::MAIN_MENU});
    EXPECT_TRUE(late->heard.empty());
    EXPECT_TRUE(ErrorsNaming("EarlyScreen").empty());
    EXPECT_EQ(ErrorsNaming("LateScreen"),
              std::vector<std::string>{"State listener LateScreen started after the first "
                                       "MAIN_MENU broadcast and missed it: build it before the "
                                       "state machine"});

    // A listener activated in a later frame joins late on purpose: no error.
    engine::Object* popup = engine::CreateObject("Popup");
    // Switched off before the listener is added, so the component does not start in the frame that
    // follows. With the two lines swapped it could join at once and no longer be a late joiner.
    popup->SetActive(false);
    auto* joined = popup->AddComponent<HeardStates>();
    // A whole frame passes with the popup inactive, which sets its later start apart from a
    // listener built in the wrong order.
    engine.Step(kFrame);
    popup->SetActive(true);
    // The popup's listener needs this frame to start and subscribe, or it would miss the change to
    // PLAYING below.
    engine.Step(kFrame);
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    // PLAYING alone: a late joiner is not sent the MAIN_MENU state it missed.
    EXPECT_EQ(joined->heard, std::vector{GameStates::PLAYING});
    EXPECT_TRUE(ErrorsNaming("Popup").empty());
}

// Two frames run before the check, and the comparison is with a list of one, so the error must
// come once and not again on each frame.
TEST_F(AssemblyFaults, AListenerWithNoStateControllerIsNamedAndTheSceneRunsOn) {
    Listener("LonelyScreen");
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(ErrorsNaming("LonelyScreen"),
              std::vector<std::string>{
                  "State listener LonelyScreen has no state controller to subscribe to: it "
                  "hears no state change (its scene needs the state machine, built before it)"});
    // The object is destroyed while there is still no controller, and the next frame must get
    // through its removal. No check follows: running to the end is the result.
    engine::Destroy(engine.ActiveScene().Find("LonelyScreen"));
    engine.Step(kFrame); // unsubscribing without a controller is no fault either
}

// Each case builds a rig with another behaviour table and compares the whole list of errors naming
// it. A fault must therefore give exactly one error, and a whole table none.
TEST_F(AssemblyFaults, ATargetRigWithAShortBehaviourTableIsNamedWithTheRowsItLacks) {
    // The rig's target exists, so the behaviour table is the only thing wrong in the cases below.
    engine::CreateObject("Followed")->tag = "Followed";
    // One behaviour object fills all the rows, since only the number of rows and the empty ones
    // matter here.
    const auto follow = std::make_shared<SimpleFollow>();
    struct Case {
        std::vector<std::shared_ptr<BaseCameraState>> rows;
        std::string error; // none: a table that is whole
    };
    // Rows are counted from 0 and five are needed, one for each camera state. With two rows,
    // states 0 and 1 are served and the error says "from row 2 on". Five rows with a null second
    // one are reported as row 1, and an empty table has a message of its own instead of "0 rows".
    const Case cases[] = {
        {{follow, follow, follow, follow, follow}, ""},
        {{follow, follow},
         "SmoothCamera TargetCamera: its behaviour table has 2 rows, but the camera manager "
         "announces 5 camera states (MainMenu, Running, FinalMomentum, Complete, Fail): from row "
         "2 on the rig keeps the behaviour in force"},
        {{follow, follow, follow, follow},
         "SmoothCamera TargetCamera: its behaviour table has 4 rows, but the camera manager "
         "announces 5 camera states (MainMenu, Running, FinalMomentum, Complete, Fail): from row "
         "4 on the rig keeps the behaviour in force"},
        {{follow, nullptr, follow, follow, follow},
         "SmoothCamera TargetCamera: row 1 of its behaviour table has no behaviour"},
        {{}, "SmoothCamera TargetCamera: empty behaviour table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        // Errors of the case before would otherwise be counted again, as each round's rig has the
        // same name.
        log.Clear();
        SmoothCamera* rig = kit::BuildTargetRig(engine.ActiveScene(),
                                                {.targetTag = "Followed", .behaviours = c.rows});
        engine.Step(kFrame);
        const auto errors = ErrorsNaming("TargetCamera");
        if (c.error.empty())
            EXPECT_TRUE(errors.empty());
        else
            EXPECT_EQ(errors, std::vector{c.error});
        // The rig is destroyed and a frame run before the next round, so that two rigs named
        // TargetCamera never stand in the scene together.
        engine::Destroy(&rig->gameObject());
        engine.Step(kFrame);
    }
}

// A repeat start is an index into the level list, so it must lie from 0 to the number of levels
// less one. Each case expects one error at most, and also checks whether a level is in play.
TEST_F(AssemblyFaults, ALevelManagerWithNoLevelObjectsOrABadRepeatStartIsNamed) {
    struct Case {
        int levels;
        int repeat;
        std::string error;
    };
    // With three levels the range is 0 to 2: 3 is just past it, -1 just before it, and 2 is the
    // last good value. With no levels at all, 0 is outside too, but only the missing levels are
    // reported.
    const Case cases[] = {
        {0, 0, "LevelManager LevelManager has no level objects: no level is shown"},
        {3, 3,
         "LevelManager LevelManager: RepeatStartingLevel 3 is outside 0 to 2: levels past 3 show "
         "nothing"},
        {3, -1,
         "LevelManager LevelManager: RepeatStartingLevel -1 is outside 0 to 2: levels past 3 show "
         "nothing"},
        {3, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        LevelManager* manager =
            kit::BuildLevelManager(engine.ActiveScene(), {.repeatStartingLevel = c.repeat});
        // The list is filled after the manager is built but before its first frame, which is when
        // the errors are expected. "Level 0" and the like do not contain "LevelManager", so these
        // objects cannot add to the matches.
        for (int i = 0; i < c.levels; ++i)
            manager->levels.push_back(engine::CreateObject("Level " + std::to_string(i)));
        engine.Step(kFrame);
        const auto errors = ErrorsNaming("LevelManager");
        if (c.error.empty())
            EXPECT_TRUE(errors.empty());
        else
            EXPECT_EQ(errors, std::vector{c.error});
        // A bad repeat start does not stop the first level from being chosen; only an empty list
        // leaves the manager without one.
        EXPECT_EQ(manager->Level.Get() != nullptr, c.levels > 0) << "the scene plays on";
        engine::Destroy(&manager->gameObject());
        engine.Step(kFrame);
    }
}
