// What the player feels as the level goes: numbers pop up as the payment and
// the points grow (the counters keep their own texts), and at the landing of
// the product the confetti fills the screen for about a second and a half.
#include "../gameplay/GameSceneFixture.h"
#include "cashier/economy/ConvertText.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/ui/GainPops.h"
#include "cashier/ui/NumberPops.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace {

GainPops* PopsOf(engine::Engine& engine, GainPops::Counts counts) {
    for (GainPops* g : engine.FindObjectsOfType<GainPops>())
        if (g->counts == counts) return g;
    return nullptr;
}

// The texts of the pops in flight.
std::set<std::string> Popped(const NumberPops& pops) {
    std::set<std::string> texts;
    for (const auto& label : pops.labels)
        if (label && label->gameObject().ActiveInHierarchy()) texts.insert(label->text);
    return texts;
}

TEST_F(GameSceneFixture, NumbersPopUpAsThePaymentAndThePointsGrow) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    GainPops* paid = PopsOf(*engine, GainPops::Counts::Payment);
    GainPops* points = PopsOf(*engine, GainPops::Counts::Points);
    ASSERT_TRUE(paid && points);
    In().FeedFingerDown(1, HoldPoint);
    std::set<std::string> paidTexts, pointTexts;
    for (int i = 0; i < 60 * 6; ++i) {
        engine->Step(Frame);
        for (const std::string& t : Popped(*paid->pops))
            paidTexts.insert(t);
        for (const std::string& t : Popped(*points->pops))
            pointTexts.insert(t);
        EXPECT_LE(paid->pops->InFlight(), int(paid->pops->labels.size()));
    }
    In().FeedFingerUp(1, HoldPoint);
    ASSERT_FALSE(paidTexts.empty());
    ASSERT_FALSE(pointTexts.empty());
    for (const std::string& t : paidTexts)
        EXPECT_TRUE(std::regex_match(t, std::regex(R"(\+\$\d+\.\d\d)"))) << t;
    for (const std::string& t : pointTexts)
        EXPECT_TRUE(std::regex_match(t, std::regex(R"(\+\d+(\.\d)?[a-zA-Z]*)"))) << t;
    // The counters keep their own texts.
    EXPECT_TRUE(std::regex_match(MoneyManager::instance->cashSpentInfo->text,
                                 std::regex(R"(\$\d+\.\d\d/\$\d+)")))
        << MoneyManager::instance->cashSpentInfo->text;
    EXPECT_EQ(PointsManager::instance->pointsText->text,
              ConvertText(PointsManager::instance->GetCurrentPoints()));

    // Spent points are no gain: what pops next is only the income that comes in.
    engine->StepSeconds(1.5, Frame); // the last pops have flown
    const float spent = PointsManager::instance->GetCurrentPoints();
    ASSERT_GE(spent, 10);
    GlobalVariables::GameData->points = 0;
    engine->StepSeconds(0.5, Frame);
    for (const std::string& t : Popped(*points->pops))
        EXPECT_LT(std::stof(t.substr(1)), spent / 2) << t;
}

TEST(GainPops, AGainPopsAsOneNumberInTheCountersFormat) {
    EXPECT_EQ(GainPops::Format(GainPops::Counts::Payment, 1.5f), "+$1.50");
    EXPECT_EQ(GainPops::Format(GainPops::Counts::Points, 40), "+40");
    EXPECT_EQ(GainPops::Format(GainPops::Counts::Points, 1500), "+1.5k");
}

TEST_F(GameSceneFixture, TheConfettiFillsTheScreenForASecondAndAHalf) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    ASSERT_TRUE(StepUntil(scenes::LevelWon, 50));
    In().FeedFingerUp(1, HoldPoint);
    engine::ParticleBurst* shower = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto* b : engine->FindObjectsOfType<engine::ParticleBurst>())
                if (b->gameObject().name == "ConfettiShower" && b->IsPlaying()) shower = b;
            return shower != nullptr;
        },
        5));
    // Each tenth of a second: how much of the screen the paper in view spans,
    // and in how many of the screen's nine cells it is.
    const float w = float(engine::Screen::Width()), h = float(engine::Screen::Height());
    float filledSeconds = 0;
    for (int tenth = 0; tenth < 30; ++tenth) {
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        std::set<int> cells;
        int seen = 0;
        for (const engine::Particle& p : shower->Particles()) {
            const engine::Vector3 s = camera->WorldToScreenPoint(p.position);
            if (s.z <= 0 || s.x < 0 || s.x >= w || s.y < 0 || s.y >= h) continue;
            ++seen;
            cells.insert(int(s.x / w * 3) + 3 * int(s.y / h * 3));
        }
        if (seen >= 100 && cells.size() >= 8) filledSeconds += 0.1f;
        engine->StepSeconds(0.1, Frame);
    }
    EXPECT_GE(filledSeconds, 1.2f);
    EXPECT_LE(filledSeconds, 2.0f) << "a burst, not a storm";
    EXPECT_FALSE(shower->IsPlaying()) << "over in three seconds";
}

} // namespace
