#include "engine/core/Log.h"

#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
    bool developmentEnabled = true;
};

LogState& State() {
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

} // namespace

void Log::Development(std::string_view text) {
    if (State().developmentEnabled) Write(LogLevel::Info, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    auto& state = State();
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

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine
