#pragma once
// What the tours of the real game's window share: the fixed frame step, the pictures read
// back from the frame, and the check that a picture is what the X server shows.
#include <memory>
#include <string>

#include "framework/core/FrameSync.h"
#include "framework/platform/Pixmap.h"

class CLevelComplete;

constexpr float kTourStep = 20.0f;  // ms per frame

// Every frame gets the same step, whatever the frame really took.
class FixedStep : public TFrameSync {
 public:
  void Update() override { step = kTourStep; }
};

// SDL draws into a window of an X server.
bool OnX11();

// Draws the present state once more, reads it back, saves it as folder/name.png and shows
// it; with checkX the X server's screen must then show the same picture. With checkReadable
// the screen must be readable as a player sees it (ScreenCheck.h).
TPixmapPtr ShootWindow(const std::string& folder, const std::string& name, bool checkX,
                       bool checkReadable = true);

// What the X server shows on its whole screen: the root window, dumped by xwd (into
// `folder`, then removed); none when it cannot be read.
TPixmapPtr XServerPicture(const std::string& folder);

// Checks that the window's picture is what the X server shows: the root window, dumped by
// xwd (into `folder`, then removed) while the frame just flipped is on screen, against the
// frame read back from GL.
void ExpectXServerShows(const TPixmapPtr& frame, const std::string& folder);

// The running level's ending, or none.
std::shared_ptr<CLevelComplete> RunningEnding();
