#pragma once
// Development log lines: written in development builds, silent in release builds.
#include "engine/core/Component.h"

#include <string_view>

class LogManager : public engine::Component {
public:
    static engine::Handle<LogManager> Instance;

    void DebugLog(std::string_view text);

protected:
    void OnCreate() override { Instance = this; }
};
