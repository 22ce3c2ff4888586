#pragma once
// The game's start-up and its orderly end.

// Steps 1 to 35 of the start-up: everything up to the main loop. 0 once the game stands
// with the main menu shown; 1 when the screen could not be opened (the reason is on the
// console).
int StartGame();
// The whole program: StartGame, then the main loop, which never returns.
int RunGame();
// The orderly end: stops the music, writes the options, then the profiles and high
// scores, and ends the process. It saves no running level: a caller that wants one saved
// saves it first.
[[noreturn]] void SafeShutdown();
// The window's close button and the system's quit request: what the screen shows is saved
// (a level in play as the info panel's close button saves it, CPlay::SaveForQuit), then the
// orderly end.
[[noreturn]] void QuitRequested();
