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
#include <cctype>
#include <set>
#include <string>

namespace {

GainPops* PopsOf(engine::Engine& engine, GainPops::Counts counts) {
    for (GainPops* g : engine.FindObjectsOfType<GainPops>())
        if (g->counts == counts) return g;
    return nullptr;
}

// Reads a number from `at` of `text`: digits (at least one), then a point
// and exactly `decimals` digits (with -1: optionally a point and any digits);
// returns where it stopped, npos when there is no such number.
size_t Number(const std::string& text, size_t at, int decimals) {
    const size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    if (at == start) return std::string::npos;
    if (at < text.size() && text[at] == '.') {
        const size_t digits = ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
            ++at;
        if (at == digits || (decimals >= 0 && at - digits != size_t(decimals)))
            return std::string::npos;
    } else if (decimals > 0) {
        return std::string::npos;
    }
    return at;
}
// "+$1.50"
bool IsPaymentGain(const std::string& t) {
    return t.rfind("+$", 0) == 0 && Number(t, 2, 2) == t.size();
}
// "+40", "+1.5k"
bool IsPointsGain(const std::string& t) {
    size_t at = t.rfind("+", 0) == 0 ? Number(t, 1, -1) : std::string::npos;
    if (at == std::string::npos) return false;
    while (at < t.size() && std::isalpha(static_cast<unsigned char>(t[at])))
        ++at;
    return at == t.size();
}
// "$7.50/$30"
bool IsPaymentText(const std::string& t) {
    const size_t slash = t.find("/$");
    return t.rfind("$", 0) == 0 && slash != std::string::npos && Number(t, 1, 2) == slash &&
           Number(t, slash + 2, 0) == t.size();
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
        EXPECT_TRUE(IsPaymentGain(t)) << t;
    for (const std::string& t : pointTexts)
        EXPECT_TRUE(IsPointsGain(t)) << t;
    // The counters keep their own texts.
    EXPECT_TRUE(IsPaymentText(MoneyManager::instance->cashSpentInfo->text))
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
    EXPECT_TRUE(IsPaymentGain("+$1.50"));
    EXPECT_FALSE(IsPaymentGain("+$1.5"));
    EXPECT_TRUE(IsPointsGain("+1.5k"));
    EXPECT_FALSE(IsPointsGain("+"));
    EXPECT_TRUE(IsPaymentText("$7.50/$30"));
    EXPECT_FALSE(IsPaymentText("$7.50/$30.00"));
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
