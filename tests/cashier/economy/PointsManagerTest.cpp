/*
 * Checks the passive income and the deduction of points. SetPointAddition sets the amount and the
 * interval, StartGivingPoints lets the timer run, and engine steps advance it.
 */
#include "EconomyFixture.h"

TEST_F(EconomyFixture, IncomeTicksOnlyWhenTheIntervalIsExceeded) {
    Build();
    points->SetPointAddition(0, 10);
    points->StartGivingPoints();
    // 0.25 is exact in binary, so two steps land on 0.5 precisely. The third makes 0.75, which
    // pays once and sets the timer to 0, not 0.25.
    engine->Step(0.25f);
    engine->Step(0.25f);
    EXPECT_EQ(points->GetCurrentPoints(), 0) << "0.5 s is not more than 0.5 s";
    engine->Step(0.25f);
    EXPECT_EQ(points->GetCurrentPoints(), 1);
    EXPECT_EQ(points->timer, 0) << "the surplus is dropped";
    EXPECT_EQ(Label::Get(points->pointsText), "1");
}

TEST_F(EconomyFixture, LongFrameGivesASingleTick) {
    Build();
    points->SetPointAddition(3, 10);
    points->StartGivingPoints();
    engine->Clock().timeScale = 10; // a 3.3 s frame
    // At index 3 of 10 the interval is 0.425 s, so 3.3 s would hold seven of them; one payment of
    // 3 + 1 is made.
    engine->Step(1.0f / 3.0f);
    EXPECT_EQ(points->GetCurrentPoints(), 4);
}

TEST_F(EconomyFixture, StoppedIncomeKeepsItsPartialTimer) {
    Build();
    points->SetPointAddition(0, 10);
    points->StartGivingPoints();
    engine->Step(0.25f);
    points->StopGivingPoints();
    engine->StepFrames(5, 0.25f);
    EXPECT_EQ(points->timer, 0.25f);
    points->StartGivingPoints();
    // 0.25 kept plus 0.3 passes 0.5; 0.3 alone would not.
    engine->Step(0.3f);
    EXPECT_EQ(points->GetCurrentPoints(), 1);
}

TEST_F(EconomyFixture, IntervalRunsFromHalfASecondToAQuarter) {
    Build();
    const struct {
        int index, max;
        float wait;
    } rows[] = {{0, 10, 0.5f}, {4, 10, 0.4f}, {10, 10, 0.25f}, {5, 20, 0.4375f}};
    // The wait is 0.5 - 0.25 × index / max: 5 of 20 gives 0.5 - 0.0625 = 0.4375.
    for (auto r : rows) {
        points->SetPointAddition(r.index, r.max);
        EXPECT_FLOAT_EQ(points->waitTime, r.wait);
        EXPECT_EQ(points->pointsAddition, r.index + 1);
    }
}

TEST_F(EconomyFixture, DeductionNeverGoesBelowZero) {
    Build();
    SetPoints(12);
    points->DeductPoints(12);
    EXPECT_EQ(points->GetCurrentPoints(), 0);
    SetPoints(5);
    points->DeductPoints(8);
    EXPECT_EQ(points->GetCurrentPoints(), 0);
    EXPECT_EQ(Label::Get(points->pointsText), "0");
}
