// The browser build's stand-ins for what emscripten's C++ library lacks
// (engine/backend/web/compat/), checked against what libstdc++ gives on the
// desktop. Built with em++ and run by node from tests/web/compat.test.js.
#include "engine/backend/web/compat/prelude.h"

#include <coroutine>
#include <cstdio>

namespace {

// Raised by Check and turned into the exit code by main.
int failures = 0;

// Prints a failure and carries on, so one run reports every failing case.
void Check(bool ok, const char* what, const std::string& detail) {
    if (!ok) {
        std::printf("FAIL %s: %s\n", what, detail.c_str());
        ++failures;
    }
}

// The expected texts are the shortest that read back as the same float, in fixed or scientific
// form, whichever is shorter. So 1e-5f gives "1e-05" (5 characters against 7 for "0.00001"), while
// 0.001f ties at 5 and stays fixed.
void ToChars() {
    const struct {
        float value;
        const char* text;
    } cases[] = {{1.1f, "1.1"},
                 {0.1f, "0.1"},
                 {100.0f, "100"},
                 {1e20f, "1e+20"},
                 {-0.0f, "-0"},
                 {0.001f, "0.001"},
                 {1e-5f, "1e-05"},
                 {16777216.0f, "16777216"},
                 {123456.7f, "123456.7"},
                 {3.4028235e38f, "3.4028235e+38"},
                 {1.1754944e-38f, "1.1754944e-38"},
                 {0.3f, "0.3"},
                 {2.5e-3f, "0.0025"}};
    for (const auto& c : cases) {
        char text[64];
        const auto result = std::to_chars(text, text + sizeof text, c.value);
        // to_chars writes no terminating zero, so the text ends at result.ptr.
        const std::string got(text, result.ptr);
        Check(result.ec == std::errc() && got == c.text, "to_chars", got + " for " + c.text);
    }
    // "1.25" needs four characters and only two are offered.
    char small[2];
    Check(std::to_chars(small, small + 2, 1.25f).ec == std::errc::value_too_large,
          "to_chars into too small a buffer", "no error");
}

// Parsing stops at the first character that does not fit, so "1.5x" succeeds with 3 used. A
// leading plus or space is refused with nothing used. "1e50" is a well-formed number too large for
// a float: all 4 characters are used, but the error is out of range.
void FromChars() {
    const struct {
        const char* text;
        std::errc error;
        float value;
        size_t used;
    } cases[] = {{"1.5", std::errc(), 1.5f, 3},
                 {"-2.25", std::errc(), -2.25f, 5},
                 {"1.5x", std::errc(), 1.5f, 3},
                 {"3e2", std::errc(), 300.0f, 3},
                 {"+1", std::errc::invalid_argument, 0, 0},
                 {" 1", std::errc::invalid_argument, 0, 0},
                 {"", std::errc::invalid_argument, 0, 0},
                 {"abc", std::errc::invalid_argument, 0, 0},
                 {"1e50", std::errc::result_out_of_range, 0, 4}};
    for (const auto& c : cases) {
        float value = 0;
        const size_t length = std::strlen(c.text);
        const auto result = std::from_chars(c.text, c.text + length, value);
        // The value is compared only where success is expected; error cases check just the code
        // and the position.
        Check(result.ec == c.error && size_t(result.ptr - c.text) == c.used &&
                  (c.error != std::errc() || value == c.value),
              "from_chars", c.text);
    }
}

// The least a coroutine's return type needs. It has no destructor that frees the frame, so whoever
// holds the handle must destroy it.
struct Task {
    struct promise_type {
        int* out;
        Task get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Suspending here keeps the body from running until the first resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so done() can still be asked; without it
        // the frame would already be gone by then.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

// The frame keeps a reference to n, not a copy, so the caller's variable must outlive the
// coroutine.
Task Count(int& n) {
    ++n;
    co_await std::suspend_always{};
    ++n;
}

// Follows n through the two resumes: 0 after the call, 1 at the co_await, 2 at the end.
void Coroutines() {
    int n = 0;
    Task task = Count(n);
    Check(n == 0, "a coroutine starts suspended", std::to_string(n));
    task.handle.resume();
    Check(n == 1 && !task.handle.done(), "a coroutine suspends at co_await", std::to_string(n));
    task.handle.resume();
    Check(n == 2 && task.handle.done(), "a coroutine runs to its end", std::to_string(n));
    task.handle.destroy();
    // 1.0f has a biased exponent of 127 and zero for its other bits, and 127 << 23 is 0x3f800000.
    Check(std::bit_cast<uint32_t>(1.0f) == 0x3f800000u, "bit_cast", "of 1.0f");
}

} // namespace

int main() {
    ToChars();
    FromChars();
    Coroutines();
    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
