#pragma once
// The engine's log: info, warning and error lines, plus a development-only
// channel that is silent unless development logging is switched on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    // Written only while development logging is on.
    static void Development(std::string_view text);

    static void Write(LogLevel level, std::string_view text);

    static void SetDevelopmentEnabled(bool enabled);
    static bool DevelopmentEnabled();

    // Sinks receive every line; the standard-error sink is there by default.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderrEnabled(bool enabled);

    // Text that must never reach a log, such as an access key: for the rest of
    // the run it is replaced by "***" in every line before any sink sees it, in
    // any letter case, raw or escaped as a URL component.
    static void Conceal(std::string_view secret);
    // `text` as Write would let it through.
    static std::string Concealed(std::string text);

    // Text from outside the program (a file's field, a server's answer, a
    // cell, a command-line value) as a message or a tool's output may show it:
    // concealed, printable ASCII only (every other byte as "\xNN", a backslash
    // as "\\"), and cut to `maxChars` with "...". Every message that repeats
    // outside text passes it through here.
    static std::string Excerpt(std::string_view text, size_t maxChars = 60);
    // `line` with its control bytes (but new lines and tabs) escaped as "\xNN",
    // and so every byte that is not part of well-formed UTF-8 text and UTF-8's
    // C1 controls: what every line of the log becomes, so that no message can
    // drive a terminal, whatever it repeats.
    static std::string Printable(std::string_view line);
};

// Collects log lines for as long as it lives (tests, the debug console).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int sinkId_;
};

} // namespace engine
