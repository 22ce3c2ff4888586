// Vantorel: the start-up sequence, then the main loop; the game ends through its orderly
// shutdown.
#include "game/foundation/Startup.h"

int main() { return RunGame(); }
