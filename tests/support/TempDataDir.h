/*
 * Points the engine at a newly made temporary folder for as long as the object lives.
 */
#pragma once
// A fresh data directory for one test, removed afterwards.
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cashier-test-XXXXXX");
        // mkdtemp replaces the X characters in place, so it needs a writable string.
        path_ = ::mkdtemp(pattern.data());
        engine::DataDirectory::SetOverride(path_);
    }
    ~TempDataDir() {
        engine::DataDirectory::SetOverride({});
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
