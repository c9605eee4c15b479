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
        folder_ = fs::temp_directory_path() /
                  ("cashier-resources-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "outside.json"));
    EXPECT_TRUE(Res::IsValidPath("LevelScriptable/Level-7"));
    EXPECT_TRUE(Res::IsValidPath("Level..7")); // dots inside a name are harmless
}

TEST_F(Resources, AFailedStoreKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    // A folder where the record's file should be makes the final rename fail.
    fs::create_directories(folder_ / "LevelScriptable" / "Level-1.json");
    WriteRaw("LevelScriptable/Level-1.json/keep", "kept");
    std::string error = ErrorOf([] { Res::Store("LevelScriptable/Level-1", {{"a", 1}}); });
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(FolderEntries("LevelScriptable"), std::vector<std::string>{"Level-1.json"});
    EXPECT_TRUE(fs::exists(folder_ / "LevelScriptable" / "Level-1.json" / "keep"));
}

TEST_F(Resources, ListGivesTheRecordsOfAFolderSortedAndSkipsOtherFiles) {
    Res::Store("LevelScriptable/Level-2", {});
    Res::Store("LevelScriptable/Level-1", {});
    WriteRaw("LevelScriptable/.Level-3.json.tmp-1", "{}");
    WriteRaw("LevelScriptable/notes.txt", "x");
    WriteRaw("LevelScriptable/Nested/Level-4.json", "{}");
    EXPECT_EQ(Res::List("LevelScriptable/"),
              (std::vector<std::string>{"LevelScriptable/Level-1", "LevelScriptable/Level-2"}));
    EXPECT_TRUE(Res::List("Nothing").empty());
    EXPECT_TRUE(Res::List("../").empty());
}
