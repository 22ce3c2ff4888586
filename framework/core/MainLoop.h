#pragma once
// The main loop: one update and one draw per presented frame. Modal dialogs run
// FrameWorkStep in nested loops of their own, so a whole frame can run inside a widget
// call of another frame.

// Set by FrameWorkRun; the loop runs while it is not 0.
extern int gFrameWorkRun;

// Called in every frame, once the system's events are read, while the window's close
// button or the system's quit request stands; the game ends there in order. None at first.
extern void (*gQuitRequestHandler)();

// Runs frames while gFrameWorkRun is set; the game never clears it, so this never returns.
void FrameWorkRun();
// Exactly one frame: clear, mouse, timing, widgets, music, drawing, cursor, events, flip.
void FrameWorkStep();
