// The two haptics switches (the settings flag and "vibrateVal") and the
// settings toggles.
#include "cashier/economy/Label.h"
#include "cashier/gameplay/VibrationManager.h"
#include "cashier/ui/ToggleButtonAudio.h"
#include "cashier/ui/ToggleButtonVibration.h"
#include "cashier/ui/VibrationController.h"
#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "support/TempDataDir.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

namespace {

// Runs the haptics components in a small engine without the game scene. A recording back end
// stands in for the device, so tests count and inspect calls. Each test calls Build before using
// `controller` or `manager`, which point into the current engine and go stale when Build runs
// again.
struct HapticsFixture : ::testing::Test {
    TempDataDir dataDir;
    std::shared_ptr<engine::RecordingHaptics> haptics =
        std::make_shared<engine::RecordingHaptics>();
    std::unique_ptr<engine::Engine> engine;
    VibrationController* controller = nullptr;
    VibrationManager* manager = nullptr;

    HapticsFixture() {
        GlobalVariables::GameData = std::make_shared<GameData>(CameraTuning{});
        engine::Haptics::SetCurrent(haptics);
        engine::SpriteRegistry::Register("vib-on", {120, 80});
        engine::SpriteRegistry::Register("vib-off", {60, 40});
    }
    // The engine goes first, so its objects are destroyed while the haptics back end, the sprites
    // and the game data they may use still exist.
    ~HapticsFixture() override {
        engine.reset();
        engine::Haptics::SetCurrent(nullptr);
        engine::SpriteRegistry::Clear();
        GlobalVariables::GameData.reset();
    }

