/*
 * Before a test, the fixture points the engine's resources folder at an empty temporary one, loads
 * a one-scene engine and creates a sample tile; afterwards it undoes this. Fixtures built on it
 * must run its SetUp before their own, because their objects need the loaded scene. Shown
 * condenses the active flags of a tile into a short string, so that one comparison covers the
 * whole look.
 */
#pragma once
// A headless engine with an empty scene and a private resources folder, for
// the tile-grid tools.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "template/levels/TileTemplate.h"
#include "template/levels/Tiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace levelstest {

inline constexpr float kFrame = 1.0f / 60.0f;

class LevelsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder setting outlives the fixture, so the old value is kept for TearDown to put
        // back.
        previousFolder_ = engine::Resources::Folder();
        folder = std::filesystem::temp_directory_path() /
                 ("cashier-levels-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Resources::SetFolder(folder);
        engine::Log::SetStderrEnabled(false);
        eng = std::make_unique<::engine::Engine>();
        eng->RegisterScene({"Levels", 0, [](::engine::Scene&) {}});
        eng->LoadSceneNow(0);
        sample = TileTemplate::Create();
    }
    void TearDown() override {
        // The engine goes first, while its resources folder is still set and present.
        eng.reset();
        engine::Log::SetStderrEnabled(true);
        engine::Resources::SetFolder(previousFolder_);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<::engine::Engine> eng;
    ::engine::Handle<Tiles> sample;

private:
    std::filesystem::path previousFolder_;
};

// What a tile shows, by model: inside, outside, exit, cars group, each car, lock, obstacles.
inline std::string Shown(const Tiles& t) {
    auto on = [](const ::engine::Object& o) { return o.ActiveSelf() ? '1' : '0'; };
    // A tile with three cars that shows just its inside model gives "1000 000 00".
    std::string s;
    s += on(*t.InsideTileModel);
    s += on(*t.OutsideTileModel);
    s += on(*t.ExitTileModel);
    s += on(t.Cars->gameObject());
    s += ' ';
    for (auto* car : t.Cars->Children())
        s += on(car->gameObject());
    s += ' ';
    s += on(*t.Lock);
    s += on(t.Obstacles->gameObject());
    return s;
}

} // namespace levelstest
