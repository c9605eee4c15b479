#pragma once
// The screen shapes the game's framing is checked on: a phone (9:16), a tall
// phone (9:19.5), a taller one (9:21) and a tablet (3:4), in pixels.
struct ScreenShape {
    const char* name;
    int width, height;
};
inline constexpr ScreenShape ScreenShapes[] = {
    {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520}, {"3:4", 1536, 2048}};
