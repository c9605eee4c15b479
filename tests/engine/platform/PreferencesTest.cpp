/*
 * Checks the preferences store mostly by changing it through one Preferences object and reading
 * the same file through a new one, which shows what really reached the disk. Changes are saved as
 * they are made, so the tests call no separate save. Other tests put damaged, oversized or blocked
 * files in the store's place, then check the values returned, the lines logged and the files left
 * behind. TempDataDir gives a test its own data directory.
 */
#include "engine/platform/Preferences.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WriteFailures.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <set>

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
    // The new object reads the file while the first is still alive, so the deletion must have been
    // saved at once and not on destruction.
    EXPECT_FALSE(Preferences(file).HasKey("name"));
    prefs.DeleteAll();
    EXPECT_FALSE(Preferences(file).HasKey("level"));
}

TEST(Preferences, DamagedFileGivesAWarningAndTheDefaultsAndIsKeptAside) {
    TempDataDir dir;
    const auto file = dir.Path() / "prefs.json";
    // Four ways to be damaged: JSON cut off midway, a top level that is not an object, a section
    // that is not an object, and 2 MiB of spaces, which is over the 1 MiB cap.
    const std::vector<std::string> contents = {"{\"ints\": {\"a\": ", "[1, 2]", "{\"ints\": [1]}",
                                               std::string(2u << 20, ' ')};
    for (const auto& content : contents) {
        std::ofstream(file) << content;
        engine::LogCapture log;
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("a")) << content.substr(0, 20);
        ASSERT_EQ(log.Lines().size(), 1u) << content.substr(0, 20);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        // The first change after the damage must produce a good file again, which the next round
        // then overwrites with its own damage.
        prefs.SetInt("a", 1);
        EXPECT_EQ(Preferences(file).GetInt("a"), 1);
    }
    // Each damaged file was set aside under a name of its own; the newest three stay.
    std::set<std::string> kept;
    // The copies are told apart by their contents. Four were made and three are kept, so the
    // first, cut-off one is missing from the expected set; the 2 MiB one is shortened to "big".
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0)
            kept.insert(engine::ReadWholeFile(e.path()).size() > 100 ? "big" : [&] {
                const auto b = engine::ReadWholeFile(e.path());
                return std::string(b.begin(), b.end());
            }());
    EXPECT_EQ(kept, (std::set<std::string>{"[1, 2]", "{\"ints\": [1]}", "big"}));
}

// An entry of the wrong kind or out of range is absent; the rest of the file
// stays, the ends of each range included.
TEST(Preferences, EntriesOfTheWrongKindOrRangeReadAsAbsent) {
    TempDataDir dir;
    const auto file = dir.Path() / "prefs.json";
    // The bad integers sit just outside the 32-bit range, such as 2147483648 against a maximum of
    // 2147483647, or are fractional or text. "max" and "min" are the ends themselves and must
    // load.
    std::ofstream(file) << R"({"ints": {"Speedindex": 1e300, "big": 2147483648, "neg": -2147483649,
                                 "half": 1.5, "text": "7", "ok": -3,
                                 "max": 2147483647, "min": -2147483648},
                        "floats": {"huge": 1e300, "nothing": null, "fine": 0.5,
                                   "top": 3.4028234663852886e38, "bottom": -3.4028234663852886e38},
                        "strings": {"number": 5, "name": "x"}})";
    engine::LogCapture log;
    Preferences prefs(file);
    for (const char* key :
         {"Speedindex", "big", "neg", "half", "text", "huge", "nothing", "number"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.GetInt("ok"), -3);
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs.GetFloat("fine"), 0.5f);
    // The text in the file is the largest float written as a double, so a range check that left
    // out its own ends would refuse it.
    EXPECT_EQ(prefs.GetFloat("top"), std::numeric_limits<float>::max());
    EXPECT_EQ(prefs.GetFloat("bottom"), -std::numeric_limits<float>::max());
    EXPECT_EQ(prefs.GetString("name"), "x");
    EXPECT_EQ(log.Lines().size(), 8u); // one warning per entry, and the file is not damaged
    EXPECT_TRUE(std::filesystem::exists(file));
}

