// A location backdrop drawn for real around a board, as the in-game screen draws it: the
// sun and the pictures behind the board, the board, the pictures in front; the ice of past
// levels gone and melting ice fading.
#include <gtest/gtest.h>

#include "LocationWorld.h"
#include "game/scenery/Location.h"
#include "game/scenery/Sun.h"
#include "support/OffscreenScreen.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF, kYellow = 0xFFFFFF00, kGrey = 0xFF808080;

class BackdropDrawingTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    CLayerRenderer::Clear();
    CLocation::g_LastLoadedLocation = -1;
    Art("BACK", 200, 100, kRed);
    Art("ICE", 50, 50, kBlue);
    Art("ICE2", 50, 50, kGreen);
    Art("FRONT", 30, 30, kWhite);
    Art("NEITHER", 20, 20, kMagenta);
    Art("IMAGE_SUN", 20, 20, kYellow);
    Art("IMAGE_SUN_BACK", 40, 40, kGrey);
    CSun::LoadFrom(nullptr);
  }
  void TearDown() override {
    CLayerRenderer::Clear();
    CLocation::g_LastLoadedLocation = -1;
  }
  void Art(const std::string& id, int w, int h, std::uint32_t argb) {
    sandbox.LoadedImage(id, w, h)->data = SolidImage(w, h, argb);
  }
  // The in-game screen's order, with a cyan strip standing for the board.
  void DrawScreen() {
    Cls();
    CLayerRenderer::Render(-5000, 129);
    SetColor(0, 255, 255);
    DrawRect(0, 60, 200, 10);
    SetColor(255, 255, 255);
    CLayerRenderer::Render(130, 5000);
    Grab();
  }
  CLevelInfoPtr Level(int index) {
    return LocationLevel(1, index,
                         {{"BACK", 0, 0, 70, 0}, {"ICE", 20, 20, 72, 2}, {"ICE2", 100, 20, 71, 1},
                          {"FRONT", 40, 55, 150, 0}, {"NEITHER", 150, 40, 129, 0}});
  }
  ResSandbox sandbox;
};

TEST_F(BackdropDrawingTest, LayersDrawInOrderAroundTheBoardAndPastIceIsGone) {
  CSunPtr sun = CSun::Create2(Vector2(300, 50));
  const struct {
    int index;
    std::uint32_t ice, ice2;
  } levels[] = {{0, 0x0000FF, 0x00FF00}, {1, 0x0000FF, 0xFF0000}, {2, 0xFF0000, 0xFF0000}};
  for (const auto& l : levels) {
    SCOPED_TRACE("level index " + std::to_string(l.index));
    CLayerRenderer::Clear();  // as every level's start does
    CLayerSun::Create(sun, 10);
    CLocation location;
    location.Load(*Level(l.index));
    DrawScreen();
    ExpectPixels({
        {10, 10, 0xFF0000},   // the scene
        {30, 30, l.ice},      // its ice on top until it has melted
        {110, 30, l.ice2},
        {10, 65, 0x00FFFF},   // the board over what lies behind it
        {45, 65, 0xFFFFFF},   // what lies in front over the board
        {155, 45, 0xFF0000},  // layer 129 is drawn by neither pass
        {300, 50, 0xFFFF00},  // the sun, centred on its position
        {284, 50, 0x808080},  // and its halo behind it
    });
  }
}

TEST_F(BackdropDrawingTest, MeltingIceFadesOutOverItsTime) {
  CLocation location;
  location.Load(*Level(1));  // level 2: ICE melts at its end
  location.Melt(1000);
  location.Update(500);
  DrawScreen();
  const std::uint32_t half = Pixel(30, 30);
  EXPECT_NEAR(static_cast<int>(half >> 16), 128, 2);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);
  EXPECT_EQ(Pixel(110, 30), 0xFF0000u) << "ICE2 melted a level ago";
  location.Update(500);
  DrawScreen();
  EXPECT_EQ(Pixel(30, 30), 0xFF0000u);
  EXPECT_EQ(Pixel(45, 65), 0xFFFFFFu) << "the alpha of the others is untouched";
}

}  // namespace
