/*
 * Checks storing, loading and listing JSON records by path, on real files. The fixture points the
 * static resources folder at a temporary one before each test and puts the old one back
 * afterwards. Tests write either through Store or raw with WriteRaw, which can plant text and file
 * names that Store would not produce, and then compare loaded records, error texts and folder
 * contents.
 */
#include "engine/platform/Resources.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::ResourceError;
using Res = engine::Resources;
namespace fs = std::filesystem;

namespace {

// Points the resources folder at a fresh temporary folder for one test.
class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Res::Folder();
        // Process id and test name keep runs that go on at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() /
                  ("cashier-resources-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so leftovers of an earlier run could otherwise show up in
        // the listings.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Res::SetFolder(folder_);
    }
    void TearDown() override {
        Res::SetFolder(previous_);
        fs::remove_all(folder_);
    }
    void WriteRaw(const fs::path& relative, const std::string& text) {
        fs::create_directories((folder_ / relative).parent_path());
        std::ofstream(folder_ / relative) << text;
    }
    // Directory order is unspecified, hence the sort. Hidden names are included, so a forgotten
    // temporary file shows.
    std::vector<std::string> FolderEntries(const fs::path& relative) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder_ / relative))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
    fs::path previous_;
};

// An empty result means nothing was thrown, which fails a search for expected words. Other
// exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ResourceError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(Resources, DefaultFolderIsTheProjectsAssetsResources) {
    EXPECT_EQ(Res::DefaultFolder(), fs::path(CASHIER_ASSETS_DIR) / "Resources");
}

TEST_F(Resources, StoreWritesTheFileOfThePathAtomicallyAndLoadReadsItBack) {
    nlohmann::json record{{"HorizontalTileCount", 3}, {"LevelCodeNames", "0,0,0"}};
    fs::path file = Res::Store("LevelScriptable/Level-7", record);
    EXPECT_EQ(file, folder_ / "LevelScriptable" / "Level-7.json");
    EXPECT_EQ(Res::Load("LevelScriptable/Level-7"), record);
    EXPECT_TRUE(Res::Exists("LevelScriptable/Level-7"));

    nlohmann::json replaced{{"HorizontalTileCount", 4}};
    Res::Store("LevelScriptable/Level-7", replaced);
    // The second record replaces the first whole: a merge would have kept LevelCodeNames.
    EXPECT_EQ(Res::Load("LevelScriptable/Level-7"), replaced);
    // No half-written file is left beside the record.
    EXPECT_EQ(FolderEntries("LevelScriptable"), std::vector<std::string>{"Level-7.json"});
}

TEST_F(Resources, MissingAndMalformedRecordsNameThePathAndTheReason) {
    std::string missing = ErrorOf([] { Res::Load("LevelScriptable/Level-9"); });
    EXPECT_NE(missing.find("LevelScriptable/Level-9"), std::string::npos) << missing;
    EXPECT_NE(missing.find("no such record"), std::string::npos) << missing;

    WriteRaw("LevelScriptable/Level-2.json", "{\"HorizontalTileCount\": 3,");
    std::string malformed = ErrorOf([] { Res::Load("LevelScriptable/Level-2"); });
    EXPECT_NE(malformed.find("LevelScriptable/Level-2"), std::string::npos) << malformed;
    EXPECT_NE(malformed.find("malformed JSON"), std::string::npos) << malformed;
    EXPECT_NE(malformed.find("parse error"), std::string::npos) << malformed;

    // The field where the reading stopped, for a number out of range as for broken text.
    const std::pair<std::string, std::string> faults[] = {
        {R"({"Levels": [{"Price": 5}, {"Price": 1e400}]})", ": Levels[1].Price: number overflow"},
        {R"({"Levels": [{"Price": -1e999}]})", ": Levels[0].Price: number overflow"},
        {R"({"a": {"b": [[1], 2, )", ": a.b[2]: parse error"},
        {"[" + std::string(5000, '"'), ": [1]: parse error"},
    };
    // The third text breaks off after a comma: [1] is element 0 and 2 is element 1, so the fault
    // lies at a.b[2]. In the last, two quotes make an empty string as element 0 and the third
    // quote is the fault, at [1].
    for (const auto& [text, fault] : faults) {
        WriteRaw("LevelScriptable/Level-3.json", text);
        const std::string error = ErrorOf([] { Res::Load("LevelScriptable/Level-3"); });
        EXPECT_NE(error.find("Level-3.json): malformed JSON" + fault), std::string::npos) << error;
        // The last text is 5001 characters long, so a message that quoted it whole would fail
        // here.
        EXPECT_LT(error.size(), 400u) << error;
    }
}

