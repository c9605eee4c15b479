// Content files that are malformed, miss a field or hold a value out of range:
// one clear error naming the file and the field, never a crash, and the game
// starts with the levels that are good, or not at all when nothing is.
#include "cashier/content/CameraContent.h"
#include "cashier/content/GameContent.h"
#include "cashier/content/GameplayContent.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentReading.h"
#include "engine/platform/Resources.h"
#include "template/levels/LevelData.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A copy of the shipped content in a folder of its own for every case (the
// playable level list is kept per folder).
class ContentFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept both as the source of the copies and as the folder to go back to.
        previous_ = engine::Resources::Folder();
        // The process id and the test's name keep cases running side by side in separate processes
        // out of each other's folders.
        root_ = fs::temp_directory_path() /
                ("cashier-content-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(root_);
    }
    void TearDown() override {
        // Goes back before deleting, so that Resources does not point at a folder that is gone.
        engine::Resources::SetFolder(previous_);
        fs::remove_all(root_);
    }

    // A fresh copy of the content; returns the folder in use.
    fs::path FreshCopy() {
        // The counter gives each call a new folder, 1, 2 and so on, so a table row neither sees
        // the previous row's edit nor gets its remembered level list.
        const fs::path folder = root_ / std::to_string(++copies_);
        fs::create_directories(folder / "Content");
        for (const char* name : {"Game", "Gameplay", "Cameras"})
            fs::copy_file(previous_ / "Content" / (std::string(name) + ".json"),
                          folder / "Content" / (std::string(name) + ".json"));
        // Without the recursive option this copies the files directly in Models and leaves out
        // subfolders; a model placed deeper would be missing from the copy.
        fs::copy(previous_ / "Models", folder / "Models"); // the products' model files
        engine::Resources::SetFolder(folder);
        return folder;
    }
    static json Read(const fs::path& file) { return json::parse(std::ifstream(file)); }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader opens it.
    static void Write(const fs::path& file, const json& j) { std::ofstream(file) << j.dump(); }
    // Takes a JSON pointer with zero-based list positions. A discarded value removes the field,
    // any other value sets it and adds the field if it is not there. Removal erases by key from
    // the parent, "Name" from "/Levels/1" for instance, so it works for fields of objects and not
    // for list entries.
    static void Edit(const fs::path& file, const std::string& pointer, const json& value) {
        json j = Read(file);
        if (value.is_discarded())
            j[json::json_pointer(pointer).parent_pointer()].erase(
                json::json_pointer(pointer).back());
        else
            j[json::json_pointer(pointer)] = value;
        Write(file, j);
    }
    // Loads everything the game scene is built from.
    static size_t LoadAll() {
        // Loads in a fixed order, and the first fault outside the levels throws and ends the load.
        // When nothing throws, a level left out must be missing from the products as well, or the
        // two lists would no longer match by position. Returns the number of playable levels.
        const auto game = scenes::GameContent::Load();
        const auto gameplay = scenes::GameplayContent::Load();
        scenes::CameraContent::Load();
        EXPECT_EQ(gameplay.levelProducts.size(), game.levels.size());
        return game.levels.size();
    }

    fs::path previous_;
    fs::path root_;
    int copies_ = 0;
};

// Parsed JSON text holds no discarded value, so this marker cannot be confused with a real one,
// not even null.
const json kRemove = json::value_t::discarded;

} // namespace

