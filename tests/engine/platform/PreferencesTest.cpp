#include "engine/platform/Preferences.h"
#include "engine/core/Log.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using engine::Preferences;

TEST(Preferences, KeepsValuesOfEachKindAcrossInstances) {
    TempDataDir dir;
    const auto file = dir.Path() / "prefs.json";
    {
        Preferences prefs(file);
        prefs.SetInt("level", 12);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("name", "caf\xC3\xA9");
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("level"), 12);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetString("name"), "caf\xC3\xA9");
    EXPECT_EQ(prefs.GetInt("missing", 5), 5);
    EXPECT_EQ(prefs.GetInt("volume", -1), -1); // a key of another kind reads as absent
    EXPECT_TRUE(prefs.HasKey("name"));
    prefs.DeleteKey("name");
    EXPECT_FALSE(Preferences(file).HasKey("name"));
    prefs.DeleteAll();
    EXPECT_FALSE(Preferences(file).HasKey("level"));
}

TEST(Preferences, DamagedFileGivesAWarningAndTheDefaults) {
    TempDataDir dir;
    const auto file = dir.Path() / "prefs.json";
    for (const char* content : {"{\"ints\": {\"a\": ", "[1, 2]", "{\"ints\": {\"a\": \"text\"}}"}) {
        std::ofstream(file) << content;
        engine::LogCapture log;
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("a")) << content;
        ASSERT_EQ(log.Lines().size(), 1u) << content;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(
            std::filesystem::exists(dir.Path() / "prefs.json.damaged")); // set aside, not lost
        prefs.SetInt("a", 1);
        EXPECT_EQ(Preferences(file).GetInt("a"), 1);
    }
}

TEST(Preferences, SharedStoreLivesInTheDataDirectory) {
    TempDataDir dir;
    Preferences::Shared().SetInt("k", 3);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "preferences.json"));
    TempDataDir other;
    EXPECT_FALSE(Preferences::Shared().HasKey("k")); // follows the new directory
}

TEST(DataDirectory, PerUserDefaultFollowsXdgDataHomeWithoutADisplay) {
    TempDataDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    engine::DataDirectory::SetApplication("Org", "App");
    const auto path = engine::DataDirectory::PerUserDefault();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(std::filesystem::weakly_canonical(path),
              std::filesystem::weakly_canonical(dir.Path() / "Org" / "App"));
    EXPECT_EQ(engine::DataDirectory::Get(), dir.Path()); // the override wins
}
