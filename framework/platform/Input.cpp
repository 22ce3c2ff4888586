// The SDL input: events become the Windows-style key codes and the 1 left / 2 right /
// 3 middle button numbers the game uses; positions are logical pixels.
#include "framework/platform/Input.h"

#include <SDL2/SDL.h>

#include "framework/platform/GlLayer.h"
#include "framework/platform/InputState.h"

namespace {

// Maps an SDL key to the game's key code, or 0 if the key has no mapping. Letters, digits and F1
// to F12 use offsets within contiguous ranges, so SDLK_c gives KEY_A + 2 = 67. Keypad 1 to 9 start
// one past KEY_NUM0, so keypad 5 gives 96 + 1 + 4 = 101. Keypad 0 sits outside that range and is
// handled in the switch.
int KeyCodeOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return KEY_A + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return KEY_0 + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KEY_NUM0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0: return KEY_NUM0;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_KP_ENTER: return KEY_ENTER;
    case SDLK_BACKSPACE: return KEY_BACKSPACE;
    case SDLK_TAB: return KEY_TAB;
    case SDLK_RETURN: return KEY_ENTER;
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_SPACE: return KEY_SPACE;
    case SDLK_PAGEUP: return KEY_PAGEUP;
    case SDLK_PAGEDOWN: return KEY_PAGEDOWN;
    case SDLK_END: return KEY_END;
    case SDLK_HOME: return KEY_HOME;
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_UP: return KEY_UP;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return KEY_DELETE;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_LSHIFT: return KEY_LSHIFT;
    case SDLK_RSHIFT: return KEY_RSHIFT;
    case SDLK_LCTRL: return KEY_LCONTROL;
    case SDLK_RCTRL: return KEY_RCONTROL;
    case SDLK_LALT: return KEY_LALT;
    case SDLK_RALT: return KEY_RALT;
    case SDLK_LGUI: return 91;
    case SDLK_RGUI: return 92;
    case SDLK_SEMICOLON: return KEY_SEMICOLON;
    case SDLK_EQUALS: return KEY_EQUALS;
    case SDLK_COMMA: return KEY_COMMA;
    case SDLK_MINUS: return KEY_MINUS;
    case SDLK_PERIOD: return KEY_PERIOD;
    case SDLK_SLASH: return KEY_SLASH;
    case SDLK_BACKQUOTE: return KEY_TILDE;
    case SDLK_LEFTBRACKET: return KEY_OPENBRACKET;
    case SDLK_BACKSLASH: return KEY_BACKSLASH;
    case SDLK_RIGHTBRACKET: return KEY_CLOSEBRACKET;
    case SDLK_QUOTE: return KEY_QUOTES;
    // Unmapped keys still reach the input state, as key code 0.
    default: return 0;
  }
}

// SDL numbers the middle button 2 and the right one 3; the game the other way round.
int ButtonOf(Uint8 button) {
  // Extra mouse buttons give 0.
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

// Turns each SDL event into a call on state_, which the key, mouse and quit queries read from.
class SdlInput : public TPolledInput {
 public:
  void Poll() override {
    // The per-poll reset comes before the video check, so it still happens when there is no window
    // to read events from.
    state_.BeginPoll();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
  }
  void HidePointer() override { SDL_ShowCursor(SDL_DISABLE); }
  void ShowPointer() override { SDL_ShowCursor(SDL_ENABLE); }

 private:
  // Converts window pixels into logical-screen pixels before the position is stored.
  void MoveTo(int windowX, int windowY) {
    int x = 0, y = 0;
    gl_layer::WindowToLogical(windowX, windowY, x, y);
    state_.MouseMoved(x, y);
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        state_.Quit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) state_.Quit();
        break;
      case SDL_MOUSEMOTION:
        MoveTo(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Moves the pointer first, so the press or release is recorded at the click position.
        MoveTo(event.button.x, event.button.y);
        state_.MouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL: {
        // A flipped wheel reports inverted values, so negating them keeps up as +1 per notch.
        const int notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        state_.Wheel(notches);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat events are skipped, so holding a key counts as one hit.
        if (event.key.repeat) break;
        state_.Key(KeyCodeOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
        break;
      default:
        break;
    }
  }
};

// Null means Input() falls back to the SDL input.
IInput* gInstalled = nullptr;

IInput& SdlInputInstance() {
  // Made on first call and never deleted.
  static auto* input = new SdlInput;  // outlives everything that may poll at exit
  return *input;
}

}  // namespace

void SetInput(IInput* input) { gInstalled = input; }

// Every inline input helper in the header goes through here, so SetInput changes the source for
// all of them.
IInput& Input() { return gInstalled ? *gInstalled : SdlInputInstance(); }
