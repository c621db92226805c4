// The desktop window on SDL's dummy video driver: window events become engine input, pause and quit.
#include <SDL2/SDL.h>

#include <vector>

#include "TestWorld.h"
#include "platform/core/Input.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/InputMapping.h"

namespace {
TEST(InputMapping, WindowAndTouchPositionsBecomeScreenPixelsFromTheBottomLeft) {
    struct Case {
        float x, y;
        int ww, wh, dw, dh;
        Vector2 expected;
    };
    for (const Case& c :
         {Case{0, 0, 540, 960, 540, 960, {0, 960}}, Case{540, 960, 540, 960, 540, 960, {540, 0}},
          Case{100, 200, 540, 960, 1080, 1920, {200, 1520}},  // high-density drawable
          Case{10, 10, 0, 0, 300, 400, {10, 390}}}) {
        // The position is scaled by drawable over window size and y is flipped: (100, 200) doubles
        // to (200, 400), and 1920 - 400 gives 1520. A window size of 0 leaves the scale at 1, so
        // (10, 10) becomes (10, 390).
        const Vector2 p = InputMapping::WindowToScreen(c.x, c.y, c.ww, c.wh, c.dw, c.dh);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
    // Touches arrive as fractions of the window with y downwards: 0.25 x 1080 = 270, and 1920 -
    // 0.1 x 1920 = 1728.
    const Vector2 t = InputMapping::TouchToScreen(0.25f, 0.1f, 1080, 1920);
    EXPECT_FLOAT_EQ(t.x, 270);
    EXPECT_FLOAT_EQ(t.y, 1728);
    EXPECT_EQ(InputMapping::KeyName("Left Shift"), "left shift");
    EXPECT_EQ(InputMapping::KeyName(nullptr), "");
}

// Opens a 270 by 480 window for each test and feeds it through SDL's own event queue. Pushed
// events have no effect until ProcessEvents is called.
class Window : public TestWorld {
protected:
    void SetUp() override {
        WindowSettings s;
        s.width = 270;
        s.height = 480;
        ASSERT_TRUE(window.Open(s)) << SDL_GetError();
        // Records each pause notice in order, so tests can check how many were sent as well as the
        // final state.
        engine().AddPauseListener([this](bool p) { pauses.push_back(p); });
    }
    // SDL_PushEvent copies the event, so a test may change and push the same variable again. It
    // returns 1 only when the event was queued; 0 means an event filter dropped it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    SDL_Event WindowEvent(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return e;
    }
    GameWindow window;
    std::vector<bool> pauses;
};

TEST_F(Window, ScreenFollowsTheDrawableSize) {
    EXPECT_EQ(Screen::width, 270);
    EXPECT_EQ(Screen::height, 480);
}

TEST_F(Window, MouseBecomesPointerEventsAndTouchMadeMouseIsIgnored) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 80;
    Push(down);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 40;
    move.motion.y = 90;
    Push(move);
    SDL_Event fake = down;  // what SDL makes up from a touch
    fake.button.which = SDL_TOUCH_MOUSEID;
    Push(fake);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Push(up);
    window.ProcessEvents(engine());
    // Four events went in and three come out, the touch-made press being dropped. The y values are
    // flipped in the 480 high window: 480 - 80 = 400 and 480 - 90 = 390.
    ASSERT_EQ(Input::queue.size(), 3u);
    EXPECT_EQ(Input::queue[0].type, PointerEventType::Down);
    EXPECT_FLOAT_EQ(Input::queue[0].position.x, 30);
    EXPECT_FLOAT_EQ(Input::queue[0].position.y, 400);
    EXPECT_EQ(Input::queue[1].type, PointerEventType::Move);
    EXPECT_FLOAT_EQ(Input::queue[1].position.y, 390);
    EXPECT_EQ(Input::queue[2].type, PointerEventType::Up);
    // ProcessEvents only queues pointer events; the frame run here turns them into the button
    // state that GetMouseButtonUp reports.
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(Window, FirstFingerLeadsUntilItLifts) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    Push(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Push(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f));  // a second finger is not a second pointer
    Push(finger(SDL_FINGERUP, 2, 0.1f, 0.1f));
    Push(finger(SDL_FINGERUP, 1, 0.25f, 0.75f));
    window.ProcessEvents(engine());
    // Both events of finger 2 are dropped, its lift included, so it cannot end the first finger's
    // press. The positions are 0.5 x 270 = 135 and 480 - 0.75 x 480 = 120.
    ASSERT_EQ(Input::queue.size(), 2u);
    EXPECT_EQ(Input::queue[0].type, PointerEventType::Down);
    EXPECT_FLOAT_EQ(Input::queue[0].position.x, 135);
    EXPECT_EQ(Input::queue[1].type, PointerEventType::Up);
    EXPECT_FLOAT_EQ(Input::queue[1].position.y, 120);
}

TEST_F(Window, KeysGoToInputByLowerCaseName) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    Push(key);
    window.ProcessEvents(engine());
    // Keys, unlike pointer events, take effect within ProcessEvents, so no frame is needed before
    // reading them. The press and release go through separate calls so that the held state can be
    // seen between them.
    EXPECT_TRUE(Input::GetKey("space"));
    key.type = SDL_KEYUP;
    Push(key);
    window.ProcessEvents(engine());
    EXPECT_FALSE(Input::GetKey("space"));
}

TEST_F(Window, FocusLossPausesOnceAndCloseQuits) {
    // Minimizing a window can send both events, and the second must not notify the listeners again
    // while the game is already paused.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window.ProcessEvents(engine());
    EXPECT_TRUE(window.paused());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window.ProcessEvents(engine());
    EXPECT_FALSE(window.paused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The game has resumed by now, so quitting adds a third notice and the record ends as true,
    // false, true.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window.ProcessEvents(engine());
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(pauses.back(), true) << "quitting tells the pause listeners, which save the store";
}

TEST_F(Window, RunStopsAfterTheGivenSecondsAndDrawsFrames) {
    // No quit event is pushed, so the time limit alone has to end the loop, and it does so by
    // requesting a quit from the engine.
    window.Run(engine(), 0.05f);
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_GT(Time::frameCount, 0);
}
}  // namespace