// A store that cannot be written keeps its values and tries again at the next change.
TEST(Preferences, FailedWriteKeepsTheValuesAndIsLoggedOnce) {
    TempDataDir dir;
    const auto file = dir.Path() / "prefs.json";
    // A file cannot be renamed over a directory, even by root, whom removed write permission would
    // not stop.
    std::filesystem::create_directory(file); // in the way of every write
    engine::WriteFailures::Clear();
    engine::LogCapture log;
    Preferences prefs(file);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    // Both failed saves are counted, although only one of them is logged.
    EXPECT_EQ(engine::WriteFailures::Count(), 2);
    size_t errors = 0;
    for (const auto& text : log.Texts())
        errors += text.rfind("Preferences Saving Error = ", 0) == 0;
    EXPECT_EQ(errors, 1u);
    std::filesystem::remove(file);
    // A save writes the whole store and not just the changed key, so "a", held in memory since its
    // own save failed, reaches the disk along with "c".
    prefs.SetInt("c", 3);
    EXPECT_EQ(Preferences(file).GetInt("a"), 1); // written as soon as it could be
}

TEST(Preferences, SharedStoreLivesInTheDataDirectory) {
    TempDataDir dir;
    Preferences::Shared().SetInt("k", 3);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "preferences.json"));
    // This moves the data directory while the first one still exists, so the shared store has to
    // notice the new path and drop the values it had loaded.
    TempDataDir other;
    EXPECT_FALSE(Preferences::Shared().HasKey("k")); // follows the new directory
}

TEST(DataDirectory, PerUserDefaultFollowsXdgDataHomeWithoutADisplay) {
    TempDataDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // The text is copied because setenv may invalidate the pointer that getenv returned. After
    // that, "old" serves only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    engine::DataDirectory::SetApplication("Org", "App");
    const auto path = engine::DataDirectory::PerUserDefault();
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Both sides are made canonical so that a symbolic link in the temporary path or a trailing
    // slash does not count as a difference.
    EXPECT_EQ(std::filesystem::weakly_canonical(path),
              std::filesystem::weakly_canonical(dir.Path() / "Org" / "App"));
    EXPECT_EQ(engine::DataDirectory::Get(), dir.Path()); // the override wins
}

TEST(Preferences, OrphanTemporariesOfAKilledWriteAreRemovedAtStart) {
    TempDataDir dir;
    const auto file = dir.Path() / "prefs.json";
    // The files must look older than this program's start, since a newer temporary could belong to
    // a write still in progress and would be left alone.
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name :
         {".prefs.json.Ab12Cd.partial", "prefs.json.Ab12Cd", "prefs.json.keep"}) {
        std::ofstream(dir.Path() / name) << "{\"ints\": {";
        std::filesystem::last_write_time(dir.Path() / name, hourAgo);
    }
    // Opening the store does the clearing, with no write needed. Of the three names, only the one
    // with both the leading dot and the ".partial" ending is the writer's own.
    Preferences prefs(file);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / ".prefs.json.Ab12Cd.partial"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.json.Ab12Cd")); // the player's
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.json.keep"));
}

// What the store writes, it reads back: a full store is written without its
// indentation, and one past the cap is not written at all.
TEST(Preferences, NeverWritesAFileItsOwnReaderRefuses) {
    TempDataDir dir;
    const auto file = dir.Path() / "prefs.json";
    constexpr size_t cap = size_t(1) << 20;
    std::string compact = R"({"ints":{"Speedindex":2},"strings":{)";
    // Fills the store with tiny entries to within 200 bytes of the cap. Line breaks and
    // indentation for so many entries would take the file past it, so only the compact form fits.
    for (int i = 0; compact.size() < cap - 200; ++i) {
        if (i > 0) compact += ',';
        compact.append("\"k").append(std::to_string(i)).append("\":\"v\"");
    }
    compact += "}}";
    std::ofstream(file) << compact;
    engine::WriteFailures::Clear();
    engine::LogCapture log;
    {
        Preferences prefs(file);
        prefs.SetInt("Speedindex", 3);
        EXPECT_LE(std::filesystem::file_size(file), cap);
        // The value alone is as long as the cap, so with its key and quotes it cannot fit. This
        // save and the next are refused, and the file from SetInt stays.
        prefs.SetString("notes", std::string(cap, 'n'));
        prefs.SetString("more", std::string(cap, 'm'));
        EXPECT_EQ(prefs.GetString("notes").size(), cap); // kept in memory
    }
    size_t refusals = 0;
    for (const auto& text : log.Texts())
        refusals += text.rfind("Preferences Saving Error = ", 0) == 0;
    EXPECT_EQ(refusals, 1u);
    Preferences next(file); // the last good file
    EXPECT_EQ(next.GetInt("Speedindex"), 3);
    EXPECT_EQ(next.GetString("k0"), "v");
    EXPECT_FALSE(next.HasKey("notes"));
    EXPECT_EQ(log.Lines().size(), 1u); // and nothing was found damaged
}
