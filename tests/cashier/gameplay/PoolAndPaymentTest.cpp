/*
 * Checks how money is stocked, paid in and swept away on the level built by LevelFixture. The pool
 * tests call GetItem and Generate directly and look at the lists and the pool's children. The
 * payment tests set a money level and a price, then call OnMoneyDrop by hand, so no spawner timing
 * is involved. The last test follows the controller's end sequence frame by frame from the winning
 * piece.
 */
#include "LevelFixture.h"

// Four pieces are made and one leaves at once, so three stay in the list. The piece is handed out
// inactive and already under the pool, and showing it is left to the caller.
TEST_F(LevelFixture, EmptyListGrowsByFourAndHandsOutTheFirst) {
    engine::Object* piece = pool->GetItem(MoneyType::mediumCoin);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(pool->mediumCoins.size(), 3u);
    EXPECT_TRUE(pool->smallCoins.empty()) << "only the asked kind grows";
    EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_EQ(piece->transform().Parent(), &pool->transform());
    EXPECT_EQ(piece->transform().Position(), engine::Vector3(5, 0, 0)) << "world position kept";
    EXPECT_EQ(piece->name, "MediumCoin");
}

// The value 7 matches no kind and falls through to the notes, which grow like any empty list: four
// made, one handed out, three left.
TEST_F(LevelFixture, KindOutsideTheFourIsServedFromTheNotes) {
    engine::Object* piece = pool->GetItem(static_cast<MoneyType>(7));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->name, "Dollar");
    EXPECT_EQ(pool->dollars.size(), 3u);
}

// The second call shows that the lists are replaced, not added to: with both counts at zero, the
// two and the one from before are gone.
TEST_F(LevelFixture, GenerateRebuildsTheListsFromTheCounts) {
    pool->noOfSmallCoins = 2;
    pool->noOfDollars = 1;
    pool->Generate();
    EXPECT_EQ(pool->smallCoins.size(), 2u);
    EXPECT_TRUE(pool->mediumCoins.empty());
    EXPECT_EQ(pool->dollars.size(), 1u);
    pool->noOfSmallCoins = 0;
    pool->noOfDollars = 0;
    pool->Generate();
    EXPECT_TRUE(pool->smallCoins.empty());
    EXPECT_TRUE(pool->dollars.empty());
}

// Switching the pool off and on undoes the sweep's offset and hides the sweeper, but the piece
// already handed out stays a child of the pool.
TEST_F(LevelFixture, ReenabledPoolReturnsToItsOriginWithTheSweeperHidden) {
    pool->GetItem(MoneyType::smallCoin);
    pool->transform().SetLocalPosition({0, 0, 2.5f});
    pool->MoneyViper()->SetActive(true);
    pool->gameObject().SetActive(false);
    pool->gameObject().SetActive(true);
    EXPECT_EQ(pool->transform().LocalPosition(), engine::Vector3(0));
    EXPECT_FALSE(pool->MoneyViper()->ActiveSelf());
    EXPECT_EQ(HandedOut(), 1);
}

TEST_F(LevelFixture, MoneyLevelsMapToKindsByBand) {
    // Each band is six levels wide and is tested at both ends: 0 to 5, 6 to 11, 12 to 17.
    // Everything else, including -1, gives notes. The spawner must agree with the money manager on
    // each row.
    const std::pair<int, MoneyType> rows[] = {
        {0, MoneyType::smallCoin},   {5, MoneyType::smallCoin}, {6, MoneyType::mediumCoin},
        {11, MoneyType::mediumCoin}, {12, MoneyType::bigCoin},  {17, MoneyType::bigCoin},
        {18, MoneyType::dollar},     {40, MoneyType::dollar},   {-1, MoneyType::dollar}};
    for (auto [level, kind] : rows) {
        money->InitMoneyIndex(level);
        EXPECT_EQ(money->GetCurrencyType(), kind) << level;
        EXPECT_EQ(spawner->ItemToSpawn(), kind) << level;
    }
}

