/*
 * Collects write failures in one mutex-guarded state, where a report is counted each time but
 * stored and logged only if its line is new and the list has room.
 */
#include "engine/platform/WriteFailures.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kMaxLines = 100;

struct State {
    std::mutex mutex;
    int count = 0;
    std::vector<std::string> lines;
};

State& Current() {
    // Local to the function, so it is built on first use, even by a report made during static
    // initialisation.
    static State state;
    return state;
}

} // namespace

void WriteFailures::Report(std::string_view prefix, std::string_view reason) {
    std::string line = std::string(prefix) + std::string(reason);
    State& s = Current();
    {
        std::lock_guard lock(s.mutex);
        ++s.count;
        // Returning here also skips the log: three identical reports give a count of 3 and one
        // line.
        if (std::find(s.lines.begin(), s.lines.end(), line) != s.lines.end()) return;
        if (s.lines.size() >= kMaxLines) return; // past this many kinds, only counted
        s.lines.push_back(line);
    }
    Log::Error(line); // outside the lock: a log sink may write files too
}

int WriteFailures::Count() {
    std::lock_guard lock(Current().mutex);
    return Current().count;
}

std::vector<std::string> WriteFailures::Lines() {
    std::lock_guard lock(Current().mutex);
    return Current().lines;
}

// Forgets the known lines too, so a failure that comes back afterwards is logged again.
void WriteFailures::Clear() {
    std::lock_guard lock(Current().mutex);
    Current().count = 0;
    Current().lines.clear();
}

} // namespace engine
