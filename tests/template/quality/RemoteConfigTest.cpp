/*
 * Pins down the defaults of a new remote-config record and the lifetime of the controller that
 * holds one. The record test turns each field into text and compares it with a table. The
 * controller test runs an engine with a scene that creates a controller on load, loads it twice
 * and expects the first controller, with its record, to stay the only one.
 */
#include "engine/core/Engine.h"
#include "template/quality/RemoteConfigController.h"

#include <gtest/gtest.h>
#include <sstream>

TEST(RemoteConfig, EveryFieldStartsAtItsDefault) {
    const RemoteConfig c;
    // Streaming prints a float with up to six significant digits, so 0.6f becomes 0.6 and 1.0f
    // becomes 1; integers and floats can then share one table.
    auto text = [](auto v) {
        std::ostringstream out;
        out << v;
        return out.str();
    };
    const struct {
        const char* field;
        std::string value, expected;
    } rows[] = {
        {"ToggleShadowForAll", text(c.ToggleShadowForAll), "2"},
        {"ToggleShadowForVeryLowEnd", text(c.ToggleShadowForVeryLowEnd), "0"},
        {"ToggleShadowForLowEnd", text(c.ToggleShadowForLowEnd), "0"},
        {"ToggleShadowForNormalLevel", text(c.ToggleShadowForNormalLevel), "1"},
        {"ToggleShadowForHighEnd", text(c.ToggleShadowForHighEnd), "0"},
        {"QualityIndexForVeryLowEnd", text(c.QualityIndexForVeryLowEnd), "0"},
        {"QualityIndexForLowEnd", text(c.QualityIndexForLowEnd), "1"},
        {"QualityIndexForNormalLevel", text(c.QualityIndexForNormalLevel), "2"},
        {"QualityIndexForHighEnd", text(c.QualityIndexForHighEnd), "3"},
        {"AndroidRamValues", c.AndroidRamValues, "7.3/5.3/3.6"},
        {"RenderScaleForVeryLowEnd", text(c.RenderScaleForVeryLowEnd), "0.5"},
        {"RenderScaleForLowEnd", text(c.RenderScaleForLowEnd), "0.6"},
        {"RenderScaleForNormalLevel", text(c.RenderScaleForNormalLevel), "0.8"},
        {"RenderScaleForHighEnd", text(c.RenderScaleForHighEnd), "1"},
        {"ToggleShadowForAllIOS", text(c.ToggleShadowForAllIOS), "2"},
        {"ToggleShadowForLowEndIOS", text(c.ToggleShadowForLowEndIOS), "0"},
        {"ToggleShadowForNormalLevelIOS", text(c.ToggleShadowForNormalLevelIOS), "1"},
        {"ToggleShadowForHighEndIOS", text(c.ToggleShadowForHighEndIOS), "2"},
        {"QualityIndexForLowEndIOS", text(c.QualityIndexForLowEndIOS), "1"},
        {"QualityIndexForNormalLevelIOS", text(c.QualityIndexForNormalLevelIOS), "2"},
        {"QualityIndexForHighEndIOS", text(c.QualityIndexForHighEndIOS), "3"},
        {"RenderScaleForLowEndIOS", text(c.RenderScaleForLowEndIOS), "0.5"},
        {"RenderScaleForNormalLevelIOS", text(c.RenderScaleForNormalLevelIOS), "0.8"},
        {"RenderScaleForHighEndIOS", text(c.RenderScaleForHighEndIOS), "1"},
        {"DefaultLevelOrder", c.DefaultLevelOrder, "1/2/3/4"},
        // Absent, not an empty string.
        {"CurrentLevelOrder", c.CurrentLevelOrder.value_or("(absent)"), "(absent)"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.value, r.expected) << r.field;
}

TEST(RemoteConfig, FirstControllerSurvivesReloadsAndLaterOnesRemoveThemselves) {
    engine::Engine e;
    // The scene's builder runs on each load, so a second load produces a second controller beside
    // the surviving one.
    e.RegisterScene({"Boot", 0, [](engine::Scene& s) {
                         s.CreateObject("RemoteConfig")->AddComponent<RemoteConfigController>();
                     }});
    e.LoadSceneNow(0);
    RemoteConfigController* first = RemoteConfigController::Instance.Get();
    auto record = first->RemoteConfigData;
    // This load is only requested here; the steps give it, and the removal of the second
    // controller, frames to happen in.
    e.LoadScene(0);
    e.Step(1.0f / 60);
    e.Step(1.0f / 60);
    EXPECT_EQ(RemoteConfigController::Instance.Get(), first);
    EXPECT_EQ(first->RemoteConfigData, record);
    // Instance alone would not show a leftover duplicate, so the live controllers are counted too.
    EXPECT_EQ(e.FindObjectsOfType<RemoteConfigController>().size(), 1u);
}
