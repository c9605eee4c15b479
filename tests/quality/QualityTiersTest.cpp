/*
 * Starts the quality components on a device with a chosen amount of memory and checks the frame
 * rate, quality level, render scale and shadow mode they settle on. QualityRig does a whole start:
 * it overrides the memory size, fills in the manager's fields while the object is inactive,
 * activates it and steps two frames; Result then reads the settings back. The remote record and
 * the memory override are global, so the rig resets the record on entry and drops the override on
 * exit.
 */
#include "engine/core/Engine.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "game/quality/QualitySettingsAndroid.h"
#include "game/quality/QualitySettingsGeneral.h"
#include "game/quality/RemoteConfig.h"
#include "game/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int fps;
    int quality;
    float renderScale;
    int shadow;
};

// One start of the game scene's quality components on a device with `ramMB`.
struct QualityRig {
    // Declared first, so it exists before the constructor body creates objects in it; light and
    // manager only point at those objects.
    engine::Engine engine;
    engine::Light* light = nullptr;
    QualitySettingsGeneral* manager = nullptr;

    // A negative shadowForAll keeps the manager's own shadow setting; 0 or more replaces it after
    // activation but before the first frame.
    explicit QualityRig(int ramMB, bool available = true, int shadowForAll = -1) {
        engine::DeviceInfo::SetSystemMemoryOverride(ramMB);
        GlobalVariables::RemoteConfig.reset();
        light = engine::CreateObject("Light")->AddComponent<engine::Light>();
        auto* o = engine::CreateObject("Quality");
        o->SetActive(false); // fields are set before it is created, as scene data would be
        manager = o->AddComponent<QualitySettingsGeneral>();
        manager->directionalLight = light;
        manager->QualityManagerAvailable = available;
        auto& q = engine::QualitySettings::Current();
        manager->VeryLowRenderPipelineAsset = q.Level(0).pipeline;
        manager->LowRenderPipelineAsset = q.Level(1).pipeline;
        manager->MediumRenderPipelineAsset = q.Level(2).pipeline;
        manager->HighRenderPipelineAsset = q.Level(3).pipeline;
        o->AddComponent<QualitySettingsAndroid>();
        o->SetActive(true);
        if (shadowForAll >= 0) manager->_toggleShadowForAll = shadowForAll; // as the record would

        engine.StepFrames(2, 1.0f / 60);
    }
    ~QualityRig() { engine::DeviceInfo::SetSystemMemoryOverride(std::nullopt); }

    Outcome Result() {
        auto& q = engine::QualitySettings::Current();
        return {q.TargetFrameRate(), q.GetQualityLevel(), q.CurrentRenderScale(),
                light->ShadowMode()};
    }
};

} // namespace

// The limits follow from the default thresholds 7.3/5.3/3.6, counted in units of 1024 MB: 7.3 ×
// 1024 = 7475.2, so 7476 is HIGH and 7475 is NORMAL. Likewise 5.3 gives 5427.2 and 3.6 gives
// 3686.4.
TEST(QualityTiers, TierBoundariesWithTheDefaultRecord) {
    struct Case {
        int ramMB;
        QualitySettingsGeneral::DeviceCapabilities tier;
        Outcome outcome;
    } cases[] = {
        {7476, QualitySettingsGeneral::DeviceCapabilities::HIGH, {60, 3, 1.0f, 0}},
        {7475, QualitySettingsGeneral::DeviceCapabilities::NORMAL, {30, 2, 0.8f, 1}},
        {5428, QualitySettingsGeneral::DeviceCapabilities::NORMAL, {30, 2, 0.8f, 1}},
        {5427, QualitySettingsGeneral::DeviceCapabilities::LOW, {30, 1, 0.6f, 0}},
        {3687, QualitySettingsGeneral::DeviceCapabilities::LOW, {30, 1, 0.6f, 0}},
        {3686, QualitySettingsGeneral::DeviceCapabilities::VERY_LOW, {30, 0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        QualityRig rig(c.ramMB);
        Outcome o = rig.Result();
        EXPECT_EQ(rig.manager->CurrentDeviceCapability, c.tier) << c.ramMB;
        EXPECT_EQ(o.fps, c.outcome.fps) << c.ramMB;
        EXPECT_EQ(o.quality, c.outcome.quality) << c.ramMB;
        EXPECT_FLOAT_EQ(o.renderScale, c.outcome.renderScale) << c.ramMB;
        EXPECT_EQ(o.shadow, c.outcome.shadow) << c.ramMB;
    }
}

TEST(QualityTiers, ShadowsOffForAllTiersWhenTheAllTiersModeIsZero) {
    // One memory size per tier. 6000 is the telling one: it is NORMAL, the tier whose shadow mode
    // is 1 by default.
    for (int ram : {3000, 4000, 6000, 8000}) {
        QualityRig rig(ram, true, 0);
        EXPECT_EQ(rig.light->ShadowMode(), 0) << ram;
        EXPECT_FALSE(rig.manager->_isShadowsOn);
    }
}

TEST(QualityTiers, ManagerSwitchedOffChangesNothing) {
    // With the manager available, 8000 MB would give HIGH and 60 frames per second.
    QualityRig rig(8000, false);
    EXPECT_EQ(GlobalVariables::RemoteConfig, nullptr);
    EXPECT_EQ(engine::QualitySettings::Current().TargetFrameRate(),
              engine::QualitySettings::DefaultFrameRate);
    EXPECT_FALSE(QualitySettingsAndroid::Instance->_isSetted);
}

TEST(QualityTiers, ThresholdTextParsing) {
    auto t = QualitySettingsAndroid::ParseThresholds("7.3/5.3/3.6");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, (std::vector<float>{7.3f, 5.3f, 3.6f}));
    EXPECT_EQ(*QualitySettingsAndroid::ParseThresholds("8/4/2"), (std::vector<float>{8, 4, 2}));
    // One unreadable part refuses the whole text; the readable parts are not kept.
    EXPECT_FALSE(QualitySettingsAndroid::ParseThresholds("8/x/2"));
    EXPECT_FALSE(QualitySettingsAndroid::ParseThresholds(""));
    EXPECT_FALSE(QualitySettingsAndroid::ParseThresholds("7,3/5/3"));
}

TEST(QualityTiers, TooFewThresholdsLeaveTheStartSetting) {
    QualityRig rig(1000);
    // The rig has already settled on level 0 for 1000 MB. Clearing _isSetted reopens the choice,
    // and level 2 serves as a marker: a full list of three thresholds would bring level 0 back.
    rig.manager->SetAndroidRamValues("8/4");
    QualitySettingsAndroid::Instance->_isSetted = false;
    engine::QualitySettings::Current().SetQualityLevel(2);
    rig.engine.Step(1.0f / 60);
    EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), 2);
}
