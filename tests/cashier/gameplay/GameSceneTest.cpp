// One level of the shipped game played through its scene: a tap on a product,
// a finger held on the counter, the win and the end sequence.
#include "GameSceneFixture.h"

#include "cashier/content/GameContent.h"
#include "cashier/economy/Label.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/Spawner.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "template/game_states/GameStateManager.h"

#include <algorithm>

using Quorlan::GameStatesFactory::GameStates;

namespace {

// Linear search for one trigger name. It is a template because the same check runs on both
// TriggerLog() and Queued(), and a std::string entry is compared with the C string by its
// characters.
template <class Log> bool Has(const Log& log, const char* trigger) {
    return std::find(log.begin(), log.end(), trigger) != log.end();
}

// Launch steps a single frame, so the checks see the scene as it opens: the prices are already
// written on the tags, while the row does not accept a choice yet and the price description is
// still hidden.
TEST_F(GameSceneFixture, TheFirstLevelIsBuiltInItsEnvironment) {
    Launch();
    // One level object per level of the content.
    ASSERT_EQ(LevelManager::Instance->levels.size(), scenes::Content().levels.size());
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::Camera::AllCameras().size(), 1u) << "only the level's environment films";
    EXPECT_TRUE(engine::RenderSettings::Current().fog);
    const auto products = scenes::CurrentProducts();
    // An assertion rather than an expectation, because the lines below index entries 0 to 2. The
    // prices must rise strictly from left to right, so two equal prices fail as well.
    ASSERT_EQ(products.size(), 3u);
    EXPECT_LT(products[0]->price, products[1]->price);
    EXPECT_LT(products[1]->price, products[2]->price);
    std::string tag = "$"; // appended: GCC 12 misreads "literal" + string
    tag += std::to_string(products[0]->price);
    EXPECT_EQ(Label::Get(products[0]->priceText), tag);
    EXPECT_FALSE(scenes::ProductRowSelectable()) << "models still appearing";
    EXPECT_FALSE(MoneyManager::instance->priceDescription->ActiveSelf());
}

// Both halves share one launch: the missed tap must leave the row as it was, or ChooseProduct,
// which first waits for a selectable row, would fail afterwards.
TEST_F(GameSceneFixture, AMissedTapKeepsTheRowAndAProductTapOpensThePurchase) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    Tap({20, 1900}); // empty wall in the corner
    EXPECT_TRUE(scenes::ProductRowSelectable());
    ASSERT_TRUE(ChooseProduct(1));
    EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), GameStates::PLAYING);
    // The purchase must carry the price of the product at the tapped index, here the middle one,
    // so a choice that fell on a neighbour would show up as a different price.
    EXPECT_FLOAT_EQ(scenes::Price(), static_cast<float>(scenes::CurrentProducts()[1]->price));
    EXPECT_TRUE(MoneyManager::instance->priceDescription->ActiveSelf());
    for (ProductItem* p : scenes::CurrentProducts())
        EXPECT_FALSE(p->gameObject().ActiveSelf()) << "price tags gone";
}

// The end sequence is checked by stepping to moments on either side of each event. Counted from
// the win, the sweep starts at 0.75 s, the pool is gone by 2.0 s, "give" has fired by 2.3 s and
// confetti shows at 3.25 s.
TEST_F(GameSceneFixture, HoldingAFingerPaysTheLevelAndTheEndSequenceKeepsItsTimes) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    const float price = scenes::Price();
    const float pointsBefore = Points();
    In().FeedFingerDown(1, HoldPoint);
    // At most 50 × 60 = 3000 frames are stepped. StepUntil returns as soon as the level is won, so
    // the clock stands at the winning frame when the sequence checks begin.
    ASSERT_TRUE(StepUntil(scenes::LevelWon, 50))
        << "first level paid well under a minute; paid " << scenes::MoneyPaid() << " pieces "
        << PiecesDropped() << " t " << engine->Clock().time;
    // Fed without a step, so lifting the finger does not move the clock away from the win.
    In().FeedFingerUp(1, HoldPoint);
    EXPECT_GE(scenes::MoneyPaid(), price);
    // A lower bound on the pieces: a price of 5 needs at least 5 / 0.25 = 20 of them. It holds as
    // long as no piece pays more than 0.25.
    EXPECT_GE(PiecesDropped(), static_cast<int>(price / 0.25f));
    EXPECT_GT(Points(), pointsBefore);
    EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), GameStates::LEVEL_COMPLETE);
    // The last piece may take the payment past the price, yet the bar has to end at exactly 1.
    EXPECT_EQ(MoneyManager::instance->fillBar->FillAmount(), 1.0f);
    const float pointsAtWin = Points();

    // Fetched at the win and kept for the whole sequence. The pool object goes inactive on the
    // way, and it is still read through this pointer afterwards.
    engine::Animator* cashier = engine::FindObjectOfType<Cashier>()->Anim();
    auto* pool = PoolManager::instance.Get();
    auto* confetti = GameController::instance->confetti.Get();
    // The drag is asked for at once and waits for the joy of being paid to end.
    EXPECT_TRUE(Has(cashier->TriggerLog(), "drag") || Has(cashier->Queued(), "drag"));
    EXPECT_TRUE(pool->MoneyViper()->ActiveSelf()) << "sweeper shown at once";
    const engine::Vector3 poolStart = pool->transform().LocalPosition();
    // 0.7 s is just short of the 0.75 s wait, so the local position must equal the stored start
    // exactly. The later steps add to this one: 0.7 + 1.4 = 2.1, then 2.3, then 3.3.
    engine->StepSeconds(0.7, Frame);
    EXPECT_EQ(pool->transform().LocalPosition(), poolStart) << "the sweep waits 0.75 s";
    engine->StepSeconds(1.4, Frame); // 2.1 s
    EXPECT_FALSE(pool->gameObject().ActiveSelf()) << "money gone by 2.0 s";
    EXPECT_FALSE(Has(cashier->TriggerLog(), "give"));
    engine->StepSeconds(0.2, Frame); // 2.3 s
    EXPECT_TRUE(Has(cashier->TriggerLog(), "give"));
    EXPECT_FALSE(confetti->ActiveSelf());
    engine->StepSeconds(1.0, Frame); // 3.3 s
    EXPECT_TRUE(confetti->ActiveSelf()) << "confetti as the product lands at 3.25 s";
    EXPECT_EQ(Points(), pointsAtWin) << "no income after the win";
}

