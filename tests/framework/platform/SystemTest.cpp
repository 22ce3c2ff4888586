#include "framework/platform/System.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(System, SeededRandomNumbersRepeatAndStayInRange) {
  auto draw = [] {
    std::vector<double> values;
    for (int i = 0; i < 50; ++i) {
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
    EXPECT_LT(first[i + 1], 2.0);
  }
  EXPECT_EQ(Rand(7, 7), 7);
  EXPECT_EQ(Rnd(1.5, 1.5), 1.5);
}

TEST(System, PrintGoesToTheInstalledHandler) {
  std::vector<std::string> lines;
  SetPrintHandler([&](const std::string& line) { lines.push_back(line); });
  Print("Loading time = 12");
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
  EXPECT_EQ(end.Run([] { RuntimeError("images/x.png not found"); }), 1);
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(notice.notices[0].text, "images/x.png not found");
  EXPECT_TRUE(notice.notices[0].serious);

  EXPECT_EQ(end.Run([] { EndProgram(3); }), 3);
  EXPECT_EQ(end.Run([] { Notify("just a notice"); }), std::nullopt);
  EXPECT_FALSE(notice.notices.back().serious);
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
    EXPECT_EQ(Millisecs(), 120);
    EXPECT_EQ(clock.delayed, 16);

    random.ScriptInts({5, 99});
    random.ScriptFloats({0.25});
    EXPECT_EQ(Rand(0, 10), 5);
    EXPECT_EQ(Rnd(0, 1), 0.25);
    EXPECT_EQ(Rand(0, 10), 99) << "scripted answers come as given";
    EXPECT_TRUE(random.ScriptUsedUp());
    int drawn = Rand(3, 4);
    EXPECT_TRUE(drawn == 3 || drawn == 4);
    ASSERT_EQ(random.calls.size(), 4u);
    EXPECT_FALSE(random.calls[1].integer);
    EXPECT_EQ(random.calls[3].low, 3);
  }
  EXPECT_EQ(&Clock(), realClock);
  EXPECT_EQ(&Random(), realRandom);
  EXPECT_EQ(&Notice(), realNotice);
}

}  // namespace
