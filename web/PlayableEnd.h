#pragma once
// The end of the single-file playable ad: after the content's number of levels
// won or seconds of play, whichever comes first, the game is held and the
// page shows its end card (the game's name over its picture, "Play now" to the
// store, and a replay that plays on for another round). The page's address
// may set the store and the end point for one campaign:
// `?store=https://...&endLevels=1&endSeconds=2.5`.
#include "cashier/content/PlayableAdContent.h"

namespace engine {
class BrowserApp;
class Engine;
} // namespace engine

class PlayableEnd {
public:
    PlayableEnd(engine::Engine& engine, engine::BrowserApp& app, scenes::PlayableAdContent ad);

    // True on the playable's page, which has an end card to show.
    static bool PageHasEndCard();
    // The content's record with the page's overrides; a bad override is
    // logged and the content's value kept.
    static scenes::PlayableAdContent WithPageOverrides(scenes::PlayableAdContent ad);

    // Counts the frame's play; shows the card once the end point is reached.
    void AfterFrame();
    // The player chose to play on: a new round, counted from now.
    void Replay();

private:
    void ShowEndCard();

    engine::Engine& engine_;
    engine::BrowserApp& app_;
    scenes::PlayableAdContent ad_;
    int levelsWon_ = 0;
    double secondsPlayed_ = 0;
    bool wonLastFrame_ = false;
    double lastFrameMs_ = 0;
};
