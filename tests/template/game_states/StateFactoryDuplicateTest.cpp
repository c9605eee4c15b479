// A second class claiming a state, registered the way every state class is.
// The factory is process-wide and built once, so the case runs in a process of
// its own, where the duplicate is registered before the first request.
#include "engine/core/Log.h"
#include "template/game_states/GameState.h"
#include "template/game_states/GameStatePause.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace Quorlan::GameStatesFactory;

namespace {

struct SecondPause : GameState {
    GameStates MyState() const override { return GameStates::PAUSE; }
};

// Runs in the child process; its exit code says whether all held.
[[noreturn]] void RequestWithADuplicateRegistered() {
    GameStateFactory::RegisterClass([] { return std::make_unique<SecondPause>(); });
    engine::LogCapture log;
    bool ok = true;
    auto check = [&ok](bool condition, const char* what) {
        if (!condition) std::fprintf(stderr, "failed: %s\n", what);
        ok = ok && condition;
    };
    for (int round = 0; round < 2; ++round)
        for (int v = 0; v <= static_cast<int>(GameStates::FINAL_MOMENTUM); ++v) {
            const auto state = static_cast<GameStates>(v);
            auto object = GameStateFactory::GetGameState(state);
            check(object && object->MyState() == state, "every state still has its class");
        }
    check(dynamic_cast<GameStatePause*>(GameStateFactory::GetGameState(GameStates::PAUSE).get()),
          "the first class for PAUSE stays in use");
    int errors = 0;
    for (const engine::LogLine& line : log.Lines())
        if (line.level == engine::LogLevel::Error &&
            line.text.find("duplicate key") != std::string::npos &&
            line.text.find("PAUSE") != std::string::npos)
            ++errors;
    check(errors == 1, "one error at the first request, none later (the map is not rebuilt)");
    std::exit(ok ? 0 : 1);
}

} // namespace

TEST(GameStateFactoryDeathTest, DuplicateClaimIsLoggedAndTheEarlierClassesStayInUse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process, a factory not yet built
    EXPECT_EXIT(RequestWithADuplicateRegistered(), ::testing::ExitedWithCode(0), "");
}
