/*
 * Exercises quality levels, the pipeline asset behind each level, and the fog settings of the
 * current scene. Each test creates an Engine before it asks for Current(). Changes go in through
 * that reference and are read back through the level index, the current scale, or a Light whose
 * shadows the level limits. Where a bad value is expected to be reported, a LogCapture is opened
 * just before the call so that its line count covers that call alone.
 */
#include "engine/render/QualitySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(QualitySettings, FourNamedLevelsEachWithItsOwnPipelineAsset) {
    Engine e;
    QualitySettings& q = QualitySettings::Current();
    EXPECT_EQ(q.Names(), (std::vector<std::string>{"Very Low", "Low", "Medium", "High"}));
    EXPECT_EQ(q.TargetFrameRate(), QualitySettings::DefaultFrameRate);
    q.SetTargetFrameRate(30);
    EXPECT_EQ(QualitySettings::Current().TargetFrameRate(), 30);

    q.SetQualityLevel(2);
    // Both assets are written while level 2 is current. If the levels shared one asset, the second
    // write would turn 0.8 into 0.3 and the next check would fail.
    q.PipelineAsset(2).SetRenderScale(0.8f);
    q.PipelineAsset(0).SetRenderScale(0.3f);
    EXPECT_FLOAT_EQ(q.CurrentRenderScale(), 0.8f);
    q.SetQualityLevel(0);
    EXPECT_FLOAT_EQ(q.CurrentRenderScale(), 0.3f);
    EXPECT_NE(q.Level(1).pipeline, q.Level(2).pipeline);
}

TEST(QualitySettings, OutOfRangeValuesAreClamped) {
    Engine e;
    QualitySettings& q = QualitySettings::Current();
    // Four levels make 3 the highest index, so 7 lands on 3 and -1 on 0.
    q.SetQualityLevel(7);
    EXPECT_EQ(q.GetQualityLevel(), 3);
    q.SetQualityLevel(-1);
    EXPECT_EQ(q.GetQualityLevel(), 0);
    q.PipelineAsset(0).SetRenderScale(0.0f);
    EXPECT_FLOAT_EQ(q.PipelineAsset(0).RenderScale(), RenderPipelineAsset::MinRenderScale);

    LogCapture log;
    Light light;
    light.SetShadowMode(5);
    EXPECT_EQ(light.ShadowMode(), 2);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(QualitySettings, ProjectLevelsReplaceTheDefaultsAndCapShadows) {
    Engine e;
    QualitySettings& q = QualitySettings::Current();
    q.SetQualityLevel(3);
    // Both levels come without a pipeline asset; the check on Level(0) below expects one to be
    // supplied.
    q.SetLevels({{"Fast", 0, ShadowFiltering::Off, nullptr},
                 {"Nice", 2048, ShadowFiltering::Hard, nullptr}});
    EXPECT_EQ(q.GetQualityLevel(), 1); // the old index no longer exists
    ASSERT_NE(q.Level(0).pipeline, nullptr);

    Light light;
    light.shadows = LightShadows::Soft;
    // The level caps what the light asks for: Soft becomes Hard here, and None once level 0 is
    // chosen.
    EXPECT_EQ(q.EffectiveShadows(light), LightShadows::Hard);
    q.SetQualityLevel(0);
    EXPECT_EQ(q.EffectiveShadows(light), LightShadows::None);

    LogCapture log;
    // An empty list is refused with one log line, and the two levels set above stay.
    q.SetLevels({});
    EXPECT_EQ(q.LevelCount(), 2);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(RenderSettings, LinearFogAndAResetOnSceneLoad) {
    Engine e;
    e.RegisterScene({"A", 0, [](Scene&) {}});
    e.RegisterScene({"B", 1, [](Scene&) {}});
    e.LoadSceneNow(0);
    RenderSettings& r = RenderSettings::Current();
    EXPECT_FLOAT_EQ(r.FogFactor(1000.0f), 1.0f); // fog off
    r.fog = true;
    r.fogStartDistance = 10;
    r.fogEndDistance = 30;
    EXPECT_FLOAT_EQ(r.FogFactor(5), 1.0f);
    // (30 - 20) / (30 - 10) = 0.5.
    EXPECT_FLOAT_EQ(r.FogFactor(20), 0.5f);
    EXPECT_FLOAT_EQ(r.FogFactor(40), 0.0f);
    // With start equal to end the linear formula would divide by zero, so fog is expected to
    // become a step: clear at 9.9, full at 10.
    r.fogEndDistance = 10;
    EXPECT_FLOAT_EQ(r.FogFactor(9.9f), 1.0f);
    EXPECT_FLOAT_EQ(r.FogFactor(10), 0.0f);

    e.LoadSceneNow(1);
    // Current() is asked for again after the load instead of reusing the reference taken in scene
    // A.
    EXPECT_FALSE(RenderSettings::Current().fog);
}
