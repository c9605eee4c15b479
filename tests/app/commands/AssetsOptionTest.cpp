// The root option --assets (and CASHIER_ASSETS): the program plays another
// content tree as it is, and stops with one clear message at a bad one.
#include "support/CommandOutput.h"
#include "support/TempDataDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the tree's assets that a test may edit.
struct AssetsCopy {
    TempDataDir dir;
    fs::path root = dir.Path() / "assets";
    AssetsCopy() { fs::copy(CASHIER_ASSETS_DIR, root, fs::copy_options::recursive); }
    fs::path Content(const std::string& name) const {
        return root / "Resources" / "Content" / (name + ".json");
    }
    nlohmann::json Read(const std::string& name) const {
        std::ifstream in(Content(name));
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Content(name)) << text;
    }
};

struct ProgramRun {
    int status = 0;
    std::string out, errors;
};

// One level of autoplay with `prefix` before the program (an environment
// variable) and `arguments` after it; standard error is kept in a file.
ProgramRun Autoplay(const std::string& prefix, const std::string& arguments) {
    TempDataDir data;
    const fs::path errors = data.Path() / "errors.txt";
    ProgramRun run;
    run.out =
        CommandOutput(prefix + " " + CASHIER_PROGRAM + " autoplay --levels 1 --json --data-dir '" +
                          data.Path().string() + "' " + arguments + " 2>'" + errors.string() + "'",
                      run.status);
    std::ifstream in(errors);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

int FirstPrice(const ProgramRun& run) {
    return nlohmann::json::parse(run.out.substr(0, run.out.find('\n')))["price"].get<int>();
}

} // namespace

TEST(AssetsOption, PlaysAnEditedCopyOfTheContentByOptionAndByEnvironment) {
    AssetsCopy copy;
    nlohmann::json game = copy.Read("Game");
    game["Levels"][0]["Products"][0]["Price"] = 12; // the cheapest, which autoplay taps
    copy.Write("Game", game.dump());

    const ProgramRun byOption = Autoplay("", "--assets '" + copy.root.string() + "'");
    ASSERT_EQ(byOption.status, 0) << byOption.errors;
    EXPECT_EQ(FirstPrice(byOption), 12);

    const ProgramRun byEnvironment = Autoplay("CASHIER_ASSETS='" + copy.root.string() + "'", "");
    ASSERT_EQ(byEnvironment.status, 0) << byEnvironment.errors;
    EXPECT_EQ(FirstPrice(byEnvironment), 12);

    // Without either, the tree's own content.
    const ProgramRun shipped = Autoplay("", "");
    ASSERT_EQ(shipped.status, 0) << shipped.errors;
    EXPECT_EQ(FirstPrice(shipped), 30);
}

TEST(AssetsOption, AMissingOrBrokenTreeStopsTheStartWithOneMessage) {
    const struct {
        const char* named;
        void (*spoil)(const AssetsCopy&);
        const char* message;
    } cases[] = {
        {"no such folder", [](const AssetsCopy& c) { fs::remove_all(c.root); }, "does not exist"},
        {"no Resources in it", [](const AssetsCopy& c) { fs::remove_all(c.root / "Resources"); },
         "has no Resources folder"},
        {"a record cut short", [](const AssetsCopy& c) { c.Write("Game", "{\"Levels\": ["); },
         "Content/Game"},
        {"a field of the wrong type",
         [](const AssetsCopy& c) {
             nlohmann::json gameplay = c.Read("Gameplay");
             gameplay["MoneyValues"] = "many";
             c.Write("Gameplay", gameplay.dump());
         },
         "MoneyValues"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        AssetsCopy copy;
        c.spoil(copy);
        const ProgramRun run = Autoplay("", "--assets '" + copy.root.string() + "'");
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // The start-up scene's log lines may come first; one error, then nothing.
        const size_t error = run.errors.find("error: ");
        ASSERT_NE(error, std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find('\n', error), run.errors.size() - 1) << run.errors;
    }
}
