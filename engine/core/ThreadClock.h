#pragma once
// The time the calling thread has spent working, as a std::chrono clock. On a
// machine shared with other work the wall clock also counts the waits for a
// core; this one counts only the thread's own work, so timings of the game's
// frames hold there. Where threads have no clock of their own (the browser)
// it is the steady clock.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return time_point(duration(std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec));
#else
        return time_point(std::chrono::duration_cast<duration>(
            std::chrono::steady_clock::now().time_since_epoch()));
#endif
    }
};

// Milliseconds of a clock's duration.
template <class Duration> double Milliseconds(Duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace engine