    void Build() {
        // Dropped before the new one is made. Assigning over it would construct the second engine
        // while the first was still alive.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        controller = engine::CreateObject("Haptics")->AddComponent<VibrationController>();
        auto* button = engine::CreateObject("VibrationButton");
        manager = engine::CreateObject("Vibration")->AddComponent<VibrationManager>();
        // The image and both sprite names are set before the first step, which leaves the button
        // showing the stored state.
        manager->buttonImage = button->AddComponent<engine::Image>();
        manager->enableSprite = "vib-on";
        manager->disableSprite = "vib-off";
        engine->Step(1.0f / 60.0f);
    }
    SettingsData& Settings() { return *GlobalVariables::GameData->Settings; }
};

TEST_F(HapticsFixture, TheTwoSwitchesAreIndependent) {
    // The two switches have opposite senses: the settings flag allows haptics when true, while
    // `vibrateVal` allows the burst tap when 0. So {true, 1} gives one state haptic and no tap,
    // and {false, 0} gives the reverse.
    struct Case {
        bool settingsFlag;
        int vibrateVal;
        int stateHaptics, burstTaps;
    } cases[] = {{false, 0, 0, 1}, {true, 1, 1, 0}, {true, 0, 1, 1}, {false, 1, 0, 0}};
    for (const Case& c : cases) {
        // The preference is written before Build because the manager takes it up while starting.
        // The settings flag can follow, since the controller looks at it on each call.
        engine::Preferences::Shared().SetInt("vibrateVal", c.vibrateVal);
        Build();
        Settings().Vibration = c.settingsFlag;
        // Drops whatever the build itself may have recorded, so the counts cover just the two
        // calls below.
        haptics->Clear();
        controller->Haptic(HapticKind::Success);
        manager->PlaySoftVibration();
        EXPECT_EQ(haptics->Count(engine::HapticType::Success), c.stateHaptics);
        EXPECT_EQ(haptics->Count(engine::HapticType::LightImpact), c.burstTaps);
    }
}

TEST_F(HapticsFixture, KindsMapToTheLibraryWithoutFallback) {
    Build();
    // None does not mean silence: it is expected to arrive as a plain vibration, the first of the
    // four calls.
    controller->Haptic(HapticKind::None);
    controller->Haptic(HapticKind::SoftImpact);
    controller->Haptic(HapticKind::Failure);
    controller->Haptic(HapticKind::LightImpact);
    // An assertion, not an expectation, because the indexing below needs all four entries.
    ASSERT_EQ(haptics->Calls().size(), 4u);
    EXPECT_TRUE(haptics->Calls()[0].IsVibration());
    EXPECT_EQ(haptics->Calls()[1].type, engine::HapticType::SoftImpact);
    EXPECT_EQ(haptics->Calls()[2].type, engine::HapticType::Failure);
    EXPECT_EQ(haptics->Calls()[3].type, engine::HapticType::LightImpact);
    for (const auto& call : haptics->Calls()) {
        EXPECT_FALSE(call.options.fallbackToVibration);
        EXPECT_FALSE(call.options.gameControllerRumble);
        EXPECT_EQ(call.options.controllerId, -1);
    }
}

TEST_F(HapticsFixture, TheButtonFlipsStoresAndShowsTheSwitch) {
    Build();
    EXPECT_EQ(manager->vibrateVal, 0);
    EXPECT_EQ(manager->buttonImage->sprite, "vib-on");
    // The picture takes the size registered for its sprite: 120 by 80 for "vib-on", then 60 by 40
    // once the click swaps it.
    EXPECT_EQ(manager->buttonImage->rectTransform().sizeDelta, engine::Vector2(120, 80));
    manager->OnVibrateButtonClick();
    // The default of -1 is neither switch state, so a click that stored nothing fails here instead
    // of passing as 0 or 1.
    EXPECT_EQ(engine::Preferences::Shared().GetInt("vibrateVal", -1), 1);
    EXPECT_EQ(manager->buttonImage->sprite, "vib-off");
    EXPECT_EQ(manager->buttonImage->rectTransform().sizeDelta, engine::Vector2(60, 40));
    Build(); // a new scene reads the stored switch
    EXPECT_EQ(manager->vibrateVal, 1);
    manager->OnVibrateButtonClick();
    EXPECT_EQ(engine::Preferences::Shared().GetInt("vibrateVal", -1), 0);
}

// Builds a toggle with its picture and label, and points the caller's `label` and `image` at the
// new ones. A second call with the same variables therefore moves later checks to the second
// toggle.
template <class Toggle> Toggle* MakeToggle(engine::Text*& label, engine::Image*& image) {
    auto* o = engine::CreateObject("Toggle");
    // Inactive while it is wired, so that the toggle is first enabled with its colours, image and
    // text in place.
    o->SetActive(false);
    image = o->AddComponent<engine::Image>();
    label = engine::CreateObject("Label", &o->transform())->AddComponent<engine::Text>();
    auto* t = o->AddComponent<Toggle>();
    t->OnColor = engine::Color(0, 1, 0, 1);
    t->OffColor = engine::Color(1, 0, 0, 1);
    t->image = image;
    t->_text = label;
    o->SetActive(true);
    return t;
}

TEST_F(HapticsFixture, TogglesShowTheFlagWhenEnabledAndFlipItOnClick) {
    Build();
    engine::Text* label = nullptr;
    engine::Image* image = nullptr;
    auto* vib = MakeToggle<ToggleButtonVibration>(label, image);
    EXPECT_EQ(label->text, "ON");
    EXPECT_EQ(image->color, engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(Settings().Vibration);
    vib->Toggle();
    EXPECT_EQ(label->text, "OFF");
    EXPECT_EQ(image->color, engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(Settings().Vibration);

    // Another control changes the flag: the toggle catches up only when enabled again.
    Settings().Vibration = true;
    EXPECT_EQ(label->text, "OFF");
    // Switching the object off and on enables the toggle again, which makes it read the flag
    // afresh.
    vib->gameObject().SetActive(false);
    vib->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "ON");

    // Cleared before the toggle exists, so its first display must come from the flag: "OFF", then
    // true after one click.
    Settings().Sounds = false;
    auto* audio = MakeToggle<ToggleButtonAudio>(label, image);
    EXPECT_EQ(label->text, "OFF");
    EXPECT_FALSE(Settings().Sounds);
    audio->Toggle();
    EXPECT_TRUE(Settings().Sounds);
    EXPECT_TRUE(Settings().Vibration) << "each toggle edits its own flag";
}

} // namespace
