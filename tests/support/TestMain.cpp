// The test programs' main: GoogleTest's run, then the screen a test left open is closed, so
// that no GL call runs from a static destructor or an exit handler, where the GL driver may
// be gone already.
#include <gtest/gtest.h>

#include "framework/platform/Graphics.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  CloseGraphicsAtEnd();
  return result;
}
