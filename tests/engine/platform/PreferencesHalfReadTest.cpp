// A preference file damaged in one section after good ones: the store reads
// none of it (a half-read file would mix the player's values with defaults),
// sets the whole file aside unchanged, and the next write holds only what was
// set since.
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(PreferencesHalfRead, AGoodSectionBesideABadOneIsNotKept) {
    // The sections are read ints, floats, strings: the bad one after, between, before good ones.
    const std::vector<std::string> files = {
        R"({"ints": {"level": 7}, "floats": {"volume": 0.5}, "strings": ["bad"]})",
        R"({"ints": {"level": 7}, "floats": "bad", "strings": {"name": "Ann"}})",
        R"({"ints": 3, "floats": {"volume": 0.5}, "strings": {"name": "Ann"}})",
    };
    for (const std::string& text : files) {
        TempDataDir dir;
        const fs::path file = dir.Path() / "prefs.json";
        std::ofstream(file) << text;
        engine::LogCapture log;
        {
            engine::Preferences prefs(file);
            EXPECT_FALSE(prefs.HasKey("level")) << text;
            EXPECT_FALSE(prefs.HasKey("volume")) << text;
            EXPECT_FALSE(prefs.HasKey("name")) << text;
            ASSERT_EQ(log.Lines().size(), 1u) << text;
            EXPECT_NE(log.Lines()[0].text.find("is damaged"), std::string::npos);
            prefs.SetInt("coins", 5);
        }
        const engine::Preferences next(file);
        EXPECT_EQ(next.GetInt("coins"), 5);
        EXPECT_FALSE(next.HasKey("level")) << text;
        EXPECT_FALSE(next.HasKey("volume")) << text;
        EXPECT_FALSE(next.HasKey("name")) << text;
        // The damaged file is kept as it was, beside the new one.
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0)
                aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u) << text;
        const auto bytes = engine::ReadWholeFile(aside[0]);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    }
}

// A bad entry, unlike a bad section, costs only itself.
TEST(PreferencesHalfRead, ABadEntryBesideGoodOnesCostsOnlyItself) {
    TempDataDir dir;
    const fs::path file = dir.Path() / "prefs.json";
    std::ofstream(file) << R"({"ints": {"level": 7, "bad": "x"}, "floats": {"volume": 0.5,
        "loud": "y"}, "strings": {"name": "Ann", "odd": 4}})";
    engine::LogCapture log;
    const engine::Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("level"), 7);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_EQ(prefs.GetString("name"), "Ann");
    EXPECT_FALSE(prefs.HasKey("bad"));
    EXPECT_FALSE(prefs.HasKey("loud"));
    EXPECT_FALSE(prefs.HasKey("odd"));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(fs::exists(file)); // not set aside
}

} // namespace
