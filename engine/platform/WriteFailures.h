#pragma once
// Files the game could not write. The game goes on without them (the data
// stays in memory and the next write tries again), so a failure must be
// visible instead: each kind of failure is logged once as an error, and a
// run that must report it (autoplay) asks at the end.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WriteFailures {
public:
    // Logs `prefix` + `reason` unless that very line was logged before; counts it.
    static void Report(std::string_view prefix, std::string_view reason);
    // Failures reported since the start (or the last Clear).
    static int Count();
    // The distinct lines logged, in the order first seen.
    static std::vector<std::string> Lines();
    static void Clear();
};

} // namespace engine
