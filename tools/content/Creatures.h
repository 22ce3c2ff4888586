#pragma once
#include <string>

#include "Output.h"

// The sea creatures freed from the ice, the goldfish and the birds, as animation strips.
void MakeCreatures(Output& out);

// Every frame of a strip of `frames` turned to face the other way, each in its place.
Image MirroredStrip(const Image& strip, int frames);
// Writes a strip and, beside it as "<name>_mirror.png", the strip turned round: the game
// turns a creature round by swapping in the manifest's "_MIRROR" strip of its picture.
void WriteWithMirror(Output& out, const std::string& path, const Image& strip, int frames);