TEST_F(ContentFaultsTest, ABadLevelIsLeftOutWithOneLineAndTheOthersPlay) {
    // The pointers count levels from 0 while the messages count from 1, so "/Levels/1" is reported
    // as level 2. The two prices are valid JSON numbers but not usable whole numbers: one is far
    // out of range, the other has a fraction.
    const struct {
        const char* pointer;
        json value;
        const char* field;
    } cases[] = {
        {"/Levels/1/Environment", "Env9", "Environment"},
        {"/Levels/1/Name", kRemove, "Name: missing"},
        {"/Levels/1/Products/0/Price", 1e300, "Price: expected a whole number"},
        {"/Levels/1/Products/0/Price", 2.5, "Price: expected a whole number"},
        {"/Levels/1/Products/0/Color", json::array({1, "red", 0}), "Color[1]: expected a number"},
        {"/Levels/1/Products", json::object(), "Products: expected a list"},
        {"/Levels/1/Products", json::array(), "Products is empty"},
        {"/Levels/1", 7, "expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        const fs::path folder = FreshCopy();
        // Counted in the raw file before the edit, so the expectation follows the shipped content
        // when levels are added.
        const size_t shipped = Read(folder / "Content/Game.json")["Levels"].size();
        Edit(folder / "Content/Game.json", c.pointer, c.value);
        engine::LogCapture log;
        EXPECT_EQ(LoadAll(), shipped - 1);
        // Both the game and the gameplay loader depend on the level list, yet the fault is
        // reported once. The assertion also guards the access to the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find((folder / "Content/Game.json").string() + ": level 2 is left out"),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(c.field), std::string::npos) << line;
    }
}

// A product's model file is content like the fields: a level whose model cannot
// be read is left out with one line naming the product, the file and the fault.
TEST_F(ContentFaultsTest, ALevelWhoseModelFileFailsIsLeftOutAndTheOthersPlay) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* fault;
    } cases[] = {
        {"missing", [](const fs::path&) {}, "cannot be found"},
        {"not glTF", [](const fs::path& f) { std::ofstream(f) << "<html>"; }, "is not JSON"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "is not a regular file"},
        {"lines only",
         [](const fs::path& f) {
             std::ofstream(f)
                 << json{{"asset", {{"version", "2.0"}}},
                         {"nodes", {{{"mesh", 0}}}},
                         {"meshes",
                          {{{"primitives", {{{"attributes", {{"POSITION", 0}}}, {"mode", 1}}}}}}},
                         {"accessors", {{{"count", 2}, {"componentType", 5126}, {"type", "VEC3"}}}}}
                        .dump();
         },
         "mesh 0 primitive 0 draws lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshCopy();
        fs::create_directories(folder / "Models");
        c.make(folder / "Models" / "Lamp.gltf");
        const size_t shipped = Read(folder / "Content/Game.json")["Levels"].size();
        Edit(folder / "Content/Game.json", "/Levels/2/Products/1/Name", "Lamp");
        Edit(folder / "Content/Game.json", "/Levels/2/Products/1/Model",
             {{"File", "Models/Lamp.gltf"}});
        engine::LogCapture log;
        EXPECT_EQ(LoadAll(), shipped - 1);
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find("level 3 is left out: 'Lamp': " +
                            (folder / "Models" / "Lamp.gltf").string() + ": " + c.fault),
                  std::string::npos)
            << line;
    }
}

TEST_F(ContentFaultsTest, TheRepeatPointStaysOnTheLevelItNamed) {
    const fs::path folder = FreshCopy();
    json game = Read(folder / "Content/Game.json");
    // A zero-based position in the shipped list, used as such to look up the name below.
    const int repeat = game["RepeatStartingLevel"];
    // The first level is the one broken, so the repeat point has to be a later one.
    ASSERT_GT(repeat, 0);
    const std::string named = game["Levels"][repeat]["Name"];
    // Leaving out level 0 moves the others forward by one, so a repeat point of 3 would have to
    // become 2. Comparing names instead of positions shows whether it was moved along.
    Edit(folder / "Content/Game.json", "/Levels/0/Environment", "nowhere");
    engine::LogCapture log;
    const auto content = scenes::GameContent::Load();
    EXPECT_EQ(content.levels[content.repeatStartingLevel].name, named);
}

// A repeat point outside the listed levels is a fault of the file, whether or
// not a level is left out (it was once clamped when one was).
TEST_F(ContentFaultsTest, ARepeatPointOutsideTheListIsRefusedAlsoWhenALevelIsLeftOut) {
    for (const bool levelLeftOut : {false, true}) {
        SCOPED_TRACE(levelLeftOut);
        const fs::path folder = FreshCopy();
        const int count = static_cast<int>(Read(folder / "Content/Game.json")["Levels"].size());
        Edit(folder / "Content/Game.json", "/RepeatStartingLevel", count);
        if (levelLeftOut) Edit(folder / "Content/Game.json", "/Levels/0/Environment", "nowhere");
        engine::LogCapture log;
        try {
            scenes::GameContent::Load();
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("RepeatStartingLevel: must lie in 0.." +
                                                 std::to_string(count - 1)),
                      std::string::npos)
                << e.what();
        }
    }
}

