// The money a player pays with stays on the counter: the shipped game scene,
// a finger held on the counter through a whole level, coins and notes.
#include "GameFlowFixture.h"

#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/MoneySounds.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/SoundManager.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/audio/Audio.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Preferences.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <cmath>

namespace {

struct PileCase {
    const char* name;
    int amountIndex; // money level: 0 small coins, 18 the first notes
    int level;
};
void PrintTo(const PileCase& c, std::ostream* out) {
    *out << c.name;
}

class MoneyPile : public GameFlowFixture, public ::testing::WithParamInterface<PileCase> {
protected:
    static constexpr engine::Vector2 HoldPoint{540, 800};

    void Prepare(const PileCase& c) {
        auto& prefs = engine::Preferences::Shared();
        prefs.SetInt("Amountindex", c.amountIndex);
        prefs.SetInt("isAlreadyChanged", 1);
        StartGame();
        GlobalVariables::GameData->LevelNumber = c.level;
        SaveLoadController::Instance->SaveGameData();
        engine.LoadSceneNow(scenes::kGameSceneIndex);
        engine.Step(kFrame);
    }

    // Taps the dearest product, so that the level takes long enough to build a pile.
    void ChooseDearest() {
        for (int i = 0; i < 600 && !scenes::ProductRowSelectable(); ++i)
            engine.Step(kFrame);
        const auto products = scenes::CurrentProducts();
        int dearest = 0;
        for (int i = 0; i < static_cast<int>(products.size()); ++i)
            if (products[i]->price > products[dearest]->price) dearest = i;
        auto at = scenes::ProductScreenPoint(dearest);
        ASSERT_TRUE(at);
        engine.GetInput().FeedFingerDown(0, *at);
        engine.Step(kFrame);
        engine.GetInput().FeedFingerUp(0, *at);
        engine.Step(kFrame);
    }
};

} // namespace

TEST_P(MoneyPile, NearlyAllPiecesLieOnTheCounterAtTheWinAndNoneAfterTheSweep) {
    const PileCase& c = GetParam();
    Prepare(c);
    ChooseDearest();
    engine.GetInput().FeedFingerDown(1, HoldPoint);
    for (int i = 0; i < 60 * 120 && !scenes::LevelWon(); ++i)
        engine.Step(kFrame);
    ASSERT_TRUE(scenes::LevelWon());
    const scenes::CounterPile atWin = scenes::PiecesOnCounter();
    engine.GetInput().FeedFingerUp(1, HoldPoint);
    ASSERT_GE(atWin.dropped, 10) << c.name;
    EXPECT_GE(atWin.onCounter, atWin.dropped * 0.9)
        << c.name << ": " << atWin.onCounter << " of " << atWin.dropped;

    // The pool sets off 0.75 s after the win and is gone at 2 s; on the way
    // every piece rides on it as it lay, live bodies or not, until it passes
    // the counter's back edge and drops behind it.
    engine.StepSeconds(0.8, kFrame);
    const engine::Transform& pool = PoolManager::instance->transform();
    std::vector<engine::Vector3> laid;
    for (int i = 0; i < pool.ChildCount(); ++i)
        laid.push_back(pool.GetChild(i)->LocalPosition());
    const engine::Vector3 start = pool.LocalPosition();
    engine.StepSeconds(1.0, kFrame);
    EXPECT_GT(glm::length(pool.LocalPosition() - start), 1.0f) << c.name;
    constexpr float BackEdge = 0.75f;
    int shifted = 0, dropped = 0;
    for (int i = 0; i < pool.ChildCount(); ++i) {
        const engine::Vector3 now = pool.GetChild(i)->LocalPosition(), was = laid[i];
        shifted += std::abs(now.x - was.x) > 1e-3f || std::abs(now.z - was.z) > 1e-3f ? 1 : 0;
        const bool beyond = pool.GetChild(i)->Position().z > BackEdge + 1e-3f;
        if (!beyond) shifted += std::abs(now.y - was.y) > 1e-3f ? 1 : 0;
        dropped += beyond && now.y < was.y - 1e-3f ? 1 : 0;
    }
    EXPECT_EQ(shifted, 0) << c.name << ": pieces that moved on the pool";
    EXPECT_GT(dropped, 0) << c.name << ": pieces past the back edge drop behind it";

    engine.StepSeconds(0.7, kFrame); // the sweep ends 2 s after the win
    const scenes::CounterPile swept = scenes::PiecesOnCounter();
    EXPECT_EQ(swept.dropped, atWin.dropped) << c.name;
    EXPECT_EQ(swept.onCounter, 0) << c.name;
}

