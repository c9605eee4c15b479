// Outside text as the log and the tools show it: one function escapes every
// byte a terminal could act on and cuts the text short; every log line, what
// ever it repeats, reaches the terminal with its control bytes escaped.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

using engine::Log;

TEST(LogExcerpt, EscapesEveryUnprintableByteAndCutsAtAWholeCharacter) {
    const struct {
        std::string text;
        size_t maxChars;
        std::string shown;
    } cases[] = {
        {"plain text", 60, "plain text"},
        {"\x1b]0;title\x07\x1b[2J", 60, R"(\x1B]0;title\x07\x1B[2J)"},
        {"caf\xc3\xa9 \xc2\x9b", 60, R"(caf\xC3\xA9 \xC2\x9B)"},
        {"back\\slash", 60, R"(back\\slash)"},
        {"line\nfeed\ttab\r\x7f", 60, R"(line\x0Afeed\x09tab\x0D\x7F)"},
        {std::string("nul\0byte", 8), 60, R"(nul\x00byte)"},
        {"exactly ten", 11, "exactly ten"},
        {"one too many", 11, "one too ..."},
        // An escape that would not fit whole is left out, never cut in two.
        {"abcdef\x1bgh", 10, "abcdef..."},
        {std::string(15u << 20, 'A'), 40, std::string(37, 'A') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string shown = Log::Excerpt(c.text, c.maxChars);
        EXPECT_EQ(shown, c.shown);
        EXPECT_LE(shown.size(), c.maxChars);
    }
}

TEST(LogLines, ReachEverySinkWithTheirControlBytesEscaped) {
    engine::LogCapture log;
    Log::SetStderrEnabled(false);
    Log::Error("one\x1b[2Jtwo\nthree\tfour \xc2\x9b five \x9b six caf\xc3\xa9 \xe2\x82");
    Log::SetStderrEnabled(true);
    ASSERT_EQ(log.Lines().size(), 1u);
    // New lines, tabs and UTF-8 text stay; C0 and C1 controls and stray bytes do not.
    EXPECT_EQ(log.Lines()[0].text,
              "one\\x1B[2Jtwo\nthree\tfour \\xC2\\x9B five \\x9B six caf\xc3\xa9 \\xE2\\x82");
}
