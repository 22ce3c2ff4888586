/*
 * Tests the system services: seeded random numbers, the print handler, trigonometry in degrees,
 * runtime errors and program end, notice boxes and their wrapping, and the fake clock, random and
 * notice services. The fakes replace the real services while they live and restore them when they
 * go out of scope.
 */
#include "framework/platform/System.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(System, SeededRandomNumbersRepeatAndStayInRange) {
  auto draw = [] {
    std::vector<double> values;
    for (int i = 0; i < 50; ++i) {
      // Rand takes its bounds in either order and includes both, so values fall from 3 to 10.
      values.push_back(Rand(10, 3));  // bounds in either order
      values.push_back(Rnd(-2.0, 2.0));
    }
    return values;
  };
  SeedRnd(1234);
  std::vector<double> first = draw();
  SeedRnd(1234);
  EXPECT_EQ(draw(), first);
  for (std::size_t i = 0; i < first.size(); i += 2) {
    EXPECT_GE(first[i], 3);
    EXPECT_LE(first[i], 10);
    EXPECT_GE(first[i + 1], -2.0);
    // Rnd stays below its upper bound, unlike Rand.
    EXPECT_LT(first[i + 1], 2.0);
  }
  // Equal bounds give that bound for both Rand and Rnd.
  EXPECT_EQ(Rand(7, 7), 7);
  EXPECT_EQ(Rnd(1.5, 1.5), 1.5);
}

TEST(System, PrintGoesToTheInstalledHandler) {
  std::vector<std::string> lines;
  SetPrintHandler([&](const std::string& line) { lines.push_back(line); });
  Print("Loading time = 12");
  // DebugLog output does not reach the print handler.
  DebugLog("File already loaded x");  // discarded
  SetPrintHandler(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"Loading time = 12"});
}

TEST(System, TrigonometryInDegrees) {
  const struct {
    double degrees, sin, cos;
  } cases[] = {{0, 0, 1}, {90, 1, 0}, {180, 0, -1}, {-90, -1, 0}, {30, 0.5, 0.8660254037844386}};
  for (const auto& c : cases) {
    EXPECT_NEAR(SinDeg(c.degrees), c.sin, 1e-12) << c.degrees;
    EXPECT_NEAR(CosDeg(c.degrees), c.cos, 1e-12) << c.degrees;
  }
}

}  // namespace

#include "support/EndCapture.h"
#include "support/FakeClock.h"
#include "support/FakeNotice.h"
#include "support/FakeRandom.h"

namespace {

TEST(System, RuntimeErrorShowsASeriousNoticeAndEndsTheProgram) {
  FakeNotice notice;
  EndCapture end;
  // Run gives the exit code the call ended with, here 1 for a runtime error.
  EXPECT_EQ(end.Run([] { RuntimeError("images/x.png not found"); }), 1);
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(notice.notices[0].text, "images/x.png not found");
  EXPECT_TRUE(notice.notices[0].serious);

  EXPECT_EQ(end.Run([] { EndProgram(3); }), 3);
  // A plain notice does not end the program, so Run gives no code.
  EXPECT_EQ(end.Run([] { Notify("just a notice"); }), std::nullopt);
  EXPECT_FALSE(notice.notices.back().serious);
}

TEST(System, ANoticeGoesOnceToStandardErrorAndToTheBox) {
  FakeNotice notice;
  std::vector<std::string> lines;
  SetPrintHandler([&](const std::string& line) { lines.push_back(line); });
  Notify("The options file was damaged.");
  SetPrintHandler(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"The options file was damaged."});
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(notice.notices[0].text, "The options file was damaged.");
}

