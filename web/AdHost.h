#pragma once
// The playable's ad host as the game follows it (the page's Module.adHost, see
// web/ad-host.js): while the host says the ad cannot be seen, the game is held
// out of view, with nothing stepped, drawn or heard and no time counted
// towards the end card; it goes on when the ad is seen again.
namespace engine {
class BrowserApp;
} // namespace engine

class AdHost {
public:
    // True on the playable's page, whose ad-host script reports whether the
    // ad can be seen (always, where the page has no MRAID host).
    static bool PageHasHost();
    // Follows the host from now on, starting from what it says now.
    static void Follow(engine::BrowserApp& app);
};
