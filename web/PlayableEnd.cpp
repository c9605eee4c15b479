#include "web/PlayableEnd.h"

#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/backend/web/BrowserApp.h"
#include "engine/backend/web/BrowserPage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// A frame longer than this is the tab coming back, not play.
constexpr double kLongestFrameSeconds = 1.0 / 3;

} // namespace

// The engine and the app are kept by reference and must outlive this object.
PlayableEnd::PlayableEnd(engine::Engine& engine, engine::BrowserApp& app,
                         scenes::PlayableAdContent ad)
    : engine_(engine), app_(app), ad_(std::move(ad)) {}

// ShowEndCard calls Module.endCard without looking for it, so ask this before making a
// PlayableEnd.
bool PlayableEnd::PageHasEndCard() {
    return EM_ASM_INT({ return Module.endCard ? 1 : 0; }) != 0;
}

scenes::PlayableAdContent PlayableEnd::WithPageOverrides(scenes::PlayableAdContent ad) {
    using engine::BrowserPage;
    // Each override is taken on its own, so that one bad value keeps the rest.
    auto take = [&ad](const char* name, auto change) {
        if (!BrowserPage::Parameter(name)) return;
        scenes::PlayableAdContent changed = ad;
        change(changed, *BrowserPage::Parameter(name));
        try {
            changed.Check(std::string("the page's ") + name);
            ad = changed;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("playable: ") + e.what() + "; the content's is kept");
        }
    };
    take("store", [](auto& c, const std::string& url) { c.storeUrl = url; });
    take("endLevels", [](auto& c, const std::string&) {
        c.endAfterLevels = BrowserPage::IntParameter("endLevels").value_or(-1);
    });
    take("endSeconds", [](auto& c, const std::string&) {
        c.endAfterSeconds = float(BrowserPage::NumberParameter("endSeconds").value_or(-1));
    });
    return ad;
}

void PlayableEnd::AfterFrame() {
    // Only play that could be seen counts: a paused frame (the card, a hidden
    // tab, an ad out of view) counts nothing, and neither does the time up to
    // the first frame after it.
    if (app_.Paused()) {
        lastFrameMs_ = 0;
        return;
    }
    const double now = engine::BrowserPage::MillisecondsSinceNavigation();
    const double seconds = lastFrameMs_ > 0 ? (now - lastFrameMs_) / 1000 : 0;
    lastFrameMs_ = now;
    if (!engine_.HasActiveScene() || engine_.ActiveScene().BuildIndex() != scenes::kGameSceneIndex)
        return;
    secondsPlayed_ += std::clamp(seconds, 0.0, kLongestFrameSeconds);
    const bool won = scenes::LevelWon();
    if (won && !wonLastFrame_) ++levelsWon_;
    wonLastFrame_ = won;
    // A won level ends the round once its complete screen is up, so the
    // player sees the win before the card.
    const bool levelsReached = ad_.endAfterLevels > 0 && levelsWon_ >= ad_.endAfterLevels &&
                               engine_.Find("NextButton") != nullptr;
    const bool timeReached = ad_.endAfterSeconds > 0 && secondsPlayed_ >= ad_.endAfterSeconds;
    if (levelsReached || timeReached) ShowEndCard();
}

void PlayableEnd::ShowEndCard() {
    engine::Log::Info(fmt::format("playable: the end card shows after {} levels won and {:.1f} s "
                                  "of play",
                                  levelsWon_, secondsPlayed_));
    // From the next frame on, AfterFrame returns early, so the card is not shown again each frame.
    app_.Hold(true);
    EM_ASM({ Module.endCard.show(UTF8ToString($0), UTF8ToString($1), $2); }, ad_.title.c_str(),
           ad_.storeUrl.c_str(), secondsPlayed_);
}

// With endAfterLevels at 1, starting wonLastFrame_ at false could count the old win again and
// bring the card straight back.
void PlayableEnd::Replay() {
    levelsWon_ = 0;
    secondsPlayed_ = 0;
    wonLastFrame_ = scenes::LevelWon(); // a won level on the screen is not won again
    app_.Hold(false);
}
