#pragma once
// A resources folder of the test's own, with a Models folder in it, made the
// resources folder for the test's length and removed afterwards.
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

struct ModelsFolder : ::testing::Test {
    std::filesystem::path folder;
    std::filesystem::path previous = engine::Resources::Folder();
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "cashier-models-XXXXXX");
        folder = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(folder / "Models");
        engine::Resources::SetFolder(folder);
    }
    void TearDown() override {
        engine::Resources::SetFolder(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Writes a file under Models and gives its full path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const auto path = folder / "Models" / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};