// Faults outside the level list leave nothing to start with: one error, thrown
// where the game would start, naming the file and the field.
TEST_F(ContentFaultsTest, AFaultOutsideTheLevelsRefusesToStartNamingFileAndField) {
    const struct {
        const char* file;
        const char* pointer;
        json value;
        const char* field;
    } cases[] = {
        {"Game", "/StartLevelNumber", -3, "StartLevelNumber: must lie in 1.."},
        {"Game", "/StartLevelNumber", 4294967296.0, "StartLevelNumber: expected a whole number"},
        {"Game", "/BuildType", 7, "BuildType: expected a text"},
        {"Game", "/Levels", "many", "Levels: expected a list"},
        {"Game", "/RepeatStartingLevel", "two", "RepeatStartingLevel: expected a whole number"},
        {"Game", "/RepeatStartingLevel", 400, "RepeatStartingLevel: must lie in 0.."},
        {"Gameplay", "/Pool/SmallCoins", 1000000000, "Pool SmallCoins: must lie in 0..10000"},
        {"Gameplay", "/Pool", kRemove, "Pool: missing"},
        {"Gameplay", "/AmountMaxIndex", 2147483647, "MoneyValues needs an entry"},
        // The shipped ladder has 25 values for the amount levels 0..24.
        {"Gameplay", "/AmountMaxIndex", 25, "MoneyValues needs an entry for every amount level"},
        {"Gameplay", "/MoneyValues/0", 0, "MoneyValues must be positive"},
        {"Gameplay", "/PointsMaxIndex", 0, "PointsMaxIndex: must lie in 1..1000"},
        {"Gameplay", "/MoneyCounts/5", 100000000, "MoneyCounts must lie in 0..1000"},
        {"Gameplay", "/SpawnRadius", 1e300, "SpawnRadius: number out of range"},
        {"Gameplay", "/Camera/FieldOfView", 0, "FieldOfView: must lie in 1"},
        {"Gameplay", "/Environments", json::object(), "Environments: expected a list"},
        {"Gameplay", "/Environments/1/Light/ShadowStrength", 1.5,
         "environment 2 Light ShadowStrength: must lie in 0.0..1.0, not 1.5"},
        {"Cameras", "/FreeCamera/FieldOfView", 500, "FieldOfView: must lie in 1"},
        {"Cameras", "/FreeCamera/Speed", "fast", "FreeCamera Speed: expected a number"},
        {"Cameras", "/FreeCamera/Angles", json::array({1, 2, true}), "Angles[2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer);
        const fs::path folder = FreshCopy();
        const fs::path file = folder / "Content" / (std::string(c.file) + ".json");
        Edit(file, c.pointer, c.value);
        try {
            LoadAll();
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(file.string() + ": ", 0), 0u) << text;
            EXPECT_NE(text.find(c.field), std::string::npos) << text;
        }
    }
}

// What is in the files' place, rather than what they say.
TEST_F(ContentFaultsTest, FilesThatAreNoRecordRefuseToStartNamingTheFile) {
    // The FIFO would block a plain open and /dev/zero has no end, so a loader that simply reads
    // the whole file would hang on either. The 100000 open brackets would exhaust the stack of a
    // parser that recurses for each level.
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> cases = {
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{\"Levels\": [1, "; }},
        {"empty", [](const fs::path& f) { std::ofstream(f) << ""; }},
        {"no object", [](const fs::path& f) { std::ofstream(f) << "[]"; }},
        {"missing", [](const fs::path& f) { fs::remove(f); }},
        {"fifo",
         [](const fs::path& f) {
             // The copied file has to go first, because neither mkfifo nor create_symlink replaces
             // an existing path. The rows that write text simply truncate it.
             fs::remove(f);
             // A fatal assertion returns from the lambda alone; the loop below would go on to
             // load.
             ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0);
         }},
        {"link to /dev/zero",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
         }},
        {"20 MiB", [](const fs::path& f) { std::ofstream(f) << std::string(20u << 20, ' '); }},
        {"deep nesting", [](const fs::path& f) { std::ofstream(f) << std::string(100000, '['); }},
    };
    for (const char* name : {"Game", "Gameplay", "Cameras"}) {
        for (const auto& [kind, make] : cases) {
            SCOPED_TRACE(std::string(name) + ": " + kind);
            // A new copy for every pair of file and fault keeps the other two files intact, so the
            // path in the message must be that of the damaged one.
            const fs::path file = FreshCopy() / "Content" / (std::string(name) + ".json");
            make(file);
            try {
                LoadAll();
                ADD_FAILURE() << "accepted";
            } catch (const engine::ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            }
        }
    }
}

