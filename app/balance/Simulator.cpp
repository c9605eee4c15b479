#include "app/balance/Simulator.h"

#include "cashier/economy/PointsManager.h"
#include "cashier/economy/UpgradeItem.h"
#include "cashier/economy/UpgradeManager.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/DataManagerFacadeAdapter.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"
#include "template/utility/PointerPick.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace balance {
namespace {

constexpr int kPurchaseAttempts = 100; // per level, as autoplay allows itself
// Where the paying finger rests; the balance scene has no interface to hit.
constexpr engine::Vector2 kCounterPoint{540, 800};

// The game's information lines (the stand-in SDKs' calls) would drown the
// report; its warnings and errors still reach standard error.
class QuietLog {
public:
    QuietLog() {
        engine::Log::SetStderrEnabled(false);
        sink_ = engine::Log::AddSink([](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Info) return;
            std::cerr << (line.level == engine::LogLevel::Error ? "error: " : "warning: ")
                      << line.text << '\n';
        });
    }
    ~QuietLog() {
        engine::Log::RemoveSink(sink_);
        engine::Log::SetStderrEnabled(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    int sink_ = 0;
};

// A private data directory for one run, in memory where the system has one
// (the game saves after every purchase and level).
class RunDirectory {
public:
    RunDirectory() {
        static std::atomic<int> counter{0};
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path_ = base / fmt::format("cashier-balance-{}-{}", ::getpid(), counter++);
        fs::remove_all(path_);
        fs::create_directories(path_);
        previous_ = engine::DataDirectory::Get();
        previousLog_ = engine::AnalyticsLog::Directory();
        engine::DataDirectory::SetOverride(path_);
        engine::AnalyticsLog::SetDirectory({}); // the stand-in SDKs record nothing
    }
    ~RunDirectory() {
        engine::DataDirectory::SetOverride(previous_);
        engine::AnalyticsLog::SetDirectory(previousLog_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    RunDirectory(const RunDirectory&) = delete;
    RunDirectory& operator=(const RunDirectory&) = delete;

private:
    fs::path path_, previous_, previousLog_;
};

// The fresh record the save controller would make in a scene without cameras,
// with the content's upgrade pricing, and the price bands of the preference store.
void PrepareStore(const BalanceContent& content) {
    GameData record{CameraTuning{}};
    *record.itemData = content.itemData;
    DataManagerFacadeAdapter().Save(record, "GameData");
    if (const auto& b = content.priceBands) {
        engine::Preferences& prefs = engine::Preferences::Shared();
        prefs.SetInt("cheapMinPrice", b->cheapMinPrice);
        prefs.SetInt("cheapMaxPrice", b->cheapMaxPrice);
        prefs.SetInt("midMinPrice", b->midMinPrice);
        prefs.SetInt("midMaxPrice", b->midMaxPrice);
        prefs.SetInt("expensiveMinPrice", b->expensiveMinPrice);
        prefs.SetInt("expensiveMaxPrice", b->expensiveMaxPrice);
    }
}

UpgradeItem* Item(UpgradeItem::ItemType type) {
    SaveLoadController* save = SaveLoadController::Instance.Get();
    if (!save) return nullptr;
    for (const auto& h : save->items)
        if (auto* item = dynamic_cast<UpgradeItem*>(h.Get()); item && item->itemType == type)
            return item;
    return nullptr;
}

float Balance() {
    PointsManager* points = PointsManager::instance.Get();
    return points ? points->GetCurrentPoints() : 0.0f;
}

// What makes an upgrade button clickable in the game.
bool Affordable(const UpgradeItem& item) {
    return !item.IsMaxReached() && Balance() >= item.currentPrice;
}

ProductHandler* Row() {
    LevelManager* manager = LevelManager::Instance.Get();
    engine::Object* level = manager ? manager->Level.Get() : nullptr;
    return level && level->ActiveInHierarchy() ? level->GetComponent<ProductHandler>() : nullptr;
}

bool LevelWon() {
    GameController* controller = GameController::instance.Get();
    return controller && controller->IsCompleted();
}

// One level, from the new scene to the win.
class LevelPlay {
public:
    LevelPlay(engine::Engine& engine, const Profile& profile, const SimulatorOptions& options,
              engine::Object*& pickedProduct)
        : engine_(engine), profile_(profile), options_(options), picked_(pickedProduct),
          frame_(1.0f / options.frameRate) {}

    LevelRow Play() {
        LevelRow row;
        row.profile = profile_.name;
        WaitForRow();
        row.level = LevelManager::Instance->_levelNumber;
        row.pointsBefore = Balance();
        BuyUpgrades();
        ChooseCheapest(row);
        Pay(row);
        Report(row);
        return row;
    }

private:
    // Nothing that counts happens while the row appears, so the frames are as
    // long as the engine allows.
    void WaitForRow() {
        for (int i = 0; !(Row() && Row()->CanSelect()); ++i) {
            if (i > 1000)
                throw std::runtime_error("the level's product row never became selectable");
            engine_.Step(engine::TimeState::MaxDelta);
        }
    }

    void BuyUpgrades() {
        using Type = UpgradeItem::ItemType;
        for (int attempt = 0; attempt < kPurchaseAttempts; ++attempt) {
            UpgradeItem* choice = nullptr;
            if (profile_.buying == Profile::Buying::AmountOnly) {
                UpgradeItem* amount = Item(Type::Amount);
                if (amount && Affordable(*amount)) choice = amount;
            } else {
                for (Type type : {Type::Speed, Type::Amount, Type::Points}) {
                    UpgradeItem* item = Item(type);
                    if (item && Affordable(*item) &&
                        (!choice || item->currentPrice < choice->currentPrice))
                        choice = item;
                }
            }
            if (!choice) return;
            choice->OnButtonClick(); // what the button's click runs
        }
    }

    // The finger comes down on the product in one frame and lifts in the next,
    // so the product row takes the tap in the very frame autoplay's tap lands.
    void ChooseCheapest(LevelRow& row) {
        ProductHandler* handler = Row();
        ProductItem* cheapest = nullptr;
        for (const auto& h : handler->products)
            if (ProductItem* p = h.Get(); p && (!cheapest || p->price < cheapest->price))
                cheapest = p;
        if (!cheapest) throw std::runtime_error("the level has no product");
        row.product = cheapest->gameObject().name;
        row.price = cheapest->price;
        picked_ = &cheapest->gameObject();
        auto& input = engine_.GetInput();
        input.FeedPrimaryDown(kCounterPoint);
        engine_.Step(frame_);
        input.FeedPrimaryUp(kCounterPoint);
        engine_.Step(frame_);
        picked_ = nullptr;
        if (handler->CurrentProduct() != cheapest)
            throw std::runtime_error("the product could not be chosen");
    }

    // Autoplay's paying finger: down for the profile's fraction of each second.
    void Pay(LevelRow& row) {
        auto& input = engine_.GetInput();
        const double chosen = engine_.Clock().time;
        bool down = false;
        while (!LevelWon()) {
            const double since = engine_.Clock().time - chosen;
            if (since > options_.payTimeout)
                throw std::runtime_error(
                    fmt::format("level {} was not paid within {} s of game time", row.level,
                                options_.payTimeout));
            const bool wanted = std::fmod(since, 1.0) < profile_.hold;
            if (wanted && !down) input.FeedPrimaryDown(kCounterPoint);
            if (!wanted && down) input.FeedPrimaryUp(kCounterPoint);
            down = wanted;
            engine_.Step(frame_);
        }
        if (down) input.FeedPrimaryUp(kCounterPoint);
        row.paySeconds = engine_.Clock().time - chosen;
    }

    void Report(LevelRow& row) const {
        using Type = UpgradeItem::ItemType;
        if (auto* money = MoneyManager::instance.Get()) row.pieces = money->PiecesCounted();
        row.pointsAfter = Balance();
        if (UpgradeItem* i = Item(Type::Speed)) row.speed = i->currentIndex;
        if (UpgradeItem* i = Item(Type::Amount)) row.amount = i->currentIndex;
        if (UpgradeItem* i = Item(Type::Points)) row.pointsUpgrade = i->currentIndex;
        if (auto* ladder = UpgradeManager::instance.Get()) row.ladderIndex = ladder->index;
    }

    engine::Engine& engine_;
    const Profile& profile_;
    const SimulatorOptions& options_;
    engine::Object*& picked_;
    float frame_;
};

} // namespace

Simulator::Simulator(BalanceContent content, SimulatorOptions options)
    : content_(std::move(content)), options_(options) {}

std::vector<LevelRow> Simulator::Run(const Profile& profile,
                                     const std::function<void(const LevelRow&)>& onLevel) {
    QuietLog quiet;
    RunDirectory directory;
    GlobalVariables::GameData.reset();
    PrepareStore(content_);

    // The tap on a product finds the product the player aims at.
    engine::Object* picked = nullptr;
    PointerPick::Override([&picked](engine::Vector2, uint32_t) { return picked; });
    struct RestorePick {
        ~RestorePick() { PointerPick::Override({}); }
    } restorePick;

    std::vector<LevelRow> rows;
    {
        engine::Engine engine;
        engine::Random::Global().Seed(options_.seed);
        const BalanceContent& content = content_;
        // Under the game scene's name, which the level manager reloads for the next level.
        engine.RegisterScene(
            {scenes::kGameSceneName, scenes::kGameSceneIndex, [&content](engine::Scene& s) {
                 scenes::BuildSimulationScene(s, content.game, content.gameplay);
             }});
        engine.LoadSceneNow(scenes::kGameSceneIndex);
        for (int i = 0; i < options_.levels; ++i) {
            LevelRow row;
            try {
                row = LevelPlay(engine, profile, options_, picked).Play();
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(
                    fmt::format("{}, level {}: {}", profile.name, i + 1, e.what()));
            }
            rows.push_back(row);
            if (onLevel) onLevel(row);
            // What the next button of the level-complete screen does.
            LevelManager::Instance->NextLevel();
            engine.Step(1.0f / options_.frameRate);
            gameSeconds_ += kEndSequenceSeconds;
        }
        gameSeconds_ += engine.Clock().time;
    }
    GlobalVariables::GameData.reset();
    return rows;
}

} // namespace balance
