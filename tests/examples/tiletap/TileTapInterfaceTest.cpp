// The tap game's interface played as a player sees it: the line at the top
// says, in every state, what a tap does there and how many cars are left; the
// developer's build has a Tune button whose camera-height slider moves the
// camera, within its range, and the player's build has neither.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "examples/tiletap/TapBoard.h"
#include "examples/tiletap/TapScenes.h"
#include "support/TempDataDir.h"
#include "template/cameras/CameraFollow.h"
#include "template/devtools/SliderBinder.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/Tiles.h"

#include <gtest/gtest.h>

using Quorlan::GameStatesFactory::GameStates;

namespace {

// Each test drives a real engine from the first scene to the game scene, feeds it finger presses
// in screen points and steps it frame by frame. It then reads back what a player would see: the
// text of the line, the slider and the camera's height. The game state and the main camera are
// reached through globals, so a test works with one running game at a time.
constexpr float kFrame = 1.0f / 60.0f;

// Members are built in this order and destroyed in reverse, so the data directory and the log
// capture outlive the engine that runs between them.
struct TapGame {
    TempDataDir data;
    engine::LogCapture log;
    engine::Engine engine;

    explicit TapGame(bool development) {
        tiletap::UseTapAssets();
        tiletap::RegisterTapScenes(engine, {.development = development});
        engine.LoadSceneNow(0);
        // At most 600 frames, ten seconds of game time, so a start-up that never reaches GameScene
        // cannot hang the test.
        for (int i = 0; i < 600 && engine.ActiveScene().Name() != "GameScene"; ++i)
            engine.Step(kFrame);
        // One more frame lets the game scene's start hooks run before anything is read.
        engine.Step(kFrame);
    }
    GameStates State() { return GameStateManager::Instance->GetCurrentGameState(); }
    // A missing object gives "(no line)", which keeps it distinct from the empty text expected in
    // states without words.
    std::string Line() {
        engine::Object* line = engine.ActiveScene().Find("Line");
        return line ? line->GetComponent<engine::Text>()->text : "(no line)";
    }
    tiletap::TapBoard& Board() { return *engine.FindObjectOfType<tiletap::TapBoard>(); }
    // Press and release each get a frame of their own, so the game sees the finger go down before
    // it lifts.
    void TapAt(engine::Vector2 screen) {
        engine.GetInput().FeedPrimaryDown(screen);
        engine.Step(kFrame);
        engine.GetInput().FeedPrimaryUp(screen);
        engine.Step(kFrame);
    }
    void Tap(const Tiles& tile) {
        const engine::Vector3 p =
            engine::Camera::Main()->WorldToScreenPoint(tile.transform().Position());
        TapAt({p.x, p.y});
    }
    engine::Vector2 CentreOf(engine::Object& element) {
        return engine::RectTransform::Of(element).ScreenRect().Center();
    }
};

TEST(TileTapInterface, TheLineSaysWhatATapDoesInEachState) {
    TapGame game(false);
    ASSERT_EQ(game.State(), GameStates::MAIN_MENU);
    EXPECT_EQ(game.Line(), "Tile Tap: level 1. Tap to start");
    game.TapAt({540, 960});
    ASSERT_EQ(game.State(), GameStates::PLAYING);
    int left = game.Board().CarsLeft();
    // With at least two cars, the count can be seen to fall while play goes on.
    ASSERT_GT(left, 1);
    EXPECT_EQ(game.Line(), "Level 1: tap the cars (" + std::to_string(left) + " left)");
    // The count follows each car sent away, down to the last.
    for (Tiles* tile : game.Board().LevelTiles()) {
        // A locked car needs two taps, so the same tile is tapped until it stops being a car.
        while (tile->TileType == Tiles::TileTypes::Car && game.State() == GameStates::PLAYING) {
            game.Tap(*tile);
            // The last car ends the level and the line changes its wording, so the count must not
            // be checked then.
            if (game.State() != GameStates::PLAYING) break;
            if (game.Board().CarsLeft() < left) {
                left = game.Board().CarsLeft();
                EXPECT_EQ(game.Line(), "Level 1: tap the cars (" + std::to_string(left) + " left)");
            }
        }
    }
    ASSERT_EQ(game.State(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(game.Line(), "Level 1 cleared! Tap for the next");
    game.TapAt({540, 960});
    game.engine.Step(kFrame);
    ASSERT_EQ(game.State(), GameStates::MAIN_MENU);
    EXPECT_EQ(game.Line(), "Tile Tap: level 2. Tap to start");
    // A state the game has no words for clears the line.
    for (const GameStates other : {GameStates::PAUSE, GameStates::LEVEL_FAIL}) {
        // Sets the state directly, then steps a frame so the line can catch up.
        GameStateManager::Instance->ChangeState(other);
        game.engine.Step(kFrame);
        EXPECT_EQ(game.Line(), "") << int(other);
    }
}

TEST(TileTapInterface, TheTuneButtonsSliderSetsTheCameraHeightWithinItsRange) {
    TapGame game(true);
    engine::Object* tune = game.engine.ActiveScene().Find("TuneButton");
    ASSERT_NE(tune, nullptr);
    engine::Object* panel = game.engine.ActiveScene().Find("CameraPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveInHierarchy()) << "hidden until asked for";
    auto* follow = game.engine.FindObjectOfType<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->PositionOffset.y, 7.5f);

    game.TapAt(game.CentreOf(*tune));
    ASSERT_TRUE(panel->ActiveInHierarchy());
    SliderBinder* row =
        panel->transform().Find("Height")->gameObject().GetComponent<SliderBinder>();
    ASSERT_NE(row, nullptr);
    engine::Slider& slider = *row->Slider();
    EXPECT_EQ(slider.MinValue(), 3.0f);
    EXPECT_EQ(slider.MaxValue(), 15.0f);
    EXPECT_EQ(slider.Value(), 7.5f) << "the slider starts at the camera's height";

    // A finger at either end of the track, and one dragged past it, stops at the range's ends.
    const engine::Rect track = engine::RectTransform::Of(slider.gameObject()).ScreenRect();
    // Half a pixel inside each end, so that the press still lands on the track.
    const float y = track.Center().y, left = track.x + 0.5f, right = track.x + track.width - 0.5f;
    // Each row presses at one point, moves to another and releases there. Over the range 3 to 15
    // the centre gives 3 + 12 / 2 = 9, and 200 pixels past an end gives that end's value.
    const struct {
        float from, to;
        float height;
    } drags[] = {{right, right, 15},
                 {left, left, 3},
                 {track.Center().x, track.x - 200, 3},
                 {track.Center().x, track.Center().x, 9},
                 {left, track.x + track.width + 200, 15}};
    for (const auto& d : drags) {
        game.engine.GetInput().FeedPrimaryDown({d.from, y});
        game.engine.Step(kFrame);
        game.engine.GetInput().FeedPrimaryMove({d.to, y});
        game.engine.Step(kFrame);
        game.engine.GetInput().FeedPrimaryUp({d.to, y});
        game.engine.Step(kFrame);
        EXPECT_NEAR(follow->PositionOffset.y, d.height, 0.02f) << d.from << " to " << d.to;
        // Compared exactly, because the offset must be the slider's own value, while the finger's
        // position allows a small tolerance.
        EXPECT_EQ(follow->PositionOffset.y, slider.Value());
    }
    // The camera itself goes to the new height, as far as the slider moved.
    const auto settledHeight = [&](float x) {
        game.TapAt({x, y});
        // 300 frames are five seconds, time for the following camera to settle.
        for (int i = 0; i < 300; ++i)
            game.engine.Step(kFrame);
        return engine::Camera::Main()->transform().Position().y;
    };
    // Subtracting leaves only the slider's travel, 15 - 3 = 12, whatever the followed object's
    // height. Either call may run first, since each taps and settles by itself.
    EXPECT_NEAR(settledHeight(right) - settledHeight(left), 12.0f, 0.05f);

    game.TapAt(game.CentreOf(panel->transform().Find("Close")->gameObject()));
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

// The tuning test finds objects by these same names, so a renamed one fails there rather than
// passing here unnoticed.
TEST(TileTapInterface, ThePlayersBuildHasNoTuning) {
    TapGame game(false);
    EXPECT_EQ(game.engine.ActiveScene().Find("TuneButton"), nullptr);
    EXPECT_EQ(game.engine.ActiveScene().Find("CameraPanel"), nullptr);
}

} // namespace
