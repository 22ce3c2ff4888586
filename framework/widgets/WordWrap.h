#pragma once
// Lays a text out into lines that fit `width` pixels in the current image font, breaking
// at blanks, and draws it (draw != 0) or only measures it. "\n" (backslash, n) and a
// carriage return force a break; a word is never split, so a word wider than the line
// overflows it. With center != 0 every line is centred within the width. Returns the
// height of the laid-out text: the height of "X" once per line. Changes no drawing state.
#include <string>

int WriteWordWrapped(int width, const std::string& text, float x, float y, int center,
                     int draw);
