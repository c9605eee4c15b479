/*
 * Chooses the directory for the application's files and creates it when asked for. One static
 * State holds the override and the two names; Get prefers the override and otherwise calls
 * PerUserDefault, which tries SDL and then the environment. Nothing is cached, so a changed
 * setting shows at the next Get, and the names must be set before the first Get for the default
 * path to contain them.
 */
#include "engine/platform/DataDirectory.h"

#include <SDL.h>
#include <cstdlib>

namespace engine {
namespace {

struct State {
    std::filesystem::path override;
    std::string organisation; // set by the application at start-up
    std::string application = "app";
};

State& Current() {
    static State state;
    return state;
}

} // namespace

std::filesystem::path DataDirectory::PerUserDefault() {
    const State& s = Current();
    // SDL_GetPrefPath needs no SDL_Init and no display.
    if (char* path = SDL_GetPrefPath(s.organisation.c_str(), s.application.c_str())) {
        std::filesystem::path dir(path);
        // SDL allocated the string, so it goes back through SDL_free, after the path has copied
        // it.
        SDL_free(path);
        return dir;
    }
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / s.organisation / s.application;
}

std::filesystem::path DataDirectory::Get() {
    const State& s = Current();
    std::filesystem::path dir = s.override.empty() ? PerUserDefault() : s.override;
    std::error_code ignored; // a failure shows up when the file itself is opened
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

void DataDirectory::SetOverride(const std::filesystem::path& dir) {
    Current().override = dir;
}

void DataDirectory::SetApplication(const std::string& organisation,
                                   const std::string& application) {
    Current().organisation = organisation;
    Current().application = application;
}

} // namespace engine