// Points must survive the change of level: they are earned in the first one and spent in the
// second, with no new launch between them.
TEST_F(GameSceneFixture, PointsEarnedBuyAnUpgradeWithAClickAfterTheNextLoad) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    ASSERT_TRUE(StepUntil(scenes::LevelWon, 50));
    In().FeedFingerUp(1, HoldPoint);
    // Runs past the confetti at 3.25 s, so the end sequence has played before the next level is
    // asked for.
    engine->StepSeconds(3.5, Frame);
    LevelManager::Instance->NextLevel();
    engine->Step(Frame);
    engine->Step(Frame);
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 2);
    ASSERT_GE(Points(), 20.0f) << "an upgrade affordable after the first level";
    UpgradeItem* amount = scenes::UpgradeButton(UpgradeItem::ItemType::Amount);
    ASSERT_NE(amount, nullptr);
    auto at = scenes::ButtonScreenPoint(*amount);
    ASSERT_TRUE(at.has_value());
    // The row has to be selectable before the tap. Otherwise the later check that no product was
    // chosen would pass merely because the row was not taking taps yet.
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    Tap(*at);
    // The label counts from one and the index from zero, so a single purchase gives "LVL 2" and
    // index 1.
    EXPECT_EQ(Label::Get(amount->lvlText), "LVL 2");
    EXPECT_EQ(MoneyManager::instance->MoneyValIndex(), 1);
    // The tap that buys the upgrade does not also choose a product.
    EXPECT_TRUE(scenes::ProductRowSelectable());
    EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), GameStates::MAIN_MENU);
}

} // namespace

namespace {

// The sweep carries the money towards the cashier and off the counter's back
// edge, where it drops out of sight behind the counter: no piece rides on
// above the counter top into the cashier or the shelves behind him.
TEST_F(GameSceneFixture, TheSweepDropsTheMoneyBehindTheCountersBackEdge) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    ASSERT_TRUE(StepUntil(scenes::LevelWon, 50));
    In().FeedFingerUp(1, HoldPoint);
    auto* pool = PoolManager::instance.Get();
    ASSERT_NE(pool, nullptr);
    constexpr float BackEdge = 0.75f, Top = 1.0f;
    int passed = 0;
    // 120 frames of 1/60 s make 2.0 s, which covers the 0.75 s wait and the sweep itself. The loop
    // ends early once the pool goes inactive.
    for (int frame = 0; frame < 120 && pool->gameObject().ActiveSelf(); ++frame) {
        engine->Step(Frame);
        for (int i = 0; i < pool->transform().ChildCount(); ++i) {
            const engine::Vector3 p = pool->transform().GetChild(i)->Position();
            // Height matters from z = 0.75 + 0.2 = 0.95 onwards. Nearer than that a piece may
            // still lie on the counter or be tipping over its edge.
            if (p.z < BackEdge + 0.2f) continue;
            // Counts sightings, not pieces: one piece beyond the edge for ten frames adds ten. A
            // total of zero would mean the height check never ran.
            ++passed;
            EXPECT_LT(p.y, Top) << "a piece rides on above the counter at z " << p.z;
        }
    }
    EXPECT_GT(passed, 0) << "the money went towards the cashier";
    EXPECT_FALSE(pool->gameObject().ActiveSelf()) << "and is gone by the end of the sweep";
}

} // namespace
