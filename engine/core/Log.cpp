#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
    bool developmentEnabled = true;
    std::vector<std::string> concealed; // every form of every secret, longest first
};

LogState& State() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    default:
        return "";
    }
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

void ReplaceAllIgnoringCase(std::string& text, const std::string& what) {
    // Adding on the left avoids unsigned wrap-around when the text is shorter than `what`.
    for (size_t at = 0; at + what.size() <= text.size();) {
        bool same = true;
        for (size_t i = 0; i < what.size() && same; ++i)
            same = Lower(text[at + i]) == Lower(what[i]);
        if (same) {
            text.replace(at, what.size(), "***");
            at += 3; // past the mark, which may itself look like part of a secret
        } else {
            ++at;
        }
    }
}

// As a URL carries it: everything but A-Z a-z 0-9 - . _ ~ percent-escaped.
std::string UrlEscaped(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes from 0x80 up stay valid for isalnum and as table indexes. For example '/'
    // is 0x2F and becomes "%2F".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

void Log::Conceal(std::string_view secret) {
    // An empty form would match everywhere, and ReplaceAllIgnoringCase would insert marks without
    // end.
    if (secret.empty()) return;
    auto& forms = State().concealed;
    for (std::string form : {std::string(secret), UrlEscaped(secret)})
        if (std::find(forms.begin(), forms.end(), form) == forms.end())
            forms.push_back(std::move(form));
    // Longest first, because with "abc" ahead of "abcdef" the longer secret would leave "***def"
    // readable.
    std::stable_sort(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) {
        return a.size() > b.size();
    });
}

std::string Log::Concealed(std::string text) {
    for (const std::string& form : State().concealed)
        ReplaceAllIgnoringCase(text, form);
    return text;
}

std::string Log::Excerpt(std::string_view text, size_t maxChars) {
    static const char* hex = "0123456789ABCDEF";
    const std::string concealed = Concealed(std::string(text));
    const size_t room = maxChars > 3 ? maxChars - 3 : 0; // for the "..." of a cut text
    std::string out;
    size_t fits = 0; // the length of `out` up to the last whole character within `room`
    for (const char ch : concealed) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7F) {
            out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
        } else {
            out += ch;
        }
        if (out.size() <= room) fits = out.size();
        // An escape is never cut in two: a text that does not fit ends before it.
        if (out.size() > maxChars) return out.substr(0, fits) + "...";
    }
    return out;
}

namespace {

// The length of the well-formed UTF-8 sequence at `at` (2 to 4 bytes), or 0.
size_t Utf8Length(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0                 ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
    if ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) > 0x9F) ||
        (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) > 0x8F))
        return 0;
    return length;
}

} // namespace

std::string Log::Printable(std::string_view line) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (c >= 0x80) {
            // Text in UTF-8 stays; its C1 controls (U+0080 to U+009F, which some
            // terminals obey) and every byte outside a whole sequence do not.
            const size_t length = Utf8Length(line, i);
            const bool c1 =
                length == 2 && c == 0xC2 && static_cast<unsigned char>(line[i + 1]) < 0xA0;
            if (length > 0 && !c1) {
                out.append(line.substr(i, length));
                i += length;
                continue;
            }
        }
        if ((c < 0x20 && c != '\n' && c != '\t') || c >= 0x7F)
            out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
        else
            out += char(c);
        ++i;
    }
    return out;
}

void Log::Development(std::string_view text) {
    if (State().developmentEnabled) Write(LogLevel::Info, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // Whatever a message repeats, no control byte of it reaches a terminal.
    LogLine line{level, Printable(state.concealed.empty() ? std::string(text)
                                                          : Concealed(std::string(text)))};
    if (state.stderrEnabled) std::cerr << Prefix(level) << line.text << '\n';
    // Copy: a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    for (auto& [id, sink] : sinks)
        sink(line);
}

void Log::SetDevelopmentEnabled(bool enabled) {
    State().developmentEnabled = enabled;
}
bool Log::DevelopmentEnabled() {
    return State().developmentEnabled;
}

int Log::AddSink(Sink sink) {
    auto& state = State();
    // Ids are not reused, so removing an old id twice cannot drop a newer sink.
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

// The sink holds this object's address, so the capture must stay in place until its destructor
// removes the sink.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](const LogLine& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    for (auto& l : lines_)
        texts.push_back(l.text);
    return texts;
}

// Looks at the masked text without the level prefix, so a concealed secret is found only as ***.
bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine
