/*
 * Drives the game frame by frame with taps and holds, level after level, and fills a report for
 * each. Run repeats PlayLevel, which resets the clocks and moments, listens to the scene's state
 * changes and hands over to PlayThroughLevel for choosing, paying, landing and moving on. The
 * waits of these phases go through StepUntil, and an early end, by the caller's stop condition or
 * the time limit, travels back up as the Step result. The phases depend on their order, as paying
 * is timed from the moment the choice recorded.
 */
#include "app/autoplay/Autoplay.h"

#include "cashier/economy/PointsManager.h"
#include "cashier/economy/UpgradeItem.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/core/Log.h"
#include "engine/core/ThreadClock.h"
#include "engine/ui/RectTransform.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/LevelManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Quorlan::GameStatesFactory::GameStateController;
using Quorlan::GameStatesFactory::GameStates;

namespace app {
namespace {

// A point on the counter, clear of every button, where the paying finger rests.
constexpr engine::Vector2 kCounterPoint{540, 800};
// After the win, the time it takes what was in the air to land (the sweep
// starts a little later).
constexpr double kLandingSeconds = 0.7;

bool ObjectActive(engine::Engine& engine, const char* name) {
    return engine.Find(name) != nullptr;
}

bool InState(GameStates state) {
    auto* manager = GameStateManager::Instance.Get();
    return manager && manager->CheckGameState(state);
}

int UpgradeLevel(const std::map<std::string, int>& upgrades, const char* name) {
    auto it = upgrades.find(name);
    // A missing name reads as 0, because Report adds a key only where it found the button.
    return it == upgrades.end() ? 0 : it->second;
}

} // namespace

void Autoplay::Frame(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    const auto cpuStart = engine::ThreadClock::now();
    // Game time advances by a fixed step, 1/60 s at the default rate, however long the frame
    // really takes; the clocks here measure just the cost.
    const float delta = 1.0f / options_.frameRate;
    options_.frame ? options_.frame(delta) : engine.Step(delta);
    if (!timingFrames_) return;
    const double ms = engine::Milliseconds(std::chrono::steady_clock::now() - start);
    const double cpuMs = engine::Milliseconds(engine::ThreadClock::now() - cpuStart);
    ++levelFrames_;
    levelFrameMs_ += ms;
    slowestFrameMs_ = std::max(slowestFrameMs_, ms);
    levelCpuMs_ += cpuMs;
    slowestCpuMs_ = std::max(slowestCpuMs_, cpuMs);
}

Autoplay::Step Autoplay::StepUntil(engine::Engine& engine, const std::function<bool()>& until) {
    for (;;) {
        // The stop condition is asked first and the limit last, so a wait whose condition already
        // holds costs no frame, and one met on the final frame still counts. The limit runs from
        // the start of the level, not of the wait: with 600 s, a menu that took 5 s leaves 595 s
        // for the rest.
        if (options_.stopWhen && options_.stopWhen(moments_)) return Step::Stopped;
        if (until()) return Step::Done;
        if (engine.Clock().time - levelStart_ > options_.levelTimeout) return Step::Stuck;
        Frame(engine);
    }
}

// A finger down in one frame and up in the next, as a tap.
void Autoplay::TapAt(engine::Engine& engine, engine::Vector2 point) {
    auto& input = engine.GetInput();
    input.FeedPrimaryDown(point);
    // These frames are stepped outside StepUntil, so the stop condition and the time limit are not
    // looked at until the next wait.
    Frame(engine);
    input.FeedPrimaryUp(point);
    Frame(engine);
}

void Autoplay::Tap(engine::Engine& engine, const std::string& objectName) {
    if (engine::Object* target = engine.Find(objectName))
        TapAt(engine, engine::RectTransform::Of(*target).ScreenRect().Center());
}

// Every upgrade the points pay for, cheapest first, until none is affordable.
void Autoplay::BuyAffordableUpgrades(engine::Engine& engine) {
    using Type = UpgradeItem::ItemType;
    // The cap ends the loop if a button stays affordable after its tap, since no time limit
    // applies here. 100 purchases take 200 frames.
    for (int purchases = 0; purchases < 100; ++purchases) {
        UpgradeItem* cheapest = nullptr;
        for (Type type : {Type::Speed, Type::Amount, Type::Points}) {
            UpgradeItem* item = scenes::UpgradeButton(type);
            // Asking for the screen point here makes the dereference below valid, as no frame
            // passes in between. On equal prices the earlier type wins: with 30, 20 and 20, Amount
            // is bought first.
            if (item && item->Interactable() && scenes::ButtonScreenPoint(*item) &&
                (!cheapest || item->currentPrice < cheapest->currentPrice))
                cheapest = item;
        }
        if (!cheapest) return;
        TapAt(engine, *scenes::ButtonScreenPoint(*cheapest));
    }
}

// Waits until the row can be chosen, spends the points, then taps the product
// asked for (the cheapest by default).
Autoplay::Step Autoplay::ChooseProduct(engine::Engine& engine, LevelReport& report) {
    if (Step s = StepUntil(engine, [] { return scenes::ProductRowSelectable(); }); s != Step::Done)
        return s;
    moments_.menuShown = engine.Clock().time;
    // Holds at once and steps no frame; it gives the stop condition a look at the menu, with
    // menuShown set, before points are spent.
    if (Step s = StepUntil(engine, [] { return true; }); s != Step::Done) return s;
    BuyAffordableUpgrades(engine);
    const int count = int(scenes::CurrentProducts().size());
    // The option counts from 1, so 2 gives index 1; 0 leaves the choice to CheapestProduct. An
    // index outside the row ends the level as stuck.
    const int index = options_.product > 0 ? options_.product - 1 : scenes::CheapestProduct();
    if (index < 0 || index >= count) return Step::Stuck;
    const ProductItem& product = *scenes::CurrentProducts()[index];
    report.product = product.gameObject().name;
    report.price = product.price;
    // One tap may not be enough, so it is repeated up to ten times until the state is PLAYING,
    // with the point looked up anew each time.
    for (int attempt = 0; attempt < 10 && !InState(GameStates::PLAYING); ++attempt) {
        auto point = scenes::ProductScreenPoint(index);
        if (!point) return Step::Stuck;
        TapAt(engine, *point);
    }
    if (!InState(GameStates::PLAYING)) return Step::Stuck;
    moments_.productChosen = engine.Clock().time;
    timingFrames_ = true;
    return Step::Done;
}

// Holds a finger on the counter, for the given fraction of each second, until the price is paid.
Autoplay::Step Autoplay::Pay(engine::Engine& engine, LevelReport& report) {
    auto& input = engine.GetInput();
    bool down = false;
    const double chosen = *moments_.productChosen;
    Step s = StepUntil(engine, [&] {
        if (scenes::LevelWon()) return true;
        // The position within the current second against the held fraction: with hold 0.25, 3.1 s
        // gives 0.1 and the finger is down, 3.5 s gives 0.5 and it is up. With 1 it stays down,
        // with 0 it never touches.
        const bool wanted = std::fmod(engine.Clock().time - chosen, 1.0) < options_.hold;
        if (wanted && !down) input.FeedPrimaryDown(kCounterPoint);
        if (!wanted && down) input.FeedPrimaryUp(kCounterPoint);
        down = wanted;
        return false;
    });
    // The wait may end with the finger down, by the win, the stop or the limit; lifting it keeps a
    // held touch out of the next phase.
    if (down) input.FeedPrimaryUp(kCounterPoint);
    report.paySeconds = engine.Clock().time - chosen;
    if (scenes::LevelWon()) report.onCounter = scenes::PiecesOnCounter().onCounter;
    return s;
}

// What was in the air at the win comes down; then the pile is looked at.
Autoplay::Step Autoplay::WaitForLanding(engine::Engine& engine, LevelReport& report) {
    const double won = engine.Clock().time;
    Step s = StepUntil(engine, [&] {
        return engine.Clock().time - won >= kLandingSeconds || ObjectActive(engine, "NextButton");
    });
    const scenes::CounterPile pile = scenes::PiecesOnCounter();
    report.dropped = pile.dropped;
    report.landed = pile.onCounter;
    report.offCounter = pile.offCounter;
    report.pileSpread = pile.spread;
    report.pileHeight = pile.height;
    return s;
}

void Autoplay::Report(LevelReport& report) const {
    if (auto* money = MoneyManager::instance.Get()) report.pieces = money->PiecesCounted();
    if (auto* points = PointsManager::instance.Get()) report.points = points->GetCurrentPoints();
    report.meanFrameMs = levelFrames_ > 0 ? levelFrameMs_ / levelFrames_ : 0;
    report.slowestFrameMs = slowestFrameMs_;
    report.cpuMeanFrameMs = levelFrames_ > 0 ? levelCpuMs_ / levelFrames_ : 0;
    report.cpuSlowestFrameMs = slowestCpuMs_;
    using Type = UpgradeItem::ItemType;
    // Format looks these names up again, so the two places must agree.
    for (auto [type, name] :
         {std::pair{Type::Speed, "Speed"}, {Type::Amount, "Amount"}, {Type::Points, "Points"}})
        if (UpgradeItem* item = scenes::UpgradeButton(type))
            report.upgrades[name] = item->currentIndex;
}

Autoplay::Step Autoplay::PlayThroughLevel(engine::Engine& engine, LevelReport& report,
                                          const engine::Handle<GameStateController>& controller) {
    // The first state arrives through the subscription made in PlayLevel. The level number is read
    // after it, so a level stuck before this point is logged as level 0.
    if (Step s = StepUntil(engine, [&] { return !report.states.empty(); }); s != Step::Done)
        return s;
    report.level = LevelManager::Instance->_levelNumber;
    if (Step s = ChooseProduct(engine, report); s != Step::Done) return s;
    if (Step s = Pay(engine, report); s != Step::Done) return s;
    if (Step s = WaitForLanding(engine, report); s != Step::Done) return s;
    if (Step s = StepUntil(engine, [&] { return ObjectActive(engine, "NextButton"); });
        s != Step::Done)
        return s;
    moments_.completeShown = engine.Clock().time;
    // Timing stops before the lingering and the next scene load, which would distort the frame
    // times.
    timingFrames_ = false;
    report.seconds = engine.Clock().time - levelStart_;
    Report(report);
    if (options_.stopWhen) {
        // Linger on the complete screen a moment, for whoever waits for it.
        const double shown = *moments_.completeShown;
        if (Step s = StepUntil(engine, [&] { return engine.Clock().time - shown >= 2.0; });
            s != Step::Done)
            return s;
    }
    Tap(engine, "NextButton");
    // The next level starts with a fresh scene, whose controller replaces this one.
    return StepUntil(engine, [&] { return !controller; });
}

Autoplay::Step Autoplay::PlayLevel(engine::Engine& engine, LevelReport& report) {
    levelStart_ = engine.Clock().time;
    timingFrames_ = false;
    levelFrames_ = 0;
    levelFrameMs_ = slowestFrameMs_ = levelCpuMs_ = slowestCpuMs_ = 0;
    AutoplayMoments fresh;
    // The count of finished levels carries over; the other moments are cleared so that the stop
    // condition cannot fire on those of the previous level.
    fresh.levelsDone = moments_.levelsDone;
    moments_ = fresh;
    // Listen to the scene's state machine from before its first frame.
    Step ready =
        StepUntil(engine, [] { return GameStateController::Instance && LevelManager::Instance; });
    if (ready != Step::Done) return ready;
    // The handle turns false once the controller is destroyed, which is how PlayThroughLevel
    // recognises the end of the scene.
    engine::Handle<GameStateController> controller = GameStateController::Instance;
    int subscription = controller->OnGameStateChange.Subscribe(
        [&report](GameStates s) { report.states.push_back(std::string(ToString(s))); });
    Step result = PlayThroughLevel(engine, report, controller);
    // After a finished level the controller is gone and its event with it. After a stop or a stuck
    // level it may live on, and the callback must go because it refers to the caller's report.
    if (controller) controller->OnGameStateChange.Unsubscribe(subscription);
    return result;
}

Autoplay::Outcome Autoplay::Run(engine::Engine& engine,
                                const std::function<void(const LevelReport&)>& onLevel) {
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    for (int i = 0; i < options_.levels; ++i) {
        LevelReport report;
        switch (PlayLevel(engine, report)) {
        case Step::Stopped:
            return Outcome::Stopped;
        case Step::Stuck:
            engine::Log::Error(
                fmt::format("autoplay: level {} did not finish within {} s of game time",
                            report.level, options_.levelTimeout));
            return Outcome::Stuck;
        case Step::Done:
            break;
        }
        // Raised before the callback, so Moments already counts this level when the report is
        // handed over. A stopped or stuck level returns above and does not reach onLevel.
        ++moments_.levelsDone;
        onLevel(report);
    }
    return Outcome::Finished;
}

std::string Autoplay::Format(const LevelReport& r, bool json) {
    if (json) {
        nlohmann::ordered_json j;
        j["level"] = r.level;
        j["product"] = r.product;
        j["price"] = r.price;
        // Rounded to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
        j["pay_seconds"] = std::round(r.paySeconds * 1000) / 1000;
        j["pieces"] = r.pieces;
        j["on_counter"] = r.onCounter;
        j["dropped"] = r.dropped;
        j["landed"] = r.landed;
        j["off_counter"] = r.offCounter;
        // Widened before rounding: a quotient in float would be stored as a double and print with
        // a long tail of digits.
        j["pile_spread_m"] = std::round(static_cast<double>(r.pileSpread) * 10000) / 10000;
        j["pile_height_m"] = std::round(static_cast<double>(r.pileHeight) * 10000) / 10000;
        j["mean_frame_ms"] = std::round(r.meanFrameMs * 1000) / 1000;
        j["slowest_frame_ms"] = std::round(r.slowestFrameMs * 1000) / 1000;
        j["cpu_mean_frame_ms"] = std::round(r.cpuMeanFrameMs * 1000) / 1000;
        j["cpu_slowest_frame_ms"] = std::round(r.cpuSlowestFrameMs * 1000) / 1000;
        j["points"] = std::round(static_cast<double>(r.points) * 100) / 100;
        j["upgrades"] = r.upgrades;
        j["states"] = r.states;
        j["seconds"] = std::round(r.seconds * 1000) / 1000;
        // A product's name is the content's: bytes that are not UTF-8 are replaced, not thrown on.
        return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    return fmt::format(
        "level {:>3}  {:<16} price {:>6}  paid in {:6.2f} s, {:>4} pieces  points {:>7.0f}"
        "  upgrades S{} A{} P{}  {}",
        r.level, engine::Log::Excerpt(r.product, 40), r.price, r.paySeconds, r.pieces, r.points,
        UpgradeLevel(r.upgrades, "Speed"), UpgradeLevel(r.upgrades, "Amount"),
        UpgradeLevel(r.upgrades, "Points"), fmt::join(r.states, " > "));
}

} // namespace app