TEST_F(ContentFaultsTest, NoPlayableLevelRefusesToStart) {
    const fs::path folder = FreshCopy();
    json game = Read(folder / "Content/Game.json");
    // Half of them for a field, half for a model file that is not there.
    for (size_t i = 0; i < game["Levels"].size(); ++i)
        if (i % 2)
            game["Levels"][i]["Products"][0]["Model"] = {{"File", "Models/None.glb"}};
        else
            game["Levels"][i]["Environment"] = "none";
    // Written once after the loop, so the single load below meets every level broken.
    Write(folder / "Content/Game.json", game);
    engine::LogCapture log;
    try {
        scenes::GameContent::Load();
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("no level can be played"), std::string::npos);
    }
    // The refusal does not cut the reporting short: levels are logged one by one before the error
    // is thrown, whichever of the two faults they have.
    EXPECT_EQ(log.Lines().size(), game["Levels"].size()); // one line per level
}

TEST_F(ContentFaultsTest, AStoredLevelRecordOutOfShapeNamesItsFileAndField) {
    // 100000 × 100000 is 10,000,000,000 tiles, more than 32 bits hold although each side fits.
    // 18446744073709551615 is the largest unsigned 64-bit number and would read as -1 if taken as
    // signed.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"HorizontalTileCount": -1, "VerticalTileCount": 1, "LevelCodeNames": ""})",
         "\"HorizontalTileCount\" is out of range"},
        {R"({"HorizontalTileCount": 100000, "VerticalTileCount": 100000, "LevelCodeNames": ""})",
         "\"HorizontalTileCount\" is out of range"},
        {R"({"HorizontalTileCount": 18446744073709551615, "VerticalTileCount": 1,
             "LevelCodeNames": ""})",
         "\"HorizontalTileCount\" is out of range"},
        {R"({"HorizontalTileCount": 2.5, "VerticalTileCount": 1, "LevelCodeNames": ""})",
         "\"HorizontalTileCount\" is not an integer"},
        {R"({"HorizontalTileCount": 1, "LevelCodeNames": "0,0,0"})",
         "missing \"VerticalTileCount\""},
        {R"({"HorizontalTileCount": 1, "VerticalTileCount": 1, "LevelCodeNames": 5})",
         "\"LevelCodeNames\" is not a text"},
        {R"([1, 1, "0,0,0"])", "not a JSON object"},
        {R"({"HorizontalTileCount": 1,)", "malformed JSON"},
    };
    // One copy serves all rows here. Each row overwrites the same Level-9.json, so the differing
    // messages depend on Load reading the file anew.
    const fs::path folder = FreshCopy();
    fs::create_directories(folder / "LevelScriptable");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const fs::path file = folder / "LevelScriptable" / "Level-9.json";
        std::ofstream(file) << c.text;
        try {
            // ResourcePath has to lead to the file written above, otherwise the error would name
            // another path.
            LevelData::Load(LevelData::ResourcePath("9"));
            ADD_FAILURE() << "accepted";
        } catch (const engine::ResourceError& e) {
            // Stored levels report their faults as engine::ResourceError, while the content files'
            // faults above are caught as engine::ContentError.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

namespace {

// Every byte a terminal could act on, and a tenth of a megabyte to echo.
const std::string kHostileText = "\x1b]0;owned\x07\x1b[2J\xc2\x9b" + std::string(100000, 'A');

// Text nested `depth` levels: arrays, or objects of one member.
std::string Nested(size_t depth, bool objects) {
    std::string text;
    for (size_t i = 0; i < depth; ++i)
        text += objects ? "{\"a\":" : "[";
    text += "1";
    for (size_t i = 0; i < depth; ++i)
        text += objects ? "}" : "]";
    return text;
}

// What a terminal may be shown of outside text: a short line of printable bytes.
void ExpectShownSafely(const std::string& text) {
    EXPECT_LT(text.size(), 1000u) << text.substr(0, 200);
    for (char c : text)
        ASSERT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            << int(static_cast<unsigned char>(c)) << " in " << text.substr(0, 200);
}

} // namespace

// Content made to hurt: nesting that every copy, comparison or print of it
// would walk once per level, a member named twice, texts that would drive the
// terminal or fill it. Each gives one short printable message and the game
// starts with its good levels, or not at all when the fault is outside them.
TEST_F(ContentFaultsTest, HostileContentGivesShortPrintableMessagesAndNeverCrashes) {
    const struct {
        const char* file;
        const char* pointer;
        std::string raw; // the value's text, as it stands in the file
        const char* fault;
        bool levelLeftOut; // else the game does not start
    } cases[] = {
        {"Game", "/Levels/1/Products/0/Price", Nested(100000, false), "nested more than 64", false},
        {"Game", "/Levels/1/Unknown", Nested(100000, true), "nested more than 64", false},
        {"Gameplay", "/Pool", Nested(65, false), "nested more than 64", false},
        {"Cameras", "/Unknown", Nested(100000, false), "nested more than 64", false},
        {"Game", "/Levels/1/Products/0/Price", Nested(40, false), "Price: expected a whole", true},
        {"Game", "/Levels/1/Products/0/Name", Nested(40, true), "Name: expected a text", true},
        {"Game", "/BuildType", json(kHostileText).dump(), "BuildType must be", false},
        {"Game", "/Levels/0/Environment", json(kHostileText).dump(), "no environment", true},
        {"Game", "/Levels/0/Products/0/Model", json{{"Recipe", kHostileText}}.dump(),
         "unknown model Recipe", true},
        {"Gameplay", "/Environments/0/Type", json(kHostileText).dump(), "Type must be", false},
        {"Gameplay", "/Environments/0/Layout", json(kHostileText).dump(), "Layout must be", false},
        {"Cameras", "/CameraType", json(kHostileText).dump(), "CameraType must be", false},
        {"Cameras", "/TargetCamera/States/1", json(kHostileText).dump(), "unknown behaviour",
         false},
        {"Gameplay", "/Pool/SmallCoins", json(kHostileText).dump(), "expected a whole", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + c.pointer + " " + c.fault);
        const fs::path folder = FreshCopy();
        const fs::path file = folder / "Content" / (std::string(c.file) + ".json");
        Edit(file, c.pointer, "@@value@@");
        std::string text = json(Read(file)).dump();
        text.replace(text.find("\"@@value@@\""), 11, c.raw);
        std::ofstream(file, std::ios::trunc) << text;

        engine::LogCapture log;
        std::string message;
        try {
            LoadAll();
            ASSERT_TRUE(c.levelLeftOut) << "loaded";
            ASSERT_EQ(log.Lines().size(), 1u);
            message = log.Lines()[0].text;
        } catch (const engine::ContentError& e) {
            EXPECT_FALSE(c.levelLeftOut) << e.what();
            message = e.what();
        }
        EXPECT_NE(message.find(c.fault), std::string::npos) << message.substr(0, 300);
        ExpectShownSafely(message);
        for (const auto& line : log.Lines())
            ExpectShownSafely(line.text);
    }
}

// A member named twice is a mistake the file's author would want to hear of:
// the reader would otherwise keep the last without a word.
TEST_F(ContentFaultsTest, AMemberNamedTwiceIsRefusedNamingIt) {
    const fs::path folder = FreshCopy();
    const fs::path file = folder / "Content/Game.json";
    std::string text = Read(file).dump();
    text.replace(text.find("\"StartLevelNumber\":"), 19,
                 "\"StartLevelNumber\": 7, \"StartLevelNumber\":");
    std::ofstream(file, std::ios::trunc) << text;
    try {
        LoadAll();
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("member 'StartLevelNumber' is named twice"),
                  std::string::npos)
            << e.what();
    }
}

// A record that is no file says what it is; a link may point within the
// resources folder (as a model file's may), never out of it.
TEST_F(ContentFaultsTest, ARecordThatIsNoFileOrLinksOutOfTheTreeSaysSo) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* fault;
    } cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "is a FIFO, not a regular file"},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); },
         "is a directory, not a regular file"},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "a link out of the resources folder"},
        {"a link out of the tree",
         [this](const fs::path& f) { fs::create_symlink(previous_ / "Content/Game.json", f); },
         "a link out of the resources folder"},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink("nowhere.json", f); },
         "a link to nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshCopy();
        const fs::path file = folder / "Content/Game.json";
        fs::remove(file);
        c.make(file);
        try {
            LoadAll();
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("no such record"), std::string::npos) << e.what();
        }
    }
    // Within the tree, a link is followed.
    const fs::path folder = FreshCopy();
    fs::rename(folder / "Content/Game.json", folder / "Content/Real.json");
    fs::create_symlink("Real.json", folder / "Content/Game.json");
    EXPECT_GT(LoadAll(), 0u);
}
