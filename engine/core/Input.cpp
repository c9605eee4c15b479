/*
 * Collects the raw events fed between frames and turns them into the snapshot the game reads. The
 * Feed operations touch only the raw state; BeginFrame copies it across, so an event fed after
 * that call shows up one frame later. Presses, releases and typed text are used up by a snapshot,
 * while held buttons, held keys and the pointer carry over.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && pressed_[b];
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && released_[b];
}

void Input::FeedFingerDown(int id, Vector2 p) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.id == id; });
    // A lifted finger still waiting for its Ended report is no match, so a second tap with the
    // same id gets its own entry.
    if (it != fingers_.end() && !it->released) {
        it->position = p;
        return;
    }
    fingers_.push_back({id, p, p});
}

void Input::FeedFingerMove(int id, Vector2 p) {
    for (auto& f : fingers_)
        if (f.id == id && !f.released) f.position = p;
}

void Input::FeedFingerUp(int id, Vector2 p, bool canceled) {
    for (auto& f : fingers_)
        if (f.id == id && !f.released) {
            f.position = p;
            f.released = true;
            f.canceled = canceled;
        }
}

void Input::FeedMouseButton(int b, bool down) {
    if (b < 0 || b >= 3) return;
    // Only a change of state counts: repeated downs while held add no press.
    if (down && !rawHeld_[b]) rawPresses_[b]++;
    if (!down && rawHeld_[b]) rawReleases_[b]++;
    rawHeld_[b] = down;
}

void Input::FeedKey(Key k, bool down) {
    if (down && !rawKeys_[Index(k)]) rawKeyPresses_[Index(k)] = true;
    rawKeys_[Index(k)] = down;
}

void Input::FeedPrimaryDown(Vector2 p) {
    FeedPointer(p);
    FeedMouseButton(0, true);
    FeedFingerDown(0, p);
}

void Input::FeedPrimaryMove(Vector2 p) {
    FeedPointer(p);
    FeedFingerMove(0, p);
}

void Input::FeedPrimaryUp(Vector2 p) {
    FeedPointer(p);
    FeedMouseButton(0, false);
    FeedFingerUp(0, p);
}

// Resets the snapshot too, so a finger or button that was down vanishes without an Ended touch or
// a release.
void Input::ClearAll() {
    *this = Input{};
}

void Input::BeginFrame() {
    touches_.clear();
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Measured from the last snapshot, or from the touch-down point for a new finger: down at
        // (10, 10) and moved to (14, 10) before the frame gives Began with a delta of (4, 0).
        t.deltaPosition = f.position - f.reported;
        // A finger that went down and up between two frames (a quick tap) shows as
        // Began in this frame and as Ended in the next, so that nobody misses the tap.
        if (f.isNew)
            t.phase = TouchPhase::Began;
        else if (f.released) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            f.endReported = true;
        } else if (t.deltaPosition != Vector2(0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touches_.push_back(t);
        f.reported = f.position;
        f.isNew = false;
    }
    std::erase_if(fingers_, [](auto& f) { return f.endReported; });

    pointer_ = rawPointer_;
    for (int b = 0; b < 3; ++b) {
        pressed_[b] = rawPresses_[b] > 0;
        released_[b] = rawReleases_[b] > 0;
        held_[b] = rawHeld_[b] || pressed_[b]; // a click within one frame still reads as held
        rawPresses_[b] = rawReleases_[b] = 0;
    }
    keys_ = rawKeys_;
    keysDown_ = rawKeyPresses_;
    rawKeyPresses_.fill(false);
    text_ = std::exchange(rawText_, {});
}

} // namespace engine
