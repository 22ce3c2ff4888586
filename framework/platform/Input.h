#pragma once
// Polled input. Key codes follow the Windows virtual-key table. Mouse buttons are
// 1 left, 2 right, 3 middle. Positions are logical-screen pixels (1024 x 768).

enum {
  KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_SPACE = 32,
  KEY_PAGEUP = 33, KEY_PAGEDOWN = 34, KEY_END = 35, KEY_HOME = 36,
  KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_DELETE = 46,
  KEY_0 = 48, KEY_9 = 57, KEY_A = 65, KEY_Z = 90,
  KEY_NUM0 = 96, KEY_NUM9 = 105, KEY_F1 = 112, KEY_F12 = 123,
  KEY_SEMICOLON = 186, KEY_EQUALS = 187, KEY_COMMA = 188, KEY_MINUS = 189,
  KEY_PERIOD = 190, KEY_SLASH = 191, KEY_TILDE = 192, KEY_OPENBRACKET = 219,
  KEY_BACKSLASH = 220, KEY_CLOSEBRACKET = 221, KEY_QUOTES = 222,
  KEY_LSHIFT = 160, KEY_RSHIFT = 161, KEY_LCONTROL = 162, KEY_RCONTROL = 163,
  KEY_LALT = 164, KEY_RALT = 165,
  KEY_COUNT = 256
};

class IInput {
 public:
  virtual ~IInput() = default;
  // Reads the system's events (called once per frame by the main loop).
  virtual void Poll() = 0;
  virtual int MouseX() = 0;
  virtual int MouseY() = 0;
  // Accumulated wheel position (up = +1 per notch).
  virtual int MouseZ() = 0;
  // 1 while held. A press and release between two polls still reads as held for one poll.
  virtual bool MouseDown(int button) = 0;
  // Presses since last asked or flushed; resets the count.
  virtual int MouseHit(int button) = 0;
  virtual int KeyHit(int key) = 0;
  virtual bool KeyDown(int key) = 0;
  virtual void FlushKeys() = 0;
  virtual void FlushMouse() = 0;
  virtual void HidePointer() = 0;
  virtual void ShowPointer() = 0;
  // True once the window's close button or the system's quit request arrived.
  virtual bool QuitRequested() = 0;
};

void SetInput(IInput* input);  // null restores the SDL input; the caller keeps ownership
IInput& Input();

inline int MouseX() { return Input().MouseX(); }
inline int MouseY() { return Input().MouseY(); }
inline int MouseZ() { return Input().MouseZ(); }
inline bool MouseDown(int button) { return Input().MouseDown(button); }
inline int MouseHit(int button) { return Input().MouseHit(button); }
inline int KeyHit(int key) { return Input().KeyHit(key); }
inline bool KeyDown(int key) { return Input().KeyDown(key); }
inline void FlushKeys() { Input().FlushKeys(); }
inline void FlushMouse() { Input().FlushMouse(); }
inline void HidePointer() { Input().HidePointer(); }
inline void ShowPointer() { Input().ShowPointer(); }
