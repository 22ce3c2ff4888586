#include "game/foundation/Splash.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "framework/core/FrameSync.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Files.h"
#include "framework/platform/Pixmap.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/ResourceBinding.h"

std::array<TImagePtr, 4> branch_image;
std::array<TVector2Ptr, 4> branch_pos;

namespace {

const std::string kEmbeddedBranches = "incbin::branches/";

// While the start-up scopes load, the picture under the bar is the same in every frame: it
// is drawn once and then put back from a copy of the screen.
enum class LoadingCopy { kNone, kWanted, kKept };
LoadingCopy gLoadingCopy = LoadingCopy::kNone;

std::string LogoName(int slot) { return "logo_" + std::to_string(slot + 1) + ".png"; }

// The first row of group "branches" named "branch" + number gives that logo's place.
TVector2Ptr LogoPosition(const qxXMLnodePtr& root, int number) {
  const std::string name = "branch" + std::to_string(number);
  for (qxXMLnodePtr row = root ? root->firstChild : nullptr; row; row = row->nextSibling) {
    if (qxXMLAttrValueStr(row, "group", "") == "branches" &&
        qxXMLAttrValueStr(row, "name", "") == name)
      return qxXMLAttrValueVector2(row, "value", nullptr);
  }
  return nullptr;
}

// The kept picture under the bar, the only part that changes from frame to frame when the
// back buffer still holds an earlier loading frame; else all of it.
bool PutBackUnderBar() {
  return DrawScreenCopyPart(LoadingBarX(), kLoadingBarY, ImageWidth(IMAGE_GUI_LOADING_PROGRESS),
                            ImageHeight(IMAGE_GUI_LOADING_PROGRESS)) ||
         DrawScreenCopy();
}

}  // namespace

std::string BranchesReplacementFolder() {
  std::vector<char> buffer(4096);
  const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  const std::string folder = ExtractDir(std::string(buffer.data(), static_cast<std::size_t>(length)));
  return folder + "/branches/";
}

int PreLoad() { return PreLoadFrom(BranchesReplacementFolder()); }

int PreLoadFrom(const std::string& replacementFolder) {
  std::string base = kEmbeddedBranches;
  qxXMLnodePtr root;
  if (!replacementFolder.empty() && FileType(replacementFolder + "branches.xml") == FILETYPE_FILE) {
    root = qxReadXML(replacementFolder + "branches.xml", 0);
    if (root) base = replacementFolder;
    else PrintError(replacementFolder + "branches.xml could not be read; using the game's own logos");
  }
  if (base == kEmbeddedBranches) root = qxReadXML("branches/branches.xml", 1);
  for (int slot = 0; slot < 4; ++slot) {
    branch_pos[slot] = LogoPosition(root, slot + 1);
    // A replacement logo is decoded now, so that a damaged one still gives way to the game's
    // own; a missing one stays empty.
    const std::string path = base + LogoName(slot);
    branch_image[slot] = base == kEmbeddedBranches ? LoadImage(path) : LoadImage(LoadPixmap(path));
    if (!branch_image[slot] && base != kEmbeddedBranches &&
        FileType(base + LogoName(slot)) == FILETYPE_FILE)
      branch_image[slot] = LoadImage(kEmbeddedBranches + LogoName(slot));
  }
  return 0;
}

void KeepLoadingPicture(bool keep) {
  if (!keep) DropScreenCopy();
  gLoadingCopy = keep ? LoadingCopy::kWanted : LoadingCopy::kNone;
}

int LoadingBarX() { return 512 - ImageWidth(IMAGE_GUI_LOADING_PROGRESS) / 2 - 10; }

void DrawLoadingFrame(float progress) {
  PushGraphicsState();
  SetBlend(ALPHABLEND);
  GameTime = static_cast<float>(Millisecs());
  if (gLoadingCopy != LoadingCopy::kKept || !PutBackUnderBar()) {
    Cls();
    if (IMAGE_GUI_LOADING_BACK) DrawImage(IMAGE_GUI_LOADING_BACK, 0, 0, 0);
    for (int slot = 0; slot < 4; ++slot) {
      if (branch_image[slot] && branch_pos[slot])
        DrawImage(branch_image[slot], branch_pos[slot]->x, branch_pos[slot]->y, 0);
    }
    if (gLoadingCopy != LoadingCopy::kNone)
      gLoadingCopy = KeepScreenCopy() ? LoadingCopy::kKept : LoadingCopy::kNone;
  }
  if (IMAGE_GUI_LOADING_PROGRESS) {
    // Held to 0..1: the running sum may pass 100 by a rounding step.
    const float p = std::clamp(progress / 100.0f, 0.0f, 1.0f);
    const int w = ImageWidth(IMAGE_GUI_LOADING_PROGRESS);
    const int h = ImageHeight(IMAGE_GUI_LOADING_PROGRESS);
    const int x = LoadingBarX();
    PushGraphicsState();
    SetViewport(x, kLoadingBarY, static_cast<int>(static_cast<float>(w) * p), h);
    DrawImage(IMAGE_GUI_LOADING_PROGRESS, static_cast<float>(x), kLoadingBarY, 0);
    PopGraphicsState();
  }
  PopGraphicsState();
}

int DrawLoading(float progress) {
  DrawLoadingFrame(progress);
  PollSystem();
  // Several resources often load within one refresh of the display: only the frames it can
  // show are presented (scaling a full-screen picture costs more than drawing it).
  FlipAtDisplayRate();
  return 0;
}

int LoadResources() {
  ResManager->progressCallback = [](float progress) { DrawLoading(progress); };
  ResManager->ResetLoadingPanel();
  for (const char* scope : {"MainMenu", "Game", "General", "Sound", "Music"})
    ResManager->LoadingPanelAddScope(scope);
  const std::int64_t start = Millisecs();
  KeepLoadingPicture(true);
  ResManager->LoadScope("Sound");
  ResExtractSoundScope();
  ResManager->LoadScope("Music");
  ResExtractMusicScope();
  ResManager->LoadScope("MainMenu");
  ResExtractMainMenuScope();
  ResManager->LoadScope("Game");
  ResExtractGameScope();
  ResManager->LoadScope("General");
  ResExtractGeneralScope();
  FlipHeldFrame();  // the full bar stays on screen while start-up goes on
  KeepLoadingPicture(false);
  Print("Loading time = " + std::to_string(Millisecs() - start));
  return 0;
}