TEST(System, NoticeTextIsWrappedToTheScreen) {
  // The box draws its text in the X server's 12-point fixed font, 7 pixels a character at
  // 75 dpi; at 10 pixels a character with the box's margins the lines still fit the screen.
  static_assert(kNoticeColumns * 10 + 2 * 40 <= 1024);
  const struct {
    std::string text, wrapped;
  } cases[] = {
      {"short", "short"},
      {"the quick brown fox jumps over the lazy dog", "the quick brown fox\njumps over the lazy\ndog"},
      {"kept as /home/user/.kelvoVantorel/saves.dat.bad.", "kept as\n/home/user/\n.kelvoVantorel/\nsaves.dat.bad."},
      {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst\nuvwxyz"},
      {"one\ntwo  three", "one\ntwo three"},
      {"twenty characters ok", "twenty characters ok"},
  };
  // Lines break at blanks; a word longer than 20 breaks after a slash if it can, else at 20
  // characters; doubled blanks collapse while given line breaks stay.
  for (const auto& c : cases) EXPECT_EQ(WrapNotice(c.text, 20), c.wrapped) << c.text;

  // The game's longest notices, with a deep home folder: every line fits, and nothing but
  // the blanks the lines break at is lost.
  const std::string folder = "/home/" + std::string(90, 'n') + "/deeper/still/.kelvoVantorel/";
  const std::string notices[] = {
      "The profile file " + folder + "saves.dat is damaged; the game starts without profiles. The old file "
          "was kept as " + folder + "saves.dat.bad.",
      "The saved game " + folder + "A%2Fplayer.sav was damaged and could not be continued; the game goes on "
          "without it. The damaged file was kept as " + folder + "A%2Fplayer.sav.bad.",
  };
  // Removing blanks and line breaks from both texts shows that wrapping added or lost no other
  // character.
  const auto squeeze = [](std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
  };
  for (const std::string& text : notices) {
    const std::string wrapped = WrapNotice(text);
    EXPECT_EQ(squeeze(wrapped), squeeze(text));
    std::size_t from = 0, longest = 0, lines = 0;
    // The condition from <= size still visits the last line, which has no line break after it.
    for (std::size_t end; from <= wrapped.size(); from = end + 1, ++lines) {
      end = wrapped.find('\n', from);
      if (end == std::string::npos) end = wrapped.size();
      longest = std::max(longest, end - from);
      EXPECT_NE(wrapped[from], ' ') << "no line starts with a blank";
    }
    EXPECT_LE(longest, kNoticeColumns) << wrapped;
    // A lower bound on the line count: text of length L needs more than L / kNoticeColumns lines.
    EXPECT_GT(lines, text.size() / kNoticeColumns) << wrapped;
  }
}

TEST(System, FakesStandInForTheServicesAndGiveThemBack) {
  IClock* realClock = &Clock();
  IRandom* realRandom = &Random();
  INotice* realNotice = &Notice();
  {
    FakeClock clock(100);
    FakeRandom random;
    FakeNotice notice;
    EXPECT_EQ(Millisecs(), 100);
    Delay(16);
    clock.Advance(4);
    // 100 at start, plus 16 from Delay, plus 4 from Advance, gives 120, so Delay moves the fake
    // clock.
    EXPECT_EQ(Millisecs(), 120);
    EXPECT_EQ(clock.delayed, 16);

    random.ScriptInts({5, 99});
    random.ScriptFloats({0.25});
    EXPECT_EQ(Rand(0, 10), 5);
    EXPECT_EQ(Rnd(0, 1), 0.25);
    // Scripted answers are returned even when they lie outside the asked range.
    EXPECT_EQ(Rand(0, 10), 99) << "scripted answers come as given";
    EXPECT_TRUE(random.ScriptUsedUp());
    // Once the script is used up, draws fall back to values within the bounds.
    int drawn = Rand(3, 4);
    EXPECT_TRUE(drawn == 3 || drawn == 4);
    // Every call is recorded, scripted or not: calls[1] is the Rnd call and calls[3] the Rand(3,
    // 4) call.
    ASSERT_EQ(random.calls.size(), 4u);
    EXPECT_FALSE(random.calls[1].integer);
    EXPECT_EQ(random.calls[3].low, 3);
  }
  EXPECT_EQ(&Clock(), realClock);
  EXPECT_EQ(&Random(), realRandom);
  EXPECT_EQ(&Notice(), realNotice);
}

}  // namespace
