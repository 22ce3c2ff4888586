/*
 * Tests the polled input layer two ways: through the FakeInput double, and through the SDL-backed
 * input fed with pushed SDL events. Queued events stay invisible until a poll. After a poll, Down
 * queries report held state. Hit queries return the number of presses counted since the last query
 * of that button or key, then reset to zero. Flushing clears both. FakeInput installs itself as
 * the global Input() for its scope. The SdlInput_ fixture calls SetInput(nullptr), so the free
 * functions see events pushed into SDL.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "framework/platform/Input.h"
#include "support/FakeInput.h"
#include "support/OffscreenScreen.h"

// A press and release between two polls still reads as down right after the next poll, so a short
// click is not lost; the poll after that clears it.
TEST(Input, AClickBetweenTwoPollsReadsAsHeldForOnePoll) {
  FakeInput input;
  input.ClickMouse(1);
  EXPECT_FALSE(MouseDown(1));  // nothing arrives before the poll
  input.Poll();
  EXPECT_TRUE(MouseDown(1));
  EXPECT_EQ(MouseHit(1), 1);
  // Reading a hit count consumes it, so the second query of the same button returns 0.
  EXPECT_EQ(MouseHit(1), 0);
  input.Poll();
  EXPECT_FALSE(MouseDown(1));
}

TEST(Input, HeldButtonsAndKeysStayDownAndCountOnePress) {
  FakeInput input;
  input.PressMouse(2);
  input.PressKey(KEY_SPACE);
  for (int poll = 0; poll < 3; ++poll) {
    input.Poll();
    EXPECT_TRUE(MouseDown(2));
    EXPECT_TRUE(KeyDown(KEY_SPACE));
  }
  // The key is already down, so this second press adds nothing to its hit count, which stays 1
  // after four polls.
  input.PressKey(KEY_SPACE);  // auto-repeat of a held key is not a new press
  input.Poll();
  EXPECT_EQ(MouseHit(2), 1);
  EXPECT_EQ(KeyHit(KEY_SPACE), 1);
  input.ReleaseMouse(2);
  input.ReleaseKey(KEY_SPACE);
  input.Poll();
  EXPECT_FALSE(MouseDown(2));
  EXPECT_FALSE(KeyDown(KEY_SPACE));
}

// Counts build up across polls until queried: two clicks in one poll give 2, and one typed key in
// each of two polls also gives 2.
TEST(Input, HitsAddUpUntilAsked) {
  FakeInput input;
  input.ClickMouse(3);
  input.ClickMouse(3);
  input.Poll();
  input.TypeKey(KEY_A);
  input.Poll();
  input.TypeKey(KEY_A);
  input.Poll();
  // A poll with no events leaves pending hit counts untouched.
  input.Poll();
  EXPECT_EQ(MouseHit(3), 2);
  EXPECT_EQ(KeyHit(KEY_A), 2);
  EXPECT_EQ(KeyHit(KEY_A), 0);
  // Clicks on button 3 leave button 1's count at 0.
  EXPECT_EQ(MouseHit(1), 0);
}

TEST(Input, FlushingForgetsPressesAndHeldState) {
  FakeInput input;
  input.PressMouse(1);
  input.PressKey(KEY_ENTER);
  input.Poll();
  // Flushing drops held state as well as counted presses, even though the button and key were
  // never released.
  FlushMouse();
  FlushKeys();
  EXPECT_FALSE(MouseDown(1));
  EXPECT_EQ(MouseHit(1), 0);
  EXPECT_FALSE(KeyDown(KEY_ENTER));
  EXPECT_EQ(KeyHit(KEY_ENTER), 0);
}

TEST(Input, PositionWheelPointerAndQuit) {
  FakeInput input;
  input.MoveMouse(100, 200);
  input.TurnWheel(2);
  // Wheel turns add up, so 2 and -5 read as -3 after the poll.
  input.TurnWheel(-5);
  // The move is still queued, so the position has not changed yet.
  EXPECT_EQ(MouseX(), 0);
  input.Poll();
  EXPECT_EQ(MouseX(), 100);
  EXPECT_EQ(MouseY(), 200);
  EXPECT_EQ(MouseZ(), -3);
  // Pointer visibility takes effect at once, without a poll.
  HidePointer();
  EXPECT_TRUE(input.PointerHidden());
  ShowPointer();
  EXPECT_FALSE(input.PointerHidden());
  EXPECT_FALSE(input.QuitRequested());
  input.RequestQuit();
  input.Poll();
  EXPECT_TRUE(input.QuitRequested());
}

TEST(Input, UnknownButtonsAndKeysAreNeverDown) {
  FakeInput input;
  // Only buttons 1 to 3 and key codes above 0 and below KEY_COUNT are tracked; presses outside
  // that range are ignored, never indexed.
  const int buttons[] = {0, 4, -1, 1000};
  const int keys[] = {0, -1, KEY_COUNT, 1000};
  for (int button : buttons) input.PressMouse(button);
  for (int key : keys) input.PressKey(key);
  input.Poll();
  for (int button : buttons) {
    EXPECT_FALSE(MouseDown(button));
    EXPECT_EQ(MouseHit(button), 0);
  }
  for (int key : keys) {
    EXPECT_FALSE(KeyDown(key));
    EXPECT_EQ(KeyHit(key), 0);
  }
}

TEST(Input, TheDoubleIsInstalledForItsLifetime) {
  // Remember whichever input is installed, to check it comes back once the double is destroyed.
  IInput* system = &Input();
  {
    FakeInput input;
    EXPECT_EQ(&Input(), &input);
  }
  EXPECT_EQ(&Input(), system);
}

// ---- The SDL input, fed with SDL events ------------------------------------------------

class SdlInput_ : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    // Drop any installed double, then poll and flush so events and counts left by earlier tests
    // start each case at zero.
    SetInput(nullptr);
    PollSystem();
    FlushKeys();
    FlushMouse();
  }
  // SDL_PushEvent returns 1 when the event is queued; the ASSERT inside a void helper only ends
  // this helper, not the test.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // Builds a key event; the repeat flag marks the auto-repeat events that must not count as new
  // presses.
  static void Key(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    Push(event);
  }
  static void Button(Uint8 button, bool down, int x = 0, int y = 0) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
};

TEST_F(SdlInput_, KeysArriveAsWindowsKeyCodes) {
  const struct {
    SDL_Keycode sdl;
    int code;
  } keys[] = {
      {SDLK_a, 65},          {SDLK_z, 90},           {SDLK_0, 48},         {SDLK_9, 57},
      {SDLK_KP_0, 96},       {SDLK_KP_5, 101},       {SDLK_KP_9, 105},     {SDLK_F1, 112},
      {SDLK_F12, 123},       {SDLK_LSHIFT, 160},     {SDLK_RSHIFT, 161},   {SDLK_LCTRL, 162},
      {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},     {SDLK_COMMA, 188},    {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190},    {SDLK_SLASH, 191},      {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},  {SDLK_LEFT, 37},
      {SDLK_UP, 38},         {SDLK_RIGHT, 39},       {SDLK_DOWN, 40},      {SDLK_RETURN, 13},
      {SDLK_ESCAPE, 27},     {SDLK_SPACE, 32},       {SDLK_BACKSPACE, 8},  {SDLK_DELETE, 46},
  };
  for (const auto& k : keys) {
    Key(k.sdl, true);
    Key(k.sdl, true, true);  // auto-repeat
    Key(k.sdl, false);
    // Down, repeat and up all land in one poll, yet the key reads as down for that poll and counts
    // exactly one hit.
    PollSystem();
    EXPECT_TRUE(KeyDown(k.code)) << SDL_GetKeyName(k.sdl);
    EXPECT_EQ(KeyHit(k.code), 1) << SDL_GetKeyName(k.sdl);
    PollSystem();
    // The release takes effect on the next poll.
    EXPECT_FALSE(KeyDown(k.code)) << SDL_GetKeyName(k.sdl);
  }
}

TEST_F(SdlInput_, RightIsButtonTwoAndMiddleIsButtonThree) {
  // A button event also moves the mouse to its coordinates, here (30, 40).
  Button(SDL_BUTTON_RIGHT, true, 30, 40);
  PollSystem();
  EXPECT_TRUE(MouseDown(2));
  EXPECT_FALSE(MouseDown(3));
  EXPECT_EQ(MouseX(), 30);
  EXPECT_EQ(MouseY(), 40);
  Button(SDL_BUTTON_RIGHT, false);
  Button(SDL_BUTTON_MIDDLE, true);
  Button(SDL_BUTTON_MIDDLE, false);
  Button(SDL_BUTTON_LEFT, true);
  // Right up, a full middle click and left down all arrive in this one poll.
  PollSystem();
  EXPECT_EQ(MouseHit(2), 1);
  EXPECT_EQ(MouseHit(3), 1);
  // The middle button was pressed and released within one poll, yet reads down until the next
  // poll.
  EXPECT_TRUE(MouseDown(3)) << "latched for one poll";
  EXPECT_TRUE(MouseDown(1));
  PollSystem();
  EXPECT_FALSE(MouseDown(3));
  // The left button was never released, so it stays down across polls.
  EXPECT_TRUE(MouseDown(1));
}

TEST_F(SdlInput_, MotionWheelAndQuit) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 512;
  motion.motion.y = 700;
  Push(motion);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(wheel);
  // A flipped event reports the negated value, so both events move the wheel by +1.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // the same notch, reported flipped
  wheel.wheel.y = -1;
  Push(wheel);
  // Read relative to the current wheel value, since wheel movement from earlier events may remain.
  const int z = MouseZ();
  PollSystem();
  EXPECT_EQ(MouseX(), 512);
  EXPECT_EQ(MouseY(), 700);
  EXPECT_EQ(MouseZ(), z + 2);

  EXPECT_FALSE(Input().QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  PollSystem();
  EXPECT_TRUE(Input().QuitRequested());
}
