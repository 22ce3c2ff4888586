#pragma once
// What a player must be able to read on a screen, checked on the frames the game draws:
// every text stands out from what is behind it (a contrast of at least 4.5:1, measured on
// the pixels of the frame; a text with an outline may stand out by its outline), a text
// laid out in lines leaves no word alone on its last line, and no text runs into another
// text, into a picture it is not part of or into the frame of its window; no two pictures
// (buttons, medals, the help's mouse) cover each other; all of it also behind the dimming
// of a pausing hint. On the help's pages each caption lies on the plate or card drawn for
// it, with room round its words that no plate's rim, picture or screen behind the card
// reads into, each plate ends inside its window's frame, no plate stands empty, texts on
// one plate that share a line stand a blank's width apart at least, and the pearl and the
// medals sit in the middle of their lit spots. Two texts are held to less: the caption of
// a button that cannot be pressed now, faded on purpose, and the name a player types, in
// the colours of its box; and of a figure led by dimmed zeros (the score) only the figure
// itself is measured.
//
// The check puts a hook on every font the screens draw with, so it knows each text drawn
// (its words, lines and the widget that drew it); it then draws the screen again without
// one text or one picture at a time, and the pixels that change are that text's or that
// picture's, with what is behind them.
#include <string>
#include <vector>

struct ScreenFault {
  std::string what;
};

// Checks the screen as the widget manager draws it now. It draws the screen many times
// and leaves the back buffer holding a drawing of its own: the caller draws again before
// it shows a frame.
std::vector<ScreenFault> CheckScreen();

// CheckScreen as a test step: each fault fails the test, named after the shot.
void ExpectReadableScreen(const std::string& shot);
