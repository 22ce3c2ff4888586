// A sample dialog put together from the interface art the way the game's widgets lay it
// out (nine-part frame, top decoration, title, labels, sliders, check boxes, buttons and
// the hand cursor), on the real screen. VANTOREL_SCREENSHOTS keeps a picture of it.
#include <gtest/gtest.h>

#include <string>

#include "Manifest.h"
#include "Screenshots.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/GifLoader.h"
#include "framework/widgets/Slices.h"
#include "support/OffscreenScreen.h"

namespace {

// The options dialog's place and size on the screen.
constexpr int kX = 322, kY = 182, kW = 380, kH = 404;

class SampleDialog : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    InitGIFLoader();
    records = ReadManifest();
  }
  TImagePtr Image(const std::string& id) {
    const ManifestRecord* r = FindRecord(records, id);
    TImagePtr image = r ? LoadImage("incbin::" + r->path) : nullptr;
    EXPECT_NE(image, nullptr) << id;
    return image;
  }
  TFontPtr Font(const std::string& id) {
    const ManifestRecord* r = FindRecord(records, id);
    EXPECT_NE(r, nullptr) << id;
    return r ? TFont::LoadFont(r->path) : nullptr;
  }

  void Text(const TFontPtr& font, int x, int baseline, const std::string& text, int r, int g, int b) {
    font->DrawStringEx(x, baseline, text, CColor::Create(r, g, b, 255));
  }

  // A dialog button: the strip's caps and tiled middle, the over look on top while
  // hovered, and the caption 15 pixels below the vertical centre.
  void Button(int x, int y, int w, int h, const std::string& caption, bool hovered) {
    SetOrigin(x, y);
    DrawThreeSlice(button, x, y, w, h);
    if (hovered) DrawThreeSlice(buttonOver, x, y, w, h);
    SetOrigin(0, 0);
    int ty = y + h / 2 - body->GetHeight() / 2 + 15;
    int tx = x + w / 2 - body->StringWidth(caption) / 2;
    if (hovered) Text(body, tx, ty, caption, 0, 95, 202);
    else Text(body, tx, ty, caption, 0, 97, 146);
  }

  void Slider(int x, int y, int w, float value) {
    int h = std::max(ImageHeight(track) , ImageHeight(thumb));
    SetOrigin(x, y);
    DrawThreeSlice(track, x, y, w, h);
    MidHandleImage(thumb);
    DrawImage(thumb, (w - 46) * value + 23, h / 2 - 3);
    SetOrigin(0, 0);
  }

  void DrawDialog() {
    button = CutImage(Image("IMAGE_GUI_STANDARDBUTTON"), 3, 1);
    buttonOver = CutImage(Image("IMAGE_GUI_STANDARDBUTTON_OVER"), 3, 1);
    track = CutImage(Image("IMAGE_GUI_SLIDER"), 3, 1);
    thumb = Image("IMAGE_GUI_SLIDERER");
    body = Font("FONT_DEFAULT");
    TImagePtr frame = CutImage(Image("IMAGE_GUI_FRAME"), 3, 3);
    TImagePtr dekor = Image("IMAGE_GUI_DEKOR");
    TImagePtr checked = Image("IMAGE_GUI_CHECKBOX_CHECKED"), unchecked = Image("IMAGE_GUI_CHECKBOX");
    TImagePtr hand = Image("IMAGE_GUI_CURSOR_HAND");
    TFontPtr header = Font("FONT_HEADER");
    ASSERT_TRUE(button && buttonOver && track && thumb && body && frame && dekor && checked &&
                unchecked && hand && header);

    SetBlend(ALPHABLEND);
    SetOrigin(kX, kY);
    DrawNineSlice(frame, kX, kY, kW, kH);
    SetOrigin(0, 0);
    DrawImage(dekor, kX + kW / 2 - ImageWidth(dekor) / 2, kY - ImageHeight(dekor) / 2 - 10);

    Text(header, kX + kW / 2 - header->StringWidth("Options") / 2, kY + 72, "Options", 255, 255, 255);
    for (auto [text, y] : {std::pair{"Music volume", 120}, std::pair{"Sound volume", 180}})
      Text(body, kX + kW / 2 - body->StringWidth(text) / 2, kY + y, text, 0, 90, 130);
    Slider(kX + 56, kY + 126, 270, 0.7f);
    Slider(kX + 56, kY + 186, 270, 0.35f);
    const char* boxes[] = {"Full Screen", "Custom Cursor", "Show Hints"};
    for (int i = 0; i < 3; ++i) {
      DrawImage(i == 1 ? unchecked : checked, kX + 95, kY + 222 + 30 * i);
      Text(body, kX + 122, kY + 244 + 30 * i, boxes[i], 0, 90, 130);
    }
    Button(kX + 22, kY + 320, 167, 49, "OK", false);
    Button(kX + 187, kY + 320, 167, 49, "Cancel", true);
    MidHandleImage(hand);
    DrawImage(hand, kX + 187 + 112, kY + 320 + 30);
  }

  std::vector<ManifestRecord> records;
  TImagePtr button, buttonOver, track, thumb;
  TFontPtr body;
};

}  // namespace

TEST_F(SampleDialog, FillsItsRectangleWithTheDecorationAbove) {
  DrawDialog();
  Grab();
  PixelBox box = LitBox();
  // The frame's soft shadow leaves a few faint pixels round the panel.
  EXPECT_GE(box.left, kX);
  EXPECT_LE(box.left, kX + 3);
  EXPECT_LE(box.right, kX + kW - 1);
  EXPECT_GE(box.right, kX + kW - 4);
  EXPECT_LE(box.bottom, kY + kH - 1);
  EXPECT_GE(box.bottom, kY + kH - 4);
  // The decoration stands over the top edge, on the screen.
  EXPECT_LT(box.top, kY);
  EXPECT_GE(box.top, 0);

  // Between the title and the first label the dialog shows its plain inside: the centre
  // cell of the frame, opaque.
  TPixmapPtr frame = LoadPixmap("incbin::" + FindRecord(records, "IMAGE_GUI_FRAME")->path);
  ASSERT_NE(frame, nullptr);
  std::uint32_t centre = frame->ReadPixel(frame->Width() / 2, frame->Height() / 2);
  EXPECT_EQ(centre >> 24, 255u);
  EXPECT_EQ(Pixel(kX + 30, kY + 95), centre & 0xFFFFFF);
  EXPECT_EQ(Pixel(kX + kW - 30, kY + 300), centre & 0xFFFFFF);
}

TEST_F(SampleDialog, PictureOverTheLoadingScreen) {
  DrawImage(Image("IMAGE_GUI_LOADING_BACK"), 0, 0);
  DrawDialog();
  Grab();
  EXPECT_FALSE(LitBox().Empty());
  SaveScreenshot(shot, "sample_dialog");
}
