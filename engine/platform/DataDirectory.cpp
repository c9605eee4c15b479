#include "engine/platform/DataDirectory.h"

#include <SDL.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

struct State {
    std::filesystem::path override;
    std::string organisation; // set by the application at start-up
    std::string application = "app";
    std::filesystem::path claimed; // the directory this process holds
    int claimFd = -1;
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

bool DataDirectory::Claim(std::string& error) {
    State& s = Current();
    const std::filesystem::path dir = Get();
    if (s.claimFd >= 0 && s.claimed == dir) return true;
    const std::filesystem::path lock = dir / kLockFileName;
    const int fd =
        ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        // A directory that cannot hold the lock cannot hold a save either: the
        // game plays on, its writes fail and say so, as they would anyway.
        error = "cannot open " + lock.string() + ": " + std::strerror(errno) +
                "; playing on without holding the data directory";
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        std::string holder = n > 0 ? std::string(pid, size_t(n)) : "";
        if (holder.find_first_not_of("0123456789") != std::string::npos)
            holder.clear(); // only a process number is repeated
        ::close(fd);
        error = "the data directory " + dir.string() +
                " is in use by another instance of the game" +
                (holder.empty() ? "" : " (process " + holder + ")") +
                "; close it, or give this one a directory of its own (--data-dir)";
        return false;
    }
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    if (s.claimFd >= 0) ::close(s.claimFd); // another directory's, held before
    s.claimFd = fd;
    s.claimed = dir;
    return true;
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
