/*
 * Runs the game as its main loop would, but under test control, and gives the process back
 * afterwards. Each constructor sets up the home: a temporary one, or a given one that is set as
 * HOME. Each one also hooks the scripted input so that the fake clock moves on by one frame before
 * every poll. Start makes the program state fresh and runs the game's start-up. Frame and RunUntil
 * then step the main loop, and the destructor shuts the game down and puts HOME back.
 */
#include "GameRun.h"

#include <cstdlib>

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Startup.h"
#include "game/screens/MainMenu.h"
#include "framework/widgets/Dialog.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/Map.h"
#include "support/EndCapture.h"

// Each part starts with a space so the text can be added straight onto a failure message; if
// nothing is shown, the result is " nothing".
std::string ScreenText() {
  std::string text;
  if (const auto dialog = gWidgetManager ? std::dynamic_pointer_cast<TDialog>(gWidgetManager->modal) : nullptr)
    text += " dialog=" + dialog->id;
  if (gHelpWindow && gHelpWindow->visible) text += " help";
  if (gMainMenu && gMainMenu->visible) text += " menu";
  if (gMap && gMap->visible) text += " map";
  if (gPlay && gPlay->visible && gPlay->GetLevel())
    text += " level=" + std::to_string(gPlay->GetLevel()->GetNumber()) +
            " state=" + std::to_string(gPlay->GetLevel()->GetState());
  return text.empty() ? " nothing" : text;
}

// Only a dialog whose result is still negative, meaning it has no answer yet, counts as waiting.
std::string ModalId() {
  const auto dialog = gWidgetManager ? std::dynamic_pointer_cast<TDialog>(gWidgetManager->modal) : nullptr;
  return dialog && dialog->result < 0 ? dialog->id : "";
}

std::uint32_t GameRun::Seed() { return static_cast<std::uint32_t>(EnvNumber("VANTOREL_CAMPAIGN_SEED", 1)); }

// Only plain digits are accepted, so "-5", " 7" or an empty value all give the fallback. Any value
// above 100000000 also gives the fallback, which keeps n * 10 well inside a long.
long GameRun::EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  long n = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return fallback;
    n = n * 10 + (*p - '0');
    if (n > 100000000) return fallback;
  }
  return n;
}

GameRun::GameRun() : home_(std::make_unique<TempHome>()) {
  input.beforePoll = [this] {
    clock.Advance(LevelPlayer::kFrameMs);
    if (beforePoll) beforePoll();
  };
}

// There is no TempHome here, so UserFolder falls back on homePath_.
GameRun::GameRun(const std::string& home) {
  if (const char* old = std::getenv("HOME")) savedHome_ = old;
  homePath_ = home;
  ::setenv("HOME", home.c_str(), 1);
  input.beforePoll = [this] {
    clock.Advance(LevelPlayer::kFrameMs);
    if (beforePoll) beforePoll();
  };
}

GameRun::~GameRun() {
  // The game ends in order, as its Quit does, so nothing outlives what it needs.
  if (started_) {
    EndCapture capture;
    capture.Run([] { SafeShutdown(); });
  }
  // Only a run given a home changed HOME, so only that run restores it.
  if (!homePath_.empty()) ::setenv("HOME", savedHome_.c_str(), 1);
}

std::string GameRun::UserFolder() const {
  return (home_ ? home_->Home() : homePath_) + "/.kelvoVantorel/";
}

void GameRun::AnswerAsAPlayer(const std::string& profileName) {
  input.typing["createprofile"] = profileName;
  input.defaults["createprofile"] = 1;      // OK
  input.defaults["in_game_try_again"] = 1;  // try again
  input.defaults["help_window"] = CHelpWindow::kOk;
  input.defaults["continue"] = CMainMenu::kContinueContinue;
}

bool GameRun::Start() {
  // This is set before start-up runs, so a failed start is still shut down by the destructor.
  started_ = true;
  state_.MakeFresh();
  return StartGame() == 0;
}

void GameRun::Frame(bool draw) {
  // The main loop's frame; an undrawn one leaves out the drawing and the flip, a drawn one
  // reads its picture back before the flip.
  ++frames;
  if (draw) Cls();
  if (gMouse) gMouse->Update();
  if (gFrameSync) gFrameSync->Update();
  if (FPSCounter) FPSCounter->GetFPS();
  GameTime = static_cast<float>(Millisecs());
  const float step = gFrameSync ? gFrameSync->step : 0.0f;
  if (gWidgetManager) gWidgetManager->Update(step);
  if (gMusic) gMusic->Update(step);
  if (draw) {
    ++drawn;
    if (gWidgetManager) gWidgetManager->Draw();
    if (gMouse) gMouse->Draw();
    if (const TPixmapPtr shot = checkPictures ? GrabScreen() : nullptr) {
      const std::uint32_t* px = shot->Pixels();
      const long n = static_cast<long>(shot->Width()) * shot->Height();
      bool flat = true;
      // Only every 97th pixel is compared with the first one, which keeps the check cheap.
      for (long i = 1; i < n && flat; i += 97) flat = px[i] == px[0];
      if (flat) ++flatPictures;
    }
  }
  PollSystem();
  // The quit handler runs after the poll that may carry the request, and before the flip.
  if (gQuitRequestHandler && Input().QuitRequested()) gQuitRequestHandler();
  if (draw) FlipNoWait();
}

// done() is checked before each frame and once more after the limit. With drawEvery 200, frames 0,
// 200, 400 and so on are drawn; with drawEvery 0, no frame is drawn.
bool GameRun::RunUntil(const std::function<bool()>& done, long maxFrames) {
  for (long k = 0; k < maxFrames; ++k) {
    if (done()) return true;
    Frame(drawEvery > 0 && frames % drawEvery == 0);
  }
  return done();
}
