/*
 * Checks the defaults of a new RemoteConfig, and that the first controller keeps its record across
 * a scene reload while the second one goes away.
 */
#include "engine/core/Engine.h"
#include "game/quality/RemoteConfigController.h"

#include <gtest/gtest.h>

TEST(RemoteConfig, DefaultsHaveNoCurrentLevelOrder) {
    RemoteConfig config;
    EXPECT_FALSE(config.CurrentLevelOrder.has_value());
    EXPECT_EQ(config.AndroidRamValues, "7.3/5.3/3.6");
    EXPECT_EQ(config.ToggleShadowForHighEnd, 0);
    EXPECT_EQ(config.ToggleShadowForHighEndIOS, 2);
}

TEST(RemoteConfig, FirstControllerSurvivesReloadsAndLaterOnesRemoveThemselves) {
    engine::Engine e;
    e.RegisterScene({"Boot", 0, [](engine::Scene& s) {
                         s.CreateObject("RemoteConfig")->AddComponent<RemoteConfigController>();
                     }});
    e.LoadSceneNow(0);
    RemoteConfigController* first = RemoteConfigController::Instance.Get();
    auto record = first->RemoteConfigData;
    // Loading the scene again runs its setup and so adds a second controller; the two steps leave
    // time for the load and for that controller's removal.
    e.LoadScene(0);
    e.Step(1.0f / 60);
    e.Step(1.0f / 60);
    EXPECT_EQ(RemoteConfigController::Instance.Get(), first);
    EXPECT_EQ(first->RemoteConfigData, record);
    EXPECT_EQ(e.FindObjectsOfType<RemoteConfigController>().size(), 1u);
}
