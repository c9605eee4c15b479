#include "web/AdHost.h"

#include "engine/backend/web/BrowserApp.h"
#include "engine/core/Log.h"

#include <emscripten.h>

namespace {

engine::BrowserApp* gFollowing = nullptr;
bool gInView = true;

void SetViewable(bool viewable) {
    if (!gFollowing) return; // the game starts from what the host says then
    if (viewable != gInView)
        engine::Log::Info(viewable ? "playable: the ad is in view; the game goes on"
                                   : "playable: the ad is out of view; the game is held");
    gInView = viewable;
    gFollowing->SetOutOfView(!viewable);
}

} // namespace

bool AdHost::PageHasHost() {
    return EM_ASM_INT({ return Module.adHost ? 1 : 0; }) != 0;
}

void AdHost::Follow(engine::BrowserApp& app) {
    gFollowing = &app;
    SetViewable(EM_ASM_INT({ return Module.adHost.viewable() ? 1 : 0; }) != 0);
}

// The page's host changed its word on whether the ad can be seen.
extern "C" EMSCRIPTEN_KEEPALIVE void playable_viewable(int viewable) {
    SetViewable(viewable != 0);
}
