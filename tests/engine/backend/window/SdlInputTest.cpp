/*
 * Builds SDL events by hand, feeds them to an SdlInput that writes into an Input, and checks which
 * touches, mouse state, keys and text come out. No window is needed, since the window size is
 * passed along with the event. What was fed is read back after Input::BeginFrame, so the tests
 * alternate between feeding and beginning a frame. SDL counts y down from the top and the engine
 * counts it up from the bottom, so expected heights are 200 minus the event's.
 */
#include "engine/backend/window/SdlInput.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace engine;

namespace {

// The sides differ, so a swapped width and height would show in the expected positions.
constexpr int W = 100, H = 200;

// SDL_Event is a union, so the type decides which member is filled. For motion, `button` is the
// one held during the move, and 0 means none.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // The state is a bit mask: SDL_BUTTON turns the right button, 3, into 4. Zero needs its
        // own branch because the macro shifts by the number minus one.
        e.motion.state = button ? SDL_BUTTON(button) : 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

// Finger coordinates are fractions of the window, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

} // namespace

TEST(SdlInput, LeftMouseIsTheFirstFingerWithYFlipped) {
    SdlInput map;
    Input input;
    ASSERT_TRUE(map.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), input, W, H));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(10, 180));
    EXPECT_TRUE(input.GetMouseButton(0));

    map.Feed(Mouse(SDL_MOUSEMOTION, 30, 50), input, W, H);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(30, 150));

    // The finger is still listed in the frame that reports its end, while the button already reads
    // as up.
    map.Feed(Mouse(SDL_MOUSEBUTTONUP, 30, 50), input, W, H);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(SdlInput, MousePointsBecomePixelsOnDenseScreens) {
    SdlInput map;
    Input input;
    // Scaling comes before the flip: (10, 20) becomes (20, 40), and 200 - 40 gives 160.
    map.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), input, W, H, Vector2(2));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).position, Vector2(20, 160));
}

TEST(SdlInput, HoverAndOtherButtonsMoveTheMouseButAreNoFinger) {
    SdlInput map;
    Input input;
    map.Feed(Mouse(SDL_MOUSEMOTION, 40, 60, 0), input, W, H);
    map.Feed(Mouse(SDL_MOUSEBUTTONDOWN, 40, 60, SDL_BUTTON_RIGHT), input, W, H);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.MousePosition(), Vector2(40, 140));
    // The engine's button 1 is the right one, which SDL numbers 3.
    EXPECT_TRUE(input.GetMouseButton(1));
}

TEST(SdlInput, TouchFingersGetSmallIdsThePrimaryFirst) {
    SdlInput map;
    Input input;
    map.Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), input, W, H);
    map.Feed(Finger(SDL_FINGERDOWN, 9002, 0.1f, 0.9f), input, W, H);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    // 0.5 of 100 is 50, and 0.25 of 200 is 50 from the top, so 150 from the bottom.
    EXPECT_EQ(input.GetTouch(0).position, Vector2(50, 150));
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_TRUE(input.GetMouseButton(0)) << "the first finger is also the mouse";

    // The first lifts; a new finger takes the free id 0 again.
    map.Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), input, W, H);
    input.BeginFrame();
    map.Feed(Finger(SDL_FINGERDOWN, 9003, 0.2f, 0.2f), input, W, H);
    input.BeginFrame();
    bool found = false;
    for (const Touch& t : input.Touches())
        if (t.phase == TouchPhase::Began) found = t.fingerId == 0;
    EXPECT_TRUE(found);

    // Motion of a finger that never went down is ignored.
    EXPECT_FALSE(map.Feed(Finger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f), input, W, H));
}

// A touch screen also sends a mouse made from the first finger; only the
// finger counts, so a touch is not seen twice nor moved by its shadow.
TEST(SdlInput, TheMouseMadeFromATouchIsIgnored) {
    SdlInput map;
    Input input;
    map.Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), input, W, H);
    // The mouse position differs from the finger's, so a mouse event that got through would move
    // the touch away from (50, 150).
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    down.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event motion = Mouse(SDL_MOUSEMOTION, 15, 25);
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(map.Feed(down, input, W, H));
    EXPECT_FALSE(map.Feed(motion, input, W, H));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(50, 150));
}

TEST(SdlInput, KeysAndTextReachTheEngine) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    for (Case c :
         {Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Num0},
          Case{SDLK_9, Key::Num9}, Case{SDLK_RETURN, Key::Return}, Case{SDLK_AC_BACK, Key::Escape},
          Case{SDLK_BACKSPACE, Key::Backspace}, Case{SDLK_LEFT, Key::Left}}) {
        // A fresh pair for each key, so no pressed state carries over to the next case.
        SdlInput map;
        Input input;
        map.Feed(KeyEvent(SDL_KEYDOWN, c.sdl), input, W, H);
        input.BeginFrame();
        EXPECT_TRUE(input.GetKeyDown(c.key)) << c.sdl;
        map.Feed(KeyEvent(SDL_KEYUP, c.sdl), input, W, H);
        input.BeginFrame();
        EXPECT_FALSE(input.GetKey(c.key)) << c.sdl;
    }
    EXPECT_FALSE(KeyFromSdl(SDLK_F5).has_value());

    SdlInput map;
    Input input;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The first two bytes are one UTF-8 character and must arrive unchanged.
    std::strcpy(text.text.text, "\xC3\xA9x");
    map.Feed(text, input, W, H);
    input.BeginFrame();
    EXPECT_EQ(input.TextTyped(), "\xC3\xA9x");
}
