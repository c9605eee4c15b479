#pragma once
// Turns SDL events into engine input. The left mouse button and the first
// finger on a touch screen are the primary finger (id 0, also the mouse);
// further fingers get ids 1, 2, ... while they are down. SDL's y runs down the
// window; the engine's runs up, so it is flipped here.
#include "engine/core/Input.h"

#include <SDL.h>

#include <map>
#include <optional>

namespace engine {

std::optional<Key> KeyFromSdl(SDL_Keycode code);

class SdlInput {
public:
    // Returns true when the event was input (and was fed to `input`). The sizes are the
    // drawable's pixels; mouse events come in window points, `pixelsPerPoint` apart on
    // high-density screens.
    bool Feed(const SDL_Event& event, Input& input, int pixelWidth, int pixelHeight,
              Vector2 pixelsPerPoint = Vector2(1));

private:
    static Vector2 FromWindow(float x, float y, int height, Vector2 scale) {
        return {x * scale.x, float(height) - y * scale.y};
    }
    int FingerSlot(SDL_FingerID finger, bool create);

    std::map<SDL_FingerID, int> fingers_;
};

} // namespace engine
