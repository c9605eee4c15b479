/*
 * Adds up frame time from Start and shows it as the filled share of a loading bar, if there is
 * one.
 */
#include "template/startup/SplashScreen.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

void SplashScreen::Start() {
    shownFor = 0;
    if (auto* bar = loadingBar.Get()) bar->SetFillAmount(0);
}

void SplashScreen::Update() {
    shownFor += engine::Time::DeltaTime();
    // After 0.5 of 2 seconds the share is 0.25. It stops at 1, and a duration of zero or less
    // counts as full, which avoids the division.
    const float filled = loadingSeconds > 0 ? std::min(1.0f, shownFor / loadingSeconds) : 1.0f;
    if (auto* bar = loadingBar.Get()) bar->SetFillAmount(filled);
}
