// The menu's switches and the points counter in the shipped game scene: the
// sound switch edits `Sounds` and shows it in its picture, and the points count
// up when they arrive and drop at once when spent.
#include "cashier/gameplay/GameSceneFixture.h"

#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/ui/Icons.h"
#include "cashier/ui/PointsCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

struct MenuFixture : GameSceneFixture {
    engine::Object& Find(const char* name) {
        engine::Object* o = engine->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    std::string Shown() { return Find("PointsShown").GetComponent<engine::Text>()->text; }
    void TapObject(const char* name) {
        Tap(engine::RectTransform::Of(Find(name)).ScreenRect().Center());
    }
};

TEST_F(MenuFixture, TheSoundSwitchShowsAndFlipsTheSoundsFlag) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    auto* badge = Find("SoundButton").GetComponent<engine::Image>();
    EXPECT_EQ(badge->sprite, icons::SoundOn);
    TapObject("SoundButton");
    EXPECT_FALSE(GlobalVariables::GameData->Settings->Sounds);
    EXPECT_EQ(badge->sprite, icons::SoundOff);
    TapObject("SoundButton");
    EXPECT_TRUE(GlobalVariables::GameData->Settings->Sounds);
    EXPECT_EQ(badge->sprite, icons::SoundOn);

    // The burst-tap switch beside it shows its state in its picture too.
    auto* vibration = Find("VibrationButton").GetComponent<engine::Image>();
    EXPECT_EQ(vibration->sprite, icons::VibrationOn);
    TapObject("VibrationButton");
    EXPECT_EQ(vibration->sprite, icons::VibrationOff);
}

TEST_F(MenuFixture, PointsCountUpWhenTheyArriveAndDropAtOnceWhenSpent) {
    Launch();
    engine->Step(Frame);
    const std::string start = Shown();
    PointsManager::instance->GivePoints(500);
    engine->Step(Frame);
    const std::string balance = Label::Get(PointsManager::instance->pointsText);
    EXPECT_NE(Shown(), balance) << "not there in one frame";
    EXPECT_NE(Shown(), start) << "but on its way";
    StepUntil([&] { return Shown() == balance; }, 1.0f);
    EXPECT_EQ(Shown(), balance) << "there within the count's time";

    PointsManager::instance->DeductPoints(300);
    engine->Step(Frame);
    EXPECT_EQ(Shown(), Label::Get(PointsManager::instance->pointsText))
        << "a purchase shows at once";
}

} // namespace
