// Vantorel entry point.
#include "framework/platform/Embedded.h"

int main() {
  RegisterEmbeddedFiles();
  return 0;
}
