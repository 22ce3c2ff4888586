// A medal of the statistics window: dark until shown, its brightening over time, the sound
// and glint at its end, and the mouse on its rectangle.
#include "game/screens/Medal.h"

#include <gtest/gtest.h>

#include "ScreensWorld.h"
#include "support/RecordingAnchor.h"
#include "game/foundation/Options.h"
#include "support/FakeAudio.h"

namespace {

class MedalTest : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    TOptions::SoundVolume = 1.0f;
    sprite = std::make_shared<CImage>();
    sprite->SetImage(TAnimImage::Load2("IMAGE_GUI_MEDALS_SUN", -1));
    sprite->SetPos(100, 50);
    sprite->UpdateDimensions();
    medal = CMedal::Create(sprite, CColor::Create(100, 100, 100, 128), 16);
  }
  std::vector<int> Tint() const { return {medal->color->r, medal->color->g, medal->color->b, medal->color->a}; }
  int Cues() const { return static_cast<int>(audio.channels.size()); }
  // Puts a recording anchor in the medal's own anchor's place.
  std::shared_ptr<RecordingAnchor> Listen() {
    auto anchor = RecordingAnchor::Create(medal->hint->GetId());
    medal->hint = anchor;
    return anchor;
  }

  FakeAudio audio;
  CImagePtr sprite;
  CMedalPtr medal;
};

TEST_F(MedalTest, StartsDarkWithItsAnchorDisabled) {
  EXPECT_EQ(Tint(), (std::vector<int>{100, 100, 100, 128}));
  EXPECT_EQ(medal->hint->GetId(), 16);
  EXPECT_EQ(medal->hint->disabled, 1);
  EXPECT_TRUE(sprite->GetFlags() & CImage::FLAG_HOLD);
  EXPECT_EQ(medal->rect.x, 100);
  EXPECT_EQ(medal->rect.w, 35);
  EXPECT_EQ(medal->rect.h, 36);
  // Centred sprites have their rectangle around the position.
  auto centred = std::make_shared<CImage>();
  centred->SetImage(TAnimImage::Load2("IMAGE_GUI_MEDALS_CROWN", -1));
  centred->SetPos(100, 50);
  centred->UpdateDimensions();
  centred->AddFlags(CImage::FLAG_CENTRED);
  CMedalPtr crown = CMedal::Create(centred, CColor::Create(0, 0, 0, 0), 19);
  EXPECT_EQ(crown->rect.x, 100 - 22);
  EXPECT_EQ(crown->rect.y, 50 - 22);
}

TEST_F(MedalTest, BrightensAfterItsDelayAndEndsWithItsSound) {
  TSoundPtr sound = audio.LoadSound("medal.ogg", false);
  medal->Show(500, 700, sound);
  EXPECT_EQ(medal->hint->disabled, 0);
  struct Step {
    int updates;  // of 50 ms each
    std::vector<int> tint;
    bool held;
    int cues;
  };
  const Step steps[] = {
      {14, {100, 100, 100, 128}, true, 0},  // the delay: 700 ms dark
      {6, {178, 178, 178, 192}, true, 0},   // halfway through the fade
      {4, {240, 240, 240, 243}, true, 0},   // 50 ms before its end
      {1, {255, 255, 255, 255}, false, 1},  // the update after the time ran out
      {10, {255, 255, 255, 255}, false, 1}, // and nothing more
  };
  for (const Step& s : steps) {
    for (int k = 0; k < s.updates; ++k) medal->Update(50);
    EXPECT_EQ(Tint(), s.tint) << s.updates;
    EXPECT_EQ((sprite->GetFlags() & CImage::FLAG_HOLD) != 0, s.held);
    EXPECT_EQ(Cues(), s.cues);
  }
}

TEST_F(MedalTest, ShownAtOnceIgnoresTheDelayAndPlaysNothing) {
  medal->Show(0, 700, audio.LoadSound("medal.ogg", false));
  EXPECT_EQ(Tint(), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_FALSE(sprite->GetFlags() & CImage::FLAG_HOLD);
  medal->Update(2000);
  EXPECT_EQ(Cues(), 0);
}

TEST_F(MedalTest, MouseOnItsRectangle) {
  struct Click {
    int x, y;
    int taken;
  };
  auto anchor = Listen();
  // Left and top edges inside, right and bottom edges outside.
  const Click clicks[] = {{100, 50, 1}, {134, 85, 1}, {135, 60, 0}, {110, 86, 0}, {99, 60, 0}};
  for (const Click& c : clicks) EXPECT_EQ(medal->OnMouseClick(c.x, c.y, c.x + 300, c.y + 200), c.taken) << c.x;
  EXPECT_EQ(anchor->widgetClicks, (std::vector<std::vector<std::int32_t>>{{16, 1}, {16, 1}})) << "dark: disabled";
  medal->hovered = 0;
  medal->OnMouseMove(110, 60);
  medal->OnMouseMove(111, 61);
  medal->OnMouseMove(10, 10);
  medal->OnMouseMove(11, 10);
  medal->OnMouseMove(110, 60);
  EXPECT_EQ(anchor->enters, 2);
  EXPECT_EQ(anchor->leaves, 1);
  medal->Show(0, 0, nullptr);
  anchor->widgetClicks.clear();
  medal->OnMouseClick(110, 60, 0, 0);
  EXPECT_EQ(anchor->widgetClicks, (std::vector<std::vector<std::int32_t>>{{16, 0}}));
}

TEST_F(MedalTest, DrawnInItsTint) {
  sprite->SetImage(TAnimImage::Load2("IMAGE_GUI_MEDALS_SUN", -1));
  // One white frame stands in for the art, so the tint is what reaches the screen.
  sprite->anim->image = SolidImage(35, 36, 0xFFFFFFFF);
  sprite->anim->frames = 0;
  medal->color = CColor::Create(100, 100, 100, 255);
  medal->Draw();
  Grab();
  ExpectPixels({{110, 60, 0x646464}, {99, 60, 0x000000}});
  // The crown's colour keeps it off the screen until it lights up.
  Cls();
  medal->color = CColor::Create(0, 0, 0, 255);
  medal->Draw();
  Grab();
  ExpectPixels({{110, 60, 0x000000}});
}

}  // namespace
