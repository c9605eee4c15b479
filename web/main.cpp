// The game in a browser: the page's canvas, touches and mouse, the save in the
// browser's storage. The query string sets what the command line sets on a
// desktop: `?dev=1` shows the developer tools, `?ram=MB` plays as a device of
// that memory, `?measure=step` times the heaviest level's steps instead of
// playing and prints them to the console. The playable's page has an end
// card, which the game shows (see PlayableEnd.h).
#include "cashier/content/GameContent.h"
#include "cashier/content/PlayableAdContent.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "cashier/scenes/StepTiming.h"
#include "engine/backend/web/BrowserApp.h"
#include "engine/backend/web/BrowserHaptics.h"
#include "engine/backend/web/BrowserPage.h"
#include "engine/backend/web/BrowserStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/RectTransform.h"
#include "template/levels/LevelManager.h"
#include "web/AdHost.h"
#include "web/PlayableEnd.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>

namespace {

// The data directory, kept in the browser's IndexedDB.
constexpr const char* kDataDirectory = "/data";

struct Game {
    engine::Engine engine;
    std::unique_ptr<engine::BrowserApp> app;
    std::unique_ptr<PlayableEnd> end; // on the playable's page only
    bool frameShown = false;
    bool menuShown = false;
};

Game* gGame = nullptr; // lives as long as the page

// The page and the tests read these moments: navigation to the first frame
// drawn, and to the first frame of the game scene, where the menu is.
void NoteFirstFrames() {
    if (!gGame->frameShown) {
        gGame->frameShown = true;
        EM_ASM({ Module.firstFrameMs = $0; }, engine::BrowserPage::MillisecondsSinceNavigation());
    }
    if (gGame->menuShown || gGame->engine.ActiveScene().BuildIndex() != scenes::kGameSceneIndex)
        return;
    gGame->menuShown = true;
    const double ms = engine::BrowserPage::MillisecondsSinceNavigation();
    EM_ASM({ Module.firstMenuFrameMs = $0; }, ms);
    engine::Log::Info(fmt::format("First menu frame: {:.0f} ms after navigation", ms));
}

void AfterFrame() {
    NoteFirstFrames();
    if (gGame->end) gGame->end->AfterFrame();
}

// The page says why there is no game, in place of a blank canvas.
void ShowProblem(const std::string& text) {
    EM_ASM({ Module.showProblem(UTF8ToString($0)); }, text.c_str());
}

std::unique_ptr<PlayableEnd> MakePlayableEnd() {
    if (!PlayableEnd::PageHasEndCard()) return nullptr;
    try {
        return std::make_unique<PlayableEnd>(
            gGame->engine, *gGame->app,
            PlayableEnd::WithPageOverrides(scenes::PlayableAdContent::Load()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("playable: no end card: ") + e.what());
        return nullptr;
    }
}

void StartGame(bool development) {
    gGame = new Game;
    engine::Random::Global().Seed(uint64_t(engine::BrowserPage::IntParameter("seed").value_or(0)));
    gGame->app = std::make_unique<engine::BrowserApp>(
        gGame->engine,
        engine::BrowserOptions{.developmentBuild = development, .afterFrame = AfterFrame});
    if (!gGame->app->IsOpen()) {
        engine::Log::Error("the game cannot start: " + gGame->app->Error());
        ShowProblem("This browser cannot show the game: it offers no WebGL 2. A recent browser, "
                    "or one with graphics acceleration turned on, plays it.");
        return;
    }
    gGame->end = MakePlayableEnd();
    if (AdHost::PageHasHost()) AdHost::Follow(*gGame->app);
    scenes::RegisterGameScenes(gGame->engine);
    gGame->engine.LoadSceneNow(scenes::kStartupSceneIndex);
    gGame->app->Start();
}

void MeasureSteps() {
    engine::DataDirectory::SetOverride("/tmp/step-timing"); // memory only
    // The first play warms up: the browser starts on quickly compiled code and
    // swaps in its optimised compile of the module while that runs.
    scenes::TimeHeaviestLevel();
    const scenes::StepTimingResult result = scenes::TimeHeaviestLevel();
    std::printf("Step timing: %s\n", result.Json().c_str());
    std::fflush(stdout);
}

} // namespace

// What a player sees, for the page's tests to play by: the scene, the level,
// where on the canvas (pixels, origin bottom-left) the cheapest product and
// the Next button are while they can be tapped, and the frames stepped so far.
extern "C" EMSCRIPTEN_KEEPALIVE const char* game_state_json() {
    static std::string text;
    nlohmann::json state = {{"started", gGame != nullptr},
                            {"frames", gGame ? engine::Time::FrameCount() : 0}};
    if (gGame && gGame->engine.HasActiveScene()) {
        auto point = [](std::optional<engine::Vector2> p) {
            return p ? nlohmann::json::array({p->x, p->y}) : nlohmann::json();
        };
        state["scene"] = gGame->engine.ActiveScene().BuildIndex();
        state["level"] = LevelManager::Instance ? LevelManager::Instance->_levelNumber : 0;
        state["cheapest"] = scenes::ProductRowSelectable()
                                ? point(scenes::ProductScreenPoint(scenes::CheapestProduct()))
                                : nlohmann::json();
        engine::Object* next = gGame->engine.Find("NextButton");
        state["next"] =
            next ? point(engine::RectTransform::Of(*next).ScreenRect().Center()) : nlohmann::json();
        state["won"] = scenes::LevelWon();
        state["development"] = LevelManager::Instance && LevelManager::Instance->BuildType !=
                                                             LevelManager::BuildTypes::RELEASE;
    }
    text = state.dump();
    return text.c_str();
}

// The end card's replay button.
extern "C" EMSCRIPTEN_KEEPALIVE void playable_replay() {
    if (gGame && gGame->end) gGame->end->Replay();
}

int main() {
    engine::DataDirectory::SetApplication("Quorlan", "Cashier");
    if (engine::BrowserPage::Parameter("measure") == "step") {
        MeasureSteps();
        return 0;
    }
    // The player's build unless the page asks for the developer tools.
    const bool development = engine::BrowserPage::Parameter("dev") == "1";
    scenes::Content().buildType =
        development ? LevelManager::BuildTypes::DEVELOPMENT : LevelManager::BuildTypes::RELEASE;
    if (auto ram = engine::BrowserPage::IntParameter("ram"))
        engine::DeviceInfo::SetSystemMemoryOverride(*ram);
    else if (auto memory = engine::BrowserPage::DeviceMemoryMB())
        engine::DeviceInfo::SetSystemMemoryOverride(*memory);
    engine::Haptics::SetCurrent(std::make_shared<engine::BrowserHaptics>());
    engine::DataDirectory::SetOverride(kDataDirectory);
    engine::BrowserStorage::Mount(kDataDirectory, [development] {
        engine::AnalyticsLog::SetDirectory(engine::DataDirectory::Get());
        StartGame(development);
    });
    return 0; // the page keeps running: frames come from the browser
}
