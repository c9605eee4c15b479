#pragma once
// Sets the screen size for one test and puts the default back afterwards.
#include "engine/platform/Screen.h"

namespace enginetest {

struct ScreenSize {
    ScreenSize(int w, int h) { engine::Screen::SetSize(w, h); }
    ~ScreenSize() { engine::Screen::ResetToDefault(); }
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;
};

} // namespace enginetest
