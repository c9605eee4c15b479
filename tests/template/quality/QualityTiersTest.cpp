/*
 * Starts the quality components on a simulated device and checks which tier, frame rate, quality
 * level, render scale and shadow mode come out. QualityRig sets the memory size, wires up the
 * manager and optionally the Android component, then runs two frames, in which the tiering step
 * compares the memory in units of 1024 MB with three thresholds. The outcome is read from the
 * current quality settings and the light. Memory override, remote record and decimal separator
 * outlive a rig, so they are set or cleared explicitly.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "template/quality/QualitySettingsAndroid.h"
#include "template/quality/QualitySettingsGeneral.h"
#include "template/quality/QualitySettingsIos.h"
#include "template/quality/RemoteConfig.h"
#include "template/save_load/GlobalVariables.h"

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
    engine::Engine engine;
    engine::Light* light = nullptr;
    QualitySettingsGeneral* manager = nullptr;

    // A shadowForAll of -1 and null thresholds keep what the start itself put in; values from 0 up
    // and a non-null text replace it. Without the Android component no tier is worked out, which
    // exposes the manager's own start values.
    explicit QualityRig(int ramMB, bool available = true, int shadowForAll = -1,
                        bool withAndroid = true, bool ios = false,
                        const char* thresholds = nullptr) {
        engine::DeviceInfo::SetSystemMemoryOverride(ramMB);
        // The record is global and survives the previous rig; with it cleared, this start has to
        // make a fresh one.
        GlobalVariables::RemoteConfig.reset();
        light = engine::CreateObject("Light")->AddComponent<engine::Light>();
        auto* o = engine::CreateObject("Quality");
        o->SetActive(false); // fields are set before it is created, as scene data would be
        manager = o->AddComponent<QualitySettingsGeneral>();
        manager->directionalLight = light;
        manager->QualityManagerAvailable = available;
        manager->_isIOS = ios;
        auto& q = engine::QualitySettings::Current();
        manager->VeryLowRenderPipelineAsset = q.Level(0).pipeline;
        manager->LowRenderPipelineAsset = q.Level(1).pipeline;
        manager->MediumRenderPipelineAsset = q.Level(2).pipeline;
        manager->HighRenderPipelineAsset = q.Level(3).pipeline;
        if (withAndroid) o->AddComponent<QualitySettingsAndroid>();
        o->SetActive(true);
        // Activation fills the manager from the record, so an override written earlier would be
        // lost; written after the frames it would come too late for the tier.
        if (shadowForAll >= 0) manager->_toggleShadowForAll = shadowForAll; // as the record would
        if (thresholds) manager->SetAndroidRamValues(thresholds);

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

// Whole gigabytes as thresholds, so that a device can have exactly a
// threshold's memory: on it a device takes the higher tier.
TEST(QualityTiers, ADeviceWithExactlyAThresholdsMemoryTakesTheHigherTier) {
    using T = QualitySettingsGeneral::DeviceCapabilities;
    // With 6/4/2 the limits fall on 6144, 4096 and 2048 MB exactly, with no fraction to round, so
    // these rows tell >= from >.
    const std::pair<int, T> rows[] = {
        {6145, T::HIGH}, {6144, T::HIGH}, {6143, T::NORMAL}, {4097, T::NORMAL},   {4096, T::NORMAL},
        {4095, T::LOW},  {2049, T::LOW},  {2048, T::LOW},    {2047, T::VERY_LOW},
    };
    for (auto [ramMB, tier] : rows) {
        QualityRig rig(ramMB, true, -1, true, false, "6/4/2");
        EXPECT_EQ(rig.manager->CurrentDeviceCapability, tier) << ramMB;
        EXPECT_EQ(rig.Result().fps, tier == T::HIGH ? 60 : 30) << ramMB;
    }
}

// The four sizes land in the four tiers from very low to high. The normal one, at 6000 MB, is the
// telling row: its own mode is 1, so a 0 there comes from the all-tiers value. The default
// all-tiers value of 2 leaves the choice to the tier.
TEST(QualityTiers, ShadowsOffForAllTiersWhenTheAllTiersModeIsZero) {
    for (int ram : {3000, 4000, 6000, 8000}) {
        QualityRig rig(ram, true, 0);
        EXPECT_EQ(rig.light->ShadowMode(), 0) << ram;
        EXPECT_FALSE(rig.manager->_isShadowsOn);
    }
}

TEST(QualityTiers, BeforeTheTierIsKnownTheNormalTierRunsAtThirtyFrames) {
    // No tiering component: what the manager's own start leaves in force.
    engine::LogCapture log;
    // 8000 MB would give the high tier with 60 frames, yet no tier is derived from the memory
    // here, so level 2 and 30 frames stand.
    QualityRig rig(8000, true, -1, false);
    EXPECT_EQ(rig.Result().fps, 30);
    EXPECT_EQ(rig.Result().quality, 2);
    EXPECT_EQ(rig.Result().shadow, 1) << "the normal tier's hard shadows";
    EXPECT_TRUE(rig.manager->_isShadowsOn);
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"FrameRate_setted_30_awake", "FrameRate_setted_30_start"}));
}

TEST(QualityTiers, ASecondManagerOrPlatformComponentRemovesItsOwnObject) {
    QualityRig rig(8000);
    auto* ios = engine::CreateObject("Ios")->AddComponent<QualitySettingsIos>();
    rig.engine.Step(1.0f / 60);
    // Keeping the old pointer lets the comparison below notice a replaced record, even one with
    // equal contents.
    const auto record = GlobalVariables::RemoteConfig;
    auto* firstAndroid = QualitySettingsAndroid::Instance.Get();
    struct Row {
        const char* kind;
        std::function<engine::Component*(engine::Object&)> add;
    } rows[] = {
        {"manager", [](engine::Object& o) { return o.AddComponent<QualitySettingsGeneral>(); }},
        {"android", [](engine::Object& o) { return o.AddComponent<QualitySettingsAndroid>(); }},
        {"ios", [](engine::Object& o) { return o.AddComponent<QualitySettingsIos>(); }},
    };
    for (const Row& r : rows) {
        engine::LogCapture log;
        // The handle turns false once its object is destroyed, where a raw pointer would dangle.
        engine::Handle<engine::Object> second(
            engine::CreateObject(std::string("Second ") + r.kind));
        r.add(*second);
        // Removal has happened once this frame is over. The object goes, not just the surplus
        // component, and the shared instances keep pointing at the first ones.
        rig.engine.Step(1.0f / 60);
        EXPECT_FALSE(second) << r.kind;
        EXPECT_EQ(QualitySettingsGeneral::Instance.Get(), rig.manager) << r.kind;
        EXPECT_EQ(QualitySettingsAndroid::Instance.Get(), firstAndroid) << r.kind;
        EXPECT_EQ(QualitySettingsIos::Instance.Get(), ios) << r.kind;
        EXPECT_EQ(GlobalVariables::RemoteConfig, record) << "the record is not made again";
        EXPECT_EQ(rig.Result().quality, 3) << "the tier stays in force";
    }
}

// The record has no iOS values for the very low tier, so the manager's own starting values stay: a
// scale of 0.3, where the Android copy would bring 0.5.
TEST(QualityTiers, TheIosSwitchCopiesTheIosValuesAndKeepsTheVeryLowOnes) {
    QualityRig rig(8000, true, -1, false, true);
    const QualitySettingsGeneral& m = *rig.manager;
    const struct {
        const char* field;
        float value, expected;
    } rows[] = {
        {"shadow all", static_cast<float>(m._toggleShadowForAll), 2},
        {"shadow very low (kept)", static_cast<float>(m._toggleShadowForVeryLowEnd), 0},
        {"shadow low", static_cast<float>(m._toggleShadowForLowEnd), 0},
        {"shadow normal", static_cast<float>(m._toggleShadowForNormalLevel), 1},
        {"shadow high", static_cast<float>(m._toggleShadowForHighEnd), 2}, // Android: 0
        {"quality very low (kept)", static_cast<float>(m._qualityIndexForVeryLowEnd), 0},
        {"quality low", static_cast<float>(m._qualityIndexForLowEnd), 1},
        {"quality normal", static_cast<float>(m._qualityIndexForNormalLevel), 2},
        {"quality high", static_cast<float>(m._qualityIndexForHighEnd), 3},
        {"scale very low (kept)", m._renderScaleForVeryLowEnd, 0.3f}, // Android: 0.5
        {"scale low", m._renderScaleForLowEnd, 0.5f},                 // Android: 0.6
        {"scale normal", m._renderScaleForNormalLevel, 0.8f},
        {"scale high", m._renderScaleForHighEnd, 1.0f},
    };
    for (const auto& r : rows)
        EXPECT_FLOAT_EQ(r.value, r.expected) << r.field;
    EXPECT_TRUE(m.AndroidRamValues().empty()) << "the thresholds are not copied";
}

TEST(QualityTiers, TheScaleFollowsTheTierAndTheAssetFollowsTheQualityLevel) {
    // 4000 / 1024 = 3.906 lies between 3.6 and 5.3, hence LOW.
    QualityRig rig(4000); // LOW: scale 0.6
    auto& q = engine::QualitySettings::Current();
    auto levels = engine::QualitySettings::DefaultLevels();
    // A project may have more than four levels; the pipeline assets come with them.
    levels.push_back({"Ultra", 4096, engine::ShadowFiltering::Soft, nullptr});
    // Both added levels have no asset of their own, so levels 4 and 5 test the fallback to the
    // high one.
    levels.push_back({"Cinematic", 4096, engine::ShadowFiltering::Soft, nullptr});
    q.SetLevels(levels);
    QualitySettingsGeneral& m = *rig.manager;
    m.VeryLowRenderPipelineAsset = q.Level(0).pipeline;
    m.LowRenderPipelineAsset = q.Level(1).pipeline;
    m.MediumRenderPipelineAsset = q.Level(2).pipeline;
    m.HighRenderPipelineAsset = q.Level(3).pipeline;
    const std::pair<int, int> rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}};
    for (auto [level, asset] : rows) {
        // The four assets go back to 1 first; otherwise the 0.6 written for level 3 would still be
        // there at level 4 and hide a missing write.
        for (int i = 0; i < 4; ++i)
            q.Level(i).pipeline->SetRenderScale(1);
        q.SetQualityLevel(level);
        m.SetRenderScale();
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(q.Level(i).pipeline->RenderScale(), i == asset ? 0.6f : 1.0f)
                << "level " << level << " asset " << i;
    }
}

TEST(QualityTiers, ThresholdsAreReadWithAPointWhateverTheCulture) {
    // The separator is global. Failed EXPECTs do not leave the test, so the reset on the last line
    // is still reached.
    engine::Culture::SetDecimalSeparator(',');
    auto t = QualitySettingsAndroid::ParseThresholds("7.3/5.3/3.6");
    const std::optional<std::vector<float>> expected{{7.3f, 5.3f, 3.6f}};
    EXPECT_EQ(t, expected);
    EXPECT_FALSE(QualitySettingsAndroid::ParseThresholds("7,3/5,3/3,6"));
    {
        QualityRig rig(7475);
        EXPECT_EQ(rig.manager->CurrentDeviceCapability,
                  QualitySettingsGeneral::DeviceCapabilities::NORMAL);
    }
    engine::Culture::SetDecimalSeparator('.');
}

// With the switch off the Android component holds back too: no record is made, no tier is set and
// the frame rate keeps the engine's default, though 8000 MB would earn 60.
TEST(QualityTiers, ManagerSwitchedOffChangesNothing) {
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
    EXPECT_FALSE(QualitySettingsAndroid::ParseThresholds("8/x/2"));
    EXPECT_FALSE(QualitySettingsAndroid::ParseThresholds(""));
    EXPECT_FALSE(QualitySettingsAndroid::ParseThresholds("7,3/5/3"));
}

TEST(QualityTiers, TooFewThresholdsLeaveTheStartSetting) {
    QualityRig rig(1000);
    rig.manager->SetAndroidRamValues("8/4");
    // The rig already settled on very low, since 1000 / 1024 is below 3.6; clearing the flag lets
    // the tiering step run again, now with the short text.
    QualitySettingsAndroid::Instance->_isSetted = false;
    // Level 2 is one this device would not get from its tier, so finding it unchanged shows that
    // the step set nothing.
    engine::QualitySettings::Current().SetQualityLevel(2);
    rig.engine.Step(1.0f / 60);
    EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), 2);
}
