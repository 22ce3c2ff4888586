// The process's end makes no GL call. A child run of this program opens the screen, draws
// without presenting (quads waiting, textures alive, some of them held by static objects as
// the game holds its fonts and glow pictures) and ends: as the game's quit ends it, as a fatal
// error ends it, or as a test program ends. An exit handler that the child registers last,
// so that it runs first, arms the GL watch (GlWatch.h); from then on, while the other exit
// handlers and the static destructors run, no GL function may be called: the screen was
// closed before the end began, where the driver was still whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GlWatch.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "support/EndCapture.h"
#include "support/FakeNotice.h"
#include "support/OffscreenScreen.h"
#include "support/RunAlone.h"

namespace {

// Set in the environment of a child run: the child's tests are registered there only.
constexpr const char* kChildRun = "VANTOREL_PROGRAM_END_CHILD";

// The child's line once it has drawn: the textures alive follow.
constexpr const char* kDrawnLine = "drawn, textures alive: ";

// Released by their destructors once the end has begun.
TImagePtr gKeptPicture;
TImageFontPtr gKeptFont;

enum class End { kQuit, kFatalError, kTestProgram };

struct EndCase {
  const char* name;
  End end;
  int exitCode;
  // The child also calls GL from an exit handler that runs after the watch is armed: the
  // watch must see it, or its silence in the other cases says nothing.
  bool callsGlAfterEnd;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

const EndCase kEnds[] = {
    {"GameQuit", End::kQuit, 0, false},
    {"FatalError", End::kFatalError, 1, false},
    {"TestProgramEnd", End::kTestProgram, 0, false},
    {"GlCallFromAnExitHandler", End::kTestProgram, 0, true},
};

void Say(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
}

// The child: a screen drawn on and not presented, then its end.
class EndingChild : public ::testing::Test {
 public:
  explicit EndingChild(const EndCase& c) : case_(c) {}

  void TestBody() override {
    ASSERT_TRUE(OpenOffscreenScreen());
    ResetDrawingState();
    Cls();
    gKeptPicture = SolidImage(48, 32, 0xFF2A6FB0);
    gKeptFont = LoadImageFont("incbin::fonts/default.ttf", 20);
    ASSERT_NE(gKeptFont, nullptr);
    DrawImage(gKeptPicture, 40, 40);
    SetImageFont(gKeptFont);
    DrawText("Waiting to be drawn", 40, 100);
    SetImageFont(nullptr);
    DrawRect(300, 300, 20, 20);  // the last quads wait: nothing presents them
    Say(std::string(kDrawnLine) + std::to_string(LiveTextureStats().count));
    if (case_.callsGlAfterEnd) std::atexit([] { glFinish(); });
    std::atexit(gl_watch::Arm);
    switch (case_.end) {
      case End::kQuit:
        EndProgram(0);
      case End::kFatalError:
        notice_.emplace();  // no message box
        RuntimeError("A file the game needs is damaged.");
      case End::kTestProgram:
        return;  // the test program ends as every test program does
    }
  }

 private:
  EndCase case_;
  std::optional<FakeNotice> notice_;
};

[[maybe_unused]] const bool kChildTestsRegistered = [] {
  if (!std::getenv(kChildRun)) return false;
  for (const EndCase& c : kEnds)
    ::testing::RegisterTest("EndingChild", c.name, nullptr, nullptr, __FILE__, __LINE__,
                            [c]() -> ::testing::Test* { return new EndingChild(c); });
  return true;
}();

std::string LinesStartingWith(const std::string& text, const std::string& start) {
  std::string lines;
  for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1))
    lines += text.substr(at, text.find('\n', at) - at) + "\n";
  return lines;
}

class ProgramEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProgramEnd, MakesNoGlCallOnceItHasBegun) {
  const EndCase& c = GetParam();
  std::string output;
  int exitCode = -2;
  RunTestAlone(std::string("EndingChild.") + c.name, kChildRun, output, &exitCode);
  EXPECT_EQ(exitCode, c.exitCode) << output;
  const std::size_t drawn = output.find(kDrawnLine);
  ASSERT_NE(drawn, std::string::npos) << "the child never drew:\n" << output;
  EXPECT_GT(std::atoi(output.c_str() + drawn + std::string(kDrawnLine).size()), 0) << output;
  EXPECT_NE(output.find(gl_watch::kArmedLine), std::string::npos) << "the end never began:\n"
                                                                  << output;
  EXPECT_EQ(LinesStartingWith(output, gl_watch::kUnwatchedLine), "");
  const std::string calls = LinesStartingWith(output, gl_watch::kCallLine);
  if (c.callsGlAfterEnd) EXPECT_EQ(calls, std::string(gl_watch::kCallLine) + "glFinish\n");
  else EXPECT_EQ(calls, "") << "GL called from exit handlers or static destructors";
}

INSTANTIATE_TEST_SUITE_P(Ends, ProgramEnd, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// A test that turns the end into an exception goes on drawing: its screen and its pictures'
// textures stay.
TEST(CaughtEnd, KeepsTheScreen) {
  const bool wasOpen = GraphicsOpen();
  ASSERT_TRUE(OpenOffscreenScreen());
  const TImagePtr picture = SolidImage(8, 8, 0xFF20A040);
  ASSERT_NE(ImageFrameTexture(picture, 0), 0u);
  EndCapture end;
  EXPECT_EQ(end.Run([] { EndProgram(0); }), 0);
  EXPECT_TRUE(GraphicsOpen());
  EXPECT_NE(picture->Frames()[0].page, nullptr) << "the picture lost its texture";
  if (!wasOpen) CloseGraphics();
}

// The watch is only as good as its list: every GL function the framework and the game call
// by name is on it.
TEST(GlWatch, WatchesEveryGlFunctionTheGameCalls) {
  const std::string command =
      "nm -u '" VANTOREL_FRAMEWORK_LIBRARY "' '" VANTOREL_GAME_LIBRARY "' 2>/dev/null";
  FILE* nm = ::popen(command.c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> called;
  char line[512];
  while (std::fgets(line, sizeof line, nm)) {
    std::istringstream words(line);
    std::string kind, name;
    if (!(words >> kind >> name) || kind != "U") continue;
    if ((name.size() > 2 && name.starts_with("gl") && std::isupper(name[2])) ||
        name.starts_with("SDL_GL_"))
      called.insert(name);
  }
  EXPECT_EQ(::pclose(nm), 0) << command;
  ASSERT_TRUE(called.contains("glBegin")) << "nm found no GL calls";
  const std::vector<std::string> watched = gl_watch::Watched();
  for (const std::string& name : called)
    EXPECT_NE(std::find(watched.begin(), watched.end(), name), watched.end())
        << name << " is called but not watched (add it to GlWatch.cpp)";
}

}  // namespace