TEST_F(Resources, PathsThatCouldLeaveTheFolderAreRefused) {
    for (std::string bad : {"", "../outside", "LevelScriptable/../../x", "/etc/passwd", "a//b",
                            "a/./b", "a\\b", "LevelScriptable/"}) {
        EXPECT_FALSE(Res::IsValidPath(bad)) << bad;
        EXPECT_NE(ErrorOf([&] { Res::Load(bad); }).find("not a valid resource path"),
                  std::string::npos)
            << bad;
        EXPECT_THROW(Res::Store(bad, nlohmann::json::object()), ResourceError) << bad;
    }
    // "../outside" would have landed here, beside the test's folder.
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "outside.json"));
    EXPECT_TRUE(Res::IsValidPath("LevelScriptable/Level-7"));
    EXPECT_TRUE(Res::IsValidPath("Level..7")); // dots inside a name are harmless
}

TEST_F(Resources, AFailedStoreKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    // A folder where the record's file should be makes the final rename fail.
    fs::create_directories(folder_ / "LevelScriptable" / "Level-1.json");
    // The file inside shows afterwards that the folder was not cleared away to make room for the
    // record.
    WriteRaw("LevelScriptable/Level-1.json/keep", "kept");
    std::string error = ErrorOf([] { Res::Store("LevelScriptable/Level-1", {{"a", 1}}); });
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(FolderEntries("LevelScriptable"), std::vector<std::string>{"Level-1.json"});
    EXPECT_TRUE(fs::exists(folder_ / "LevelScriptable" / "Level-1.json" / "keep"));
}

// A record Load would refuse is not written, and the one before stays.
TEST_F(Resources, StoreRefusesWhatLoadWouldNotRead) {
    Res::Store("LevelScriptable/Level-1", {{"a", 1}});
    // The value alone has kMaxRecordBytes characters; the key, quotes and braces take the record
    // past that.
    const nlohmann::json tooLarge = {{"a", std::string(Res::kMaxRecordBytes, 'x')}};
    // The bytes ff and fe never occur in UTF-8, so this string has no valid JSON text.
    const nlohmann::json notText = {{"a", "\xff\xfe"}};
    for (const auto* record : {&tooLarge, &notText}) {
        const std::string error = ErrorOf([&] { Res::Store("LevelScriptable/Level-1", *record); });
        EXPECT_NE(error.find("not written"), std::string::npos) << error.substr(0, 200);
        EXPECT_EQ(Res::Load("LevelScriptable/Level-1"), (nlohmann::json{{"a", 1}}));
        EXPECT_EQ(FolderEntries("LevelScriptable"), std::vector<std::string>{"Level-1.json"});
    }
}

TEST_F(Resources, ListGivesTheRecordsOfAFolderSortedAndSkipsOtherFiles) {
    Res::Store("LevelScriptable/Level-2", {});
    Res::Store("LevelScriptable/Level-1", {});
    // None of these three is a .json file directly in the folder: two end otherwise and one lies a
    // level deeper.
    WriteRaw("LevelScriptable/.Level-3.json.tmp-1", "{}");
    WriteRaw("LevelScriptable/notes.txt", "x");
    WriteRaw("LevelScriptable/Nested/Level-4.json", "{}");
    // List takes the trailing slash that IsValidPath refuses, and gives back paths without .json,
    // ready for Load.
    EXPECT_EQ(Res::List("LevelScriptable/"),
              (std::vector<std::string>{"LevelScriptable/Level-1", "LevelScriptable/Level-2"}));
    EXPECT_TRUE(Res::List("Nothing").empty());
    // A folder outside gives an empty list here, not an error as in Load.
    EXPECT_TRUE(Res::List("../").empty());
}
