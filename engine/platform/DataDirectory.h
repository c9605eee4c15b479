#pragma once
// The per-user directory where the application keeps its files (save file,
// preferences, logs). It can be overridden, for example by a command-line
// option or by tests.
#include <filesystem>
#include <string>

namespace engine {

class DataDirectory {
public:
    // The directory in use; created if missing.
    static std::filesystem::path Get();
    // Use `dir` from now on; an empty path returns to the per-user default.
    static void SetOverride(const std::filesystem::path& dir);
    // Names that place the per-user default (organisation and application).
    static void SetApplication(const std::string& organisation, const std::string& application);
    // The per-user default, from the platform (SDL's preference path), else
    // $XDG_DATA_HOME/organisation/application or ~/.local/share/...
    static std::filesystem::path PerUserDefault();

    // Holds the directory in use for this process, for as long as it runs, so
    // that two instances never play on one directory: each would write its
    // own record over the other's and count its analytics from 1 again. True
    // when held (again, for this process), or when the lock cannot even be
    // made there (then `error` says so: its writes will fail too, and play
    // goes on); false, with `error` naming the directory and the other
    // process, when another instance holds it.
    static bool Claim(std::string& error);
    static constexpr const char* kLockFileName = ".lock";
};

} // namespace engine
