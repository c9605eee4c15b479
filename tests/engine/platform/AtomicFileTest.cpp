// The hook after a file is replaced, which the browser back end uses to copy
// the data directory to the browser's storage: it must see every replacement,
// and only replacements that happened.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileReplacedHook : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            fs::temp_directory_path() /
            ("cashier-atomic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        engine::SetFileReplacedHook([this](const fs::path& path) { seen_.push_back(path); });
    }
    void TearDown() override {
        engine::SetFileReplacedHook(nullptr);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::vector<fs::path> seen_;
};

const std::vector<uint8_t> kBytes{1, 2, 3};

TEST_F(FileReplacedHook, SeesEachReplacementAfterTheNewContentsAreInPlace) {
    const fs::path file = dir_ / "GameData.qrln";
    engine::SetFileReplacedHook([&](const fs::path& path) {
        EXPECT_EQ(engine::ReadWholeFile(path), kBytes); // already renamed over the old file
        seen_.push_back(path);
    });
    engine::WriteFileAtomically(file, kBytes);
    engine::WriteFileAtomically(file, kBytes);
    EXPECT_EQ(seen_, (std::vector<fs::path>{file, file}));
}

TEST_F(FileReplacedHook, IsNotCalledWhenTheWriteFails) {
    EXPECT_THROW(engine::WriteFileAtomically(dir_ / "missing" / "GameData.qrln", kBytes),
                 std::system_error);
    EXPECT_TRUE(seen_.empty());
}

} // namespace