// Notes on level 26, the level a holder first pays in notes: its dearest
// product makes a pile of about three hundred.
INSTANTIATE_TEST_SUITE_P(ShippedScene, MoneyPile,
                         ::testing::Values(PileCase{"coins", 0, 1}, PileCase{"notes", 18, 26}),
                         [](const auto& info) { return std::string(info.param.name); });

// Twelve pieces a burst, each burst checked as it appears: no two of its pieces
// start inside one another (they are made turned alike, so box against box).
TEST_P(MoneyPile, BurstsStartWithTheirPiecesApart) {
    Prepare(GetParam());
    ChooseDearest();
    GameController::instance->SetSpawnValue(12);
    engine.GetInput().FeedFingerDown(1, HoldPoint);
    const engine::Transform& pool = PoolManager::instance->transform();
    int seen = pool.ChildCount(), bursts = 0;
    for (int frame = 0; frame < 120 && !scenes::LevelWon(); ++frame) {
        engine.Step(kFrame);
        std::vector<engine::Object*> burst;
        for (int i = seen; i < pool.ChildCount(); ++i)
            burst.push_back(&pool.GetChild(i)->gameObject());
        seen = pool.ChildCount();
        if (burst.empty()) continue;
        ++bursts;
        for (size_t i = 0; i < burst.size(); ++i)
            for (size_t j = i + 1; j < burst.size(); ++j) {
                auto half = [](engine::Object* o) {
                    return o->GetComponent<engine::BoxCollider>()->Size() *
                           glm::abs(o->transform().LossyScale()) * 0.5f;
                };
                const engine::Quaternion q = burst[i]->transform().Rotation();
                const engine::Vector3 d =
                    glm::abs(glm::inverse(q) *
                             (burst[j]->transform().Position() - burst[i]->transform().Position()));
                const engine::Vector3 reach = half(burst[i]) + half(burst[j]);
                EXPECT_FALSE(d.x < reach.x && d.y < reach.y && d.z < reach.z)
                    << "burst " << bursts << ": pieces " << i << " and " << j;
            }
    }
    EXPECT_GE(bursts, 3);
}

// A shower of notes is heard as slaps with room between them, not a hiss: one
// slap in a gap at most, the flutter of leaving the hand now and then, and the
// busier the counter the softer each slap.
TEST_F(MoneyPile, AShowerOfNotesBreathesInsteadOfHissing) {
    engine.GetModule<engine::Audio>().StartRecording();
    Prepare({"notes", 18, 26});
    ChooseDearest();
    GameController::instance->SetSpawnValue(12);
    engine.GetInput().FeedFingerDown(1, HoldPoint);
    for (int i = 0; i < 60 * 6 && !scenes::LevelWon(); ++i)
        engine.Step(kFrame);
    engine.GetInput().FeedFingerUp(1, HoldPoint);
    const SoundManager* sound = SoundManager::instance.Get();
    ASSERT_TRUE(sound);
    std::vector<double> slaps, flutters;
    float loudest = 0, quietest = 1;
    for (const auto& p : sound->PlayedCues()) {
        if (p.cue.rfind("paper-", 0) == 0) {
            slaps.push_back(p.time);
            loudest = std::max(loudest, p.gain);
            quietest = std::min(quietest, p.gain);
        }
        if (p.cue == "flutter") flutters.push_back(p.time);
    }
    ASSERT_GT(slaps.size(), 20u) << "notes are heard landing";
    const MoneySounds* landings = engine::FindObjectOfType<MoneySounds>();
    for (size_t i = 1; i < slaps.size(); ++i)
        EXPECT_GE(slaps[i] - slaps[i - 1], landings->noteGapSeconds - 1e-6) << "slap " << i;
    for (size_t i = 1; i < flutters.size(); ++i)
        EXPECT_GE(flutters[i] - flutters[i - 1], sound->flutterGapSeconds - 1e-6);
    EXPECT_LT(quietest, 0.6f * loudest) << "softer as the counter gets busy";
}

// Coins land on the counter and on each other, and sound different doing so.
TEST_F(MoneyPile, CoinsRingDifferentlyOnTheCounterAndOnThePile) {
    engine.GetModule<engine::Audio>().StartRecording();
    Prepare({"coins", 0, 1});
    ChooseDearest();
    engine.GetInput().FeedFingerDown(1, HoldPoint);
    for (int i = 0; i < 60 * 8 && !scenes::LevelWon(); ++i)
        engine.Step(kFrame);
    int wood = 0, pile = 0;
    for (const auto& p : SoundManager::instance->PlayedCues()) {
        wood += p.cue.rfind("coin-small-wood-", 0) == 0;
        pile += p.cue.rfind("coin-small-pile-", 0) == 0;
    }
    EXPECT_GT(wood, 5) << "the first coins land on the wooden counter";
    EXPECT_GT(pile, 5) << "later ones on the coins already there";
}
