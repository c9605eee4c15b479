/*
 * Translates one SDL event at a time into calls on the engine's Input. Feed picks the branch by
 * event type, FromWindow turns positions into pixels with y up, and FingerSlot keeps a map from
 * SDL's finger ids to small slot numbers that lasts between events. Slot 0 goes to the primary
 * calls shared with the left mouse button, higher slots to the finger calls.
 */
#include "engine/backend/window/SdlInput.h"

#include <algorithm>

namespace engine {

std::optional<Key> KeyFromSdl(SDL_Keycode code) {
    // Letters and digits are mapped by offset, so Key must keep them in unbroken order: SDLK_c is
    // two past SDLK_a and gives the key two past Key::A.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape; // the phone's back button
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_DELETE:
        return Key::Delete;
    default:
        return std::nullopt;
    }
}

int SdlInput::FingerSlot(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // A move or lift of a finger whose press was not recorded gives -1, which Feed reports as not
    // input.
    if (!create) return -1;
    // Takes the lowest number no held finger has. With 0 and 1 held, lifting the first frees 0,
    // and the next finger down becomes the primary one.
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [slot](const auto& entry) { return entry.second == slot; }))
        ++slot;
    fingers_[finger] = slot;
    return slot;
}

bool SdlInput::Feed(const SDL_Event& event, Input& input, int width, int height,
                    Vector2 pixelsPerPoint) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return false; // the finger events carry it
        Vector2 p =
            FromWindow(float(event.button.x), float(event.button.y), height, pixelsPerPoint);
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT) {
            if (down)
                input.FeedPrimaryDown(p);
            else
                input.FeedPrimaryUp(p);
        } else {
            int button = event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            input.FeedPointer(p);
            input.FeedMouseButton(button, down);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        Vector2 p =
            FromWindow(float(event.motion.x), float(event.motion.y), height, pixelsPerPoint);
        if (event.motion.state & SDL_BUTTON_LMASK)
            input.FeedPrimaryMove(p);
        else
            input.FeedPointer(p);
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const auto& f = event.tfinger;
        // SDL gives touch positions as fractions of the window, so they need no point scale: y
        // 0.25 at height 800 is 200 from the top and becomes 600.
        Vector2 p = FromWindow(f.x * width, f.y * height, height, Vector2(1));
        int slot = FingerSlot(f.fingerId, event.type == SDL_FINGERDOWN);
        if (slot < 0) return false;
        if (event.type == SDL_FINGERDOWN) {
            slot == 0 ? input.FeedPrimaryDown(p) : input.FeedFingerDown(slot, p);
        } else if (event.type == SDL_FINGERMOTION) {
            slot == 0 ? input.FeedPrimaryMove(p) : input.FeedFingerMove(slot, p);
        } else {
            slot == 0 ? input.FeedPrimaryUp(p) : input.FeedFingerUp(slot, p);
            fingers_.erase(f.fingerId);
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Repeats of a held key are claimed as input but not fed, so one hold is one press.
        if (event.key.repeat) return true;
        if (auto key = KeyFromSdl(event.key.keysym.sym))
            input.FeedKey(*key, event.type == SDL_KEYDOWN);
        return true;
    }
    case SDL_TEXTINPUT:
        input.FeedText(event.text.text);
        return true;
    default:
        return false;
    }
}

} // namespace engine