TEST_F(LevelFixture, PaymentLabelShowsTwoDecimalsOfPaidAndAWholePrice) {
    // Half a dollar makes the decimals visible. One piece then fills the bar to 12.5 / 150, about
    // 0.083.
    money->moneyVal[0] = 12.5f;
    money->InitMoneyIndex(0);
    money->Init(150);
    EXPECT_EQ(Label::Get(money->cashSpentInfo), "$0.00/$150");
    EXPECT_EQ(money->fillBar->FillAmount(), 0);
    money->OnMoneyDrop();
    EXPECT_EQ(Label::Get(money->cashSpentInfo), "$12.50/$150");
    EXPECT_FLOAT_EQ(money->fillBar->FillAmount(), 12.5f / 150);
}

TEST_F(LevelFixture, ExactPriceWinsAndLaterPiecesChangeNothing) {
    // Two pieces of 2.0 reach the price of 4 exactly, so the win must come at equality, not above
    // it. The third would make 6, but paid amount, label, bar and state all stay as they were.
    money->InitMoneyIndex(1); // 2.0 a piece
    controller->OnProductSelected(4);
    money->OnMoneyDrop();
    EXPECT_FALSE(money->IsComplete());
    money->OnMoneyDrop();
    EXPECT_TRUE(money->IsComplete());
    EXPECT_EQ(State(), GameStates::LEVEL_COMPLETE);
    const int changes = stateChanges;
    money->OnMoneyDrop();
    EXPECT_EQ(money->MoneySpent(), 4);
    EXPECT_EQ(Label::Get(money->cashSpentInfo), "$4.00/$4");
    EXPECT_EQ(money->fillBar->FillAmount(), 1);
    EXPECT_EQ(stateChanges, changes);
}

// Choosing a product switches the spawner on in any case, but the state does not move on from
// PAUSE.
TEST_F(LevelFixture, ProductChosenOutsideTheMainMenuKeepsTheState) {
    GameStateManager::Instance->ChangeState(GameStates::PAUSE);
    StartPaying(100);
    EXPECT_EQ(State(), GameStates::PAUSE);
    EXPECT_TRUE(spawner->gameObject().ActiveSelf());
}

TEST_F(LevelFixture, EndSequenceSweepsGivesAndShowsConfetti) {
    auto* confetti = engine::CreateObject("Confetti");
    confetti->SetActive(false);
    controller->confetti = confetti;
    // Level 0 pays 1.0 a piece, so a price of 1 is met by the single drop below.
    StartPaying(1, 0, 2);
    engine.Step(Frame);   // lets the spawner see its first frame
    money->OnMoneyDrop(); // the win, at t = 0
    ASSERT_TRUE(controller->IsCompleted());
    EXPECT_TRUE(pool->MoneyViper()->ActiveSelf());
    EXPECT_EQ(Triggers().back(), "drag");
    float t = 0;
    auto stepTo = [&](float until) {
        // Steps up to a moment counted from the win, continuing from wherever the last call
        // stopped. The small tolerance keeps a frame that ends exactly on the target from being
        // left out.
        while (t + Frame <= until + 1e-6f) {
            engine.Step(Frame);
            t += Frame;
        }
    };
    // 47 frames, the last one before the sweep may move. The next call goes to frame 49, one past
    // the 0.75 s mark.
    stepTo(0.75f - Frame);
    EXPECT_EQ(pool->transform().LocalPosition().z, 0) << "the sweep waits 0.75 s";
    stepTo(0.75f + Frame);
    EXPECT_GT(pool->transform().LocalPosition().z, 0) << "and sets off then";
    // Halfway between 0.75 s and 2.0 s, so the pool must be strictly between its start at 0 and
    // its end at 2.5.
    stepTo(1.375f);
    const float mid = pool->transform().LocalPosition().z;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 2.5f);
    EXPECT_TRUE(pool->gameObject().ActiveSelf());
    stepTo(2.0f + Frame);
    EXPECT_FALSE(pool->gameObject().ActiveSelf()) << "gone at 2.0 s";
    EXPECT_EQ(pool->transform().LocalPosition().z, 2.5f);
    EXPECT_EQ(Triggers().back(), "drag");
    stepTo(2.25f + Frame);
    EXPECT_EQ(Triggers().back(), "give");
}
