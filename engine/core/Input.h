#pragma once
// Input as the game reads it: a snapshot taken at the start of each frame.
// Touches are ordered; positions are screen pixels with the origin bottom-left.
// Back ends and tests feed raw events through the Feed* operations.
#include "engine/math/Vector.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{0};
    Vector2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Delete,
    Count
};

class Input {
public:
    // Read by the game (this frame's snapshot).
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    std::span<const Touch> Touches() const { return touches_; }
    Vector2 MousePosition() const { return pointer_; }
    bool GetMouseButton(int button) const { return button >= 0 && button < 3 && held_[button]; }
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    bool GetKey(Key k) const { return keys_[Index(k)]; }
    bool GetKeyDown(Key k) const { return keysDown_[Index(k)]; }
    // Text typed this frame (for input fields).
    const std::string& TextTyped() const { return text_; }

    // Fed by back ends and tests between frames.
    void FeedFingerDown(int fingerId, Vector2 position);
    void FeedFingerMove(int fingerId, Vector2 position);
    void FeedFingerUp(int fingerId, Vector2 position, bool canceled = false);
    void FeedPointer(Vector2 position) { rawPointer_ = position; }
    void FeedMouseButton(int button, bool down);
    void FeedKey(Key k, bool down);
    void FeedText(const std::string& text) { rawText_ += text; }
    // The desktop's left mouse button is one finger (id 0) as well as the mouse.
    void FeedPrimaryDown(Vector2 position);
    void FeedPrimaryMove(Vector2 position);
    void FeedPrimaryUp(Vector2 position);
    void ClearAll();

    // Taken by the engine at the start of a frame.
    void BeginFrame();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }

    struct Finger {
        int id;
        Vector2 position;
        Vector2 reported; // position at the last snapshot
        bool isNew = true;
        bool released = false;
        bool canceled = false;
        bool endReported = false;
    };

    // Raw state between frames.
    std::vector<Finger> fingers_;
    Vector2 rawPointer_{0};
    std::array<bool, 3> rawHeld_{};
    std::array<int, 3> rawPresses_{};
    std::array<int, 3> rawReleases_{};
    std::array<bool, static_cast<size_t>(Key::Count)> rawKeys_{};
    std::array<bool, static_cast<size_t>(Key::Count)> rawKeyPresses_{};
    std::string rawText_;

    // This frame's snapshot.
    std::vector<Touch> touches_;
    Vector2 pointer_{0};
    std::array<bool, 3> held_{};
    std::array<bool, 3> pressed_{};
    std::array<bool, 3> released_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
    std::array<bool, static_cast<size_t>(Key::Count)> keysDown_{};
    std::string text_;
};

} // namespace engine
