#pragma once
// The splash logos and the loading screen. While start-up loads its resource scopes the
// screen shows the loading picture, a progress bar and up to four logos, one frame per
// resource. The logos and their places come from branches/branches.xml and logo_1..4.png,
// embedded, or from a "branches" folder beside the executable that replaces them without
// a rebuild (read only; a branches.xml there that cannot be read is ignored).
#include <array>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"

// Logos 1 to 4 and their top-left corners; a slot stays empty without its row or file.
// The main menu draws them too.
extern std::array<TImagePtr, 4> branch_image;
extern std::array<TVector2Ptr, 4> branch_pos;

// The folder beside the running executable that may replace the logos ("" when the
// executable's place is unknown), with a trailing slash.
std::string BranchesReplacementFolder();
// Reads the logos' places and images, from the replacement folder when it holds a
// readable branches.xml, else from the embedded files.
int PreLoad();
int PreLoadFrom(const std::string& replacementFolder);
// Draws the loading screen while the scopes "Sound", "Music", "MainMenu", "Game" and
// "General" load, binding each after it has loaded; prints "Loading time = " and the ms.
int LoadResources();
// One complete loading frame for the progress in percent: drawn, the system's events read,
// presented unless the display showed a frame less than a refresh ago (LoadResources shows
// the last one held back).
int DrawLoading(float progress);
// The drawing of that frame alone.
void DrawLoadingFrame(float progress);
// While kept (LoadResources keeps it), the picture under the bar, the same in every frame,
// is drawn by the next frame and copied back by the ones after it.
void KeepLoadingPicture(bool keep);

// Where the progress bar stands on the screen.
constexpr int kLoadingBarY = 671;
int LoadingBarX();
