// Vantorel entry point. Until the start-up sequence stands, it opens the window and runs
// an empty frame loop until the window is closed.
#include "framework/platform/Embedded.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"

int main() {
  RegisterEmbeddedFiles();
  if (!Graphics(1024, 768, false)) return 1;
  while (!Input().QuitRequested()) {
    Cls();
    PollSystem();
    Flip();
  }
  CloseGraphics();
  return 0;
}
