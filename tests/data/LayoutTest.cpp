// The window layouts (properties/gui.xml and properties/mainmenu.xml) as the screens will
// build them: every element a screen asks for is there and found by the builders' look-up,
// every text and resource they name exists, and every window fits the screen with its
// buttons, sliders, check boxes and labels inside it and clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Screenshots.h"
#include "framework/core/NumberScan.h"
#include "framework/core/Values.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/GifLoader.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Pixmap.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/Slices.h"
#include "framework/widgets/WordWrap.h"
#include "framework/xml/XMLNode.h"
#include "framework/xml/XMLReader.h"
#include "support/OffscreenScreen.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
// Rim and border of the dialog frame: nothing of a window's content stands on it.
constexpr int kFrameBorder = 18;
// Room a caption leaves on either side inside its button's rounded ends.
constexpr int kCaptionSide = 10;
// How far a centred label (a title, most of all) may stand from the window's middle.
constexpr float kTitleSlack = 30;
// Least brightness step between a label's text and the window under it.
constexpr int kContrast = 80;
// A profile name as long as the name field takes.
const char kLongName[] = "Maximilian Oakshield";

// ---- What the screens ask of the layout files --------------------------------------------

enum class Kind { Window, Button, Slider, CheckBox };

struct Wanted {
  const char* window;  // the window id the screen gives itself
  const char* id;      // the element's id (the window's own id for Kind::Window)
  Kind kind;
};

// Every window, button, slider and check box that a screen builds by its ids.
const Wanted kWanted[] = {
    {"statistics_window", "statistics_window", Kind::Window},
    {"statistics_window", "ok", Kind::Button},
    {"bonus_statistics_window", "bonus_statistics_window", Kind::Window},
    {"bonus_statistics_window", "ok", Kind::Button},
    {"paused", "paused", Kind::Window},
    {"paused", "music_slider", Kind::Slider},
    {"paused", "sound_slider", Kind::Slider},
    {"paused", "fullscreen_checkbox", Kind::CheckBox},
    {"paused", "customcursors_checkbox", Kind::CheckBox},
    {"paused", "showhelp_checkbox", Kind::CheckBox},
    {"paused", "menu_button", Kind::Button},
    {"paused", "continue_button", Kind::Button},
    {"options", "options", Kind::Window},
    {"options", "music_slider", Kind::Slider},
    {"options", "sound_slider", Kind::Slider},
    {"options", "fullscreen_checkbox", Kind::CheckBox},
    {"options", "customcursors_checkbox", Kind::CheckBox},
    {"options", "showhelp_checkbox", Kind::CheckBox},
    {"options", "menu_button", Kind::Button},
    {"options", "continue_button", Kind::Button},
    {"map_window", "map_window", Kind::Window},
    {"map_window", "menu", Kind::Button},
    {"map_window", "play", Kind::Button},
    {"map_window", "replay", Kind::Button},
    {"hint", "hint", Kind::Window},
    {"hint", "checkbox", Kind::CheckBox},
    {"help_window", "ok_text", Kind::Button},
    {"help_window", "credits_text", Kind::Button},
    {"help_window", "page1_text", Kind::Button},
    {"help_window", "page2_text", Kind::Button},
    {"mainmenu", "mainmenu", Kind::Window},
    {"mainmenu", "play", Kind::Button},
    {"mainmenu", "highscores", Kind::Button},
    {"mainmenu", "options", Kind::Button},
    {"mainmenu", "help", Kind::Button},
    {"mainmenu", "quit", Kind::Button},
    {"usermanagement", "usermanagement", Kind::Window},
    {"usermanagement", "rename", Kind::Button},
    {"usermanagement", "ok", Kind::Button},
    {"usermanagement", "delete", Kind::Button},
    {"usermanagement", "cancel", Kind::Button},
    {"usermanagement", "scrollup", Kind::Button},
    {"usermanagement", "scrolldown", Kind::Button},
    {"createprofile", "createprofile", Kind::Window},
    {"createprofile", "ok", Kind::Button},
    {"createprofile", "cancel", Kind::Button},
    {"renameprofile", "renameprofile", Kind::Window},
    {"renameprofile", "ok", Kind::Button},
    {"renameprofile", "cancel", Kind::Button},
    {"records", "records", Kind::Window},
    {"records", "ok", Kind::Button},
    {"records", "clear", Kind::Button},
    {"credits", "credits", Kind::Window},
    {"credits", "ok", Kind::Button},
};

// The buttons that end each window the game opens over the others: a window without one
// would hold the player for good. The main menu and the map are screens, left by their own
// buttons; the hint balloon closes on a click anywhere.
const std::pair<const char*, std::vector<const char*>> kClosers[] = {
    {"statistics_window", {"ok"}},
    {"bonus_statistics_window", {"ok"}},
    {"paused", {"menu_button", "continue_button"}},
    {"options", {"menu_button", "continue_button"}},
    {"usermanagement", {"ok", "cancel"}},
    {"createprofile", {"ok"}},  // its Cancel is hidden when a first profile must be made
    {"renameprofile", {"ok", "cancel"}},
    {"records", {"ok"}},
    {"credits", {"ok"}},
    {"help_window", {"ok_text"}},
};
const std::set<std::string> kScreens = {"mainmenu", "map_window", "hint"};

// The labels each window shows, by text number.
const std::pair<const char*, std::vector<int>> kLabels[] = {
    {"statistics_window", {191, 192, 193, 194, 195, 196, 197}},
    {"bonus_statistics_window", {191, 192, 193, 194, 202, 196}},
    {"paused", {97, 98, 99, 284, 101, 103}},
    {"options", {170, 98, 99, 284, 101, 103}},
    {"createprofile", {123, 124}},
    {"renameprofile", {171, 172}},
    {"records", {211, 212, 213, 214}},
    {"credits",
     {226, 229, 230, 231, 232, 300, 301, 233, 234, 235, 236, 237, 238}},  // the window writes the notices itself,
};

// The standard dialogs and the answers their openers wait for: L left (0), R right (1),
// C center (2).
const std::pair<const char*, const char*> kDialogs[] = {
    {"exit_game", "LR"},
    {"delete_profile", "LR"},
    {"profile_conflict", "C"},
    {"continue", "LRC"},
    {"in_game_try_again", "LR"},
    {"bonus_level_description", "C"},
    {"do_not_leave", "C"},
    {"good_playing", "C"},
    {"last_level", "C"},
    {"start_game", "C"},
    {"win_game", "C"},
    {"clear_records", "LR"},
    {"replay_warning", "LR"},
    {"window_mode_not_available", "C"},
    {"hardware_acc_not_supported", "C"},
    {"hardware_acc_not_recommended", "C"},
    {"connecting", "C"},
    {"connection_failed", "C"},
};

// Texts that openers put into a dialog in place of its own (a random one of each range).
const std::pair<const char*, std::vector<int>> kOpenerTexts[] = {
    {"start_game", {149, 150, 151}},
    {"good_playing", {154, 155, 156, 157}},
    {"do_not_leave", {158, 159, 160}},
};

const char* const kPanelButtons[] = {"id_close",   "id_next_ice",     "id_menu",  "id_help",
                                     "id_create",  "id_create_plus",  "id_pause", "id_pause_plus",
                                     "id_destroy", "id_destroy_plus", "id_move",  "id_move_plus"};
const char* const kPanelLabels[] = {"score", "lives", "level", "points"};
constexpr int kLevels = 60;

// Pictures that other work delivers: the art of the world (the main menu's play button and
// the campaign map). Each group arrives whole; until then it may be missing, but only as a
// whole, so a group that lands with a hole in it fails here.
const std::vector<std::vector<std::string>> kArtToCome = {
    {"IMAGE_GUI_MAIN_BUTTON_PLAY", "IMAGE_GUI_MAIN_BUTTON_OVER_PLAY",
     "IMAGE_GUI_MAIN_BUTTON_PRESS_PLAY", "IMAGE_GUI_MAP_BACK", "IMAGE_GUI_MAP_CASTLE_OF_SNOW_QUEEN",
     "IMAGE_GUI_MAP_STONE_ROCK_FROZEN", "IMAGE_GUI_MAP_ICEBERGS", "IMAGE_GUI_MAP_WHALES",
     "IMAGE_GUI_MAP_COAST_OF_SAVANNA_FROZEN", "IMAGE_GUI_MAP_TROPIC_ISLANDS_FROZEN",
     "IMAGE_GUI_MAP_ICE", "IMAGE_GUI_MAP_PENGUINS1", "IMAGE_GUI_MAP_PENGUINS2"},
};

// Windows larger than the screen on purpose: the high scores let their outer frame run
// off the edges; everything in them still lies on the screen.
const std::set<std::string> kOversizeWindows = {"records"};

// Pictures a window draws itself, at fixed places, that its layout must leave free.
const struct {
  const char* window;
  const char* what;
  int x, y, w, h;
} kDrawnByWindows[] = {
    {"credits", "the studio's logo", 60, 105, 188, 85},
};

// Every element kind of the layout files and the attributes its readers know.
const std::map<std::string, std::set<std::string>> kAttributes = {
    {"window", {"id", "size", "pos"}},
    {"widget",
     {"window_id", "id", "image", "image_over", "image_press", "image_off", "text", "font", "size",
      "pos", "height"}},
    {"label", {"window_id", "text", "font", "pos", "x_centered", "color"}},
    {"dialog",
     {"id", "size", "title", "text", "left", "right", "center", "left_right_balance", "left_blink",
      "right_blink", "center_blink", "on_enter", "on_escape"}},
    {"info_panel_button",
     {"id", "pos", "text", "image", "over_image", "press_image", "front_image", "off_image"}},
    {"info_panel_label", {"id", "text", "text_pos", "info_pos"}},
    {"info_panel_image", {"id", "pos"}},
    {"info_panel_pointrect", {"lt_pos", "rb_pos"}},
    {"map_window_image", {"image", "pos", "from_level", "to_level"}},
    {"map_window_dot", {"pos", "is_big"}},
    {"config_map", {"text_pos"}},
};
const std::set<std::string> kTextAttributes = {"text", "title", "left", "right", "center"};
const std::set<std::string> kImageAttributes = {"image",       "image_over", "image_press",
                                                "image_off",   "over_image", "press_image",
                                                "front_image", "off_image"};

// ---- Reading ---------------------------------------------------------------------------

struct Element {
  std::string file;  // "gui" or "mainmenu"
  qxXMLnodePtr node;
};

std::string Attr(const qxXMLnodePtr& node, const std::string& name) {
  return qxXMLAttrValueStr(node, name, "");
}
bool Has(const qxXMLnodePtr& node, const std::string& name) {
  return qxXMLFindAttr(node, name) != nullptr;
}
float PairX(const qxXMLnodePtr& node, const std::string& name) {
  return qxXMLAttrValueVector2(node, name, Vector2(-9999, -9999))->x;
}
float PairY(const qxXMLnodePtr& node, const std::string& name) {
  return qxXMLAttrValueVector2(node, name, Vector2(-9999, -9999))->y;
}

// The blank-separated fields of an attribute.
std::vector<std::string> Fields(const std::string& value) {
  std::vector<std::string> out;
  std::istringstream in(value);
  for (std::string f; in >> f;) out.push_back(f);
  return out;
}
bool IsNumber(const std::string& field) {
  std::size_t length = 0;
  ScanFloat(field, &length);
  return length > 0 && length == field.size();
}

// Standard Base64; characters outside the alphabet are skipped, "=" ends a group early.
std::string DecodeBase64(const std::string& in) {
  static const std::string kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  int bits = 0, count = 0, pads = 0;
  for (char c : in) {
    std::size_t v = kAlphabet.find(c);
    if (c == '=') {
      v = 0;
      ++pads;
    } else if (v == std::string::npos) {
      continue;
    }
    bits = (bits << 6) | static_cast<int>(v);
    if (++count == 4) {
      for (int k = 0; k < 3 - pads; ++k) out += static_cast<char>((bits >> (16 - 8 * k)) & 0xFF);
      bits = count = pads = 0;
    }
  }
  return out;
}

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Intersects(const Box& o) const {
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
  bool Inside(const Box& o) const {
    return x >= o.x && y >= o.y && Right() <= o.Right() && Bottom() <= o.Bottom();
  }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
}

// An image's size and the rows and columns its opaque part leaves free at each side (of
// the outer thirds for a strip that is drawn in three parts).
struct ImageInfo {
  int w = 0, h = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

ImageInfo MeasureImage(const TPixmapPtr& p, int frameWidth, bool threeSlice) {
  ImageInfo info;
  info.w = frameWidth > 0 ? frameWidth : p->Width();
  info.h = p->Height();
  auto opaque = [&](int x, int y) { return (p->ReadPixel(x, y) >> 24) >= 128; };
  auto column = [&](int x) {
    for (int y = 0; y < info.h; ++y)
      if (opaque(x, y)) return true;
    return false;
  };
  auto row = [&](int y) {
    for (int x = 0; x < info.w; ++x)
      if (opaque(x, y)) return true;
    return false;
  };
  const int part = threeSlice ? info.w / 3 : info.w;
  while (info.left < part && !column(info.left)) ++info.left;
  while (info.right < part && !column(info.w - 1 - info.right)) ++info.right;
  while (info.top < info.h && !row(info.top)) ++info.top;
  while (info.bottom < info.h && !row(info.h - 1 - info.bottom)) ++info.bottom;
  return info;
}

// One thing drawn in a window, in window coordinates.
struct Item {
  std::string what;
  Box box;      // the widget's rectangle, or a label's text cell
  Box visible;  // what can be seen of it
};

class Layouts : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    InitGIFLoader();
    RegisterEmbeddedFiles();
    records = ReadManifest();
    for (const char* file : {"gui", "mainmenu"}) {
      qxXMLnodePtr root = qxReadXML(std::string("properties/") + file + ".xml", 1);
      ASSERT_NE(root, nullptr) << file;
      for (qxXMLnodePtr n = root->firstChild; n; n = n->nextSibling) elements.push_back({file, n});
    }
    qxXMLnodePtr strings = qxReadXML("properties/strings.xml", 1);
    ASSERT_NE(strings, nullptr);
    for (qxXMLnodePtr n = strings->firstChild; n; n = n->nextSibling) {
      if (n->name != "text") continue;
      int id = qxXMLAttrValueInt(n, "id", -1);
      if (texts.count(id)) duplicateTexts.push_back(id);
      texts[id] = DecodeBase64(Attr(n, "text"));
    }
  }

  // ---- the builders' look-up: gui.xml first, then mainmenu.xml, first match wins -------

  const Element* Find(const std::string& name, const std::string& id,
                      const std::string& window = "", bool guiOnly = false) const {
    for (const Element& e : elements) {
      if (guiOnly && e.file != "gui") continue;
      if (e.node->name != name || Attr(e.node, "id") != id) continue;
      if (!window.empty() && Attr(e.node, "window_id") != window) continue;
      return &e;
    }
    return nullptr;
  }
  std::vector<const Element*> All(const std::string& name) const {
    std::vector<const Element*> out;
    for (const Element& e : elements)
      if (e.node->name == name) out.push_back(&e);
    return out;
  }
  std::vector<const Element*> Labels(const std::string& window) const {
    std::vector<const Element*> out;
    for (const Element* e : All("label"))
      if (Attr(e->node, "window_id") == window) out.push_back(e);
    return out;
  }

  // ---- texts and resources -----------------------------------------------------------

  static bool StillToCome(const std::vector<std::string>& group,
                          const std::vector<ManifestRecord>& recs) {
    return std::none_of(group.begin(), group.end(),
                        [&](const std::string& id) { return FindRecord(recs, id); });
  }
  bool ArtToCome(const std::string& id) const {
    for (const auto& group : kArtToCome)
      if (std::find(group.begin(), group.end(), id) != group.end())
        return StillToCome(group, records);
    return false;
  }
  // n of a text reference "$n"; -1 for anything else.
  static int TextNumber(const std::string& ref) {
    if (ref.size() < 2 || ref.size() > 6 || ref[0] != '$' ||
        ref.find_first_not_of("0123456789", 1) != std::string::npos)
      return -1;
    return ScanInt(ref.substr(1));
  }
  // The text of "$n"; empty when there is none.
  std::string Text(const std::string& ref) const {
    auto it = texts.find(TextNumber(ref));
    return it == texts.end() ? "" : it->second;
  }
  bool Known(const std::string& ref) const { return !Text(ref).empty(); }

  TFontPtr Font(const std::string& id) {
    auto it = fonts.find(id);
    if (it != fonts.end()) return it->second;
    const ManifestRecord* r = FindRecord(records, id);
    TFontPtr font = r && r->kind == "font" ? TFont::LoadFont(r->path) : nullptr;
    return fonts[id] = font;
  }
  // Null for an image that is not there (yet).
  const ImageInfo* Image(const std::string& id, bool threeSlice) {
    const std::string key = id + (threeSlice ? "/3" : "");
    auto it = images.find(key);
    if (it != images.end()) return it->second ? &*it->second : nullptr;
    const ManifestRecord* r = FindRecord(records, id);
    TPixmapPtr p = r ? LoadPixmap("incbin::" + r->path) : nullptr;
    if (!p) {
      images[key].reset();
      return nullptr;
    }
    images[key] = std::make_shared<ImageInfo>(MeasureImage(p, r->width, threeSlice));
    return &*images[key];
  }

  // ---- geometry ----------------------------------------------------------------------

  // Where a text's ink lies (faint shades left out), from its pen point on the base line.
  Box Ink(const std::string& fontId, const std::string& text) {
    const std::string key = fontId + "|" + text;
    auto it = inks.find(key);
    if (it != inks.end()) return it->second;
    constexpr int kPenX = 40, kPenY = 300;
    Cls();
    SetBlend(ALPHABLEND);
    Font(fontId)->DrawStringEx(kPenX, kPenY, text, CColor::Create(255, 255, 255, 255));
    Grab();
    PixelBox box;
    for (int y = kPenY - 100; y < kPenY + 60; ++y)
      for (int x = 0; x < shot->Width(); ++x) {
        const std::uint32_t c = Pixel(x, y);
        if (std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF}) < 64) continue;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
    Box ink;
    if (!box.Empty())
      ink = {box.left - kPenX, box.top - kPenY, box.right - box.left + 1, box.bottom - box.top + 1};
    return inks[key] = ink;
  }

  // The window's rectangle on the screen; full screen for a window the game places itself.
  Box WindowBox(const std::string& window) const {
    const Element* e = Find("window", window);
    if (!e || !Has(e->node, "size") || PairX(e->node, "size") < 0)
      return {0, 0, kScreenW, kScreenH};
    Box b{0, 0, static_cast<int>(PairX(e->node, "size")), static_cast<int>(PairY(e->node, "size"))};
    if (!Has(e->node, "pos") || (PairX(e->node, "pos") == -1 && PairY(e->node, "pos") == -1)) {
      b.x = kScreenW / 2 - b.w / 2;
      b.y = kScreenH / 2 - b.h / 2;
    } else {
      b.x = static_cast<int>(PairX(e->node, "pos"));
      b.y = static_cast<int>(PairY(e->node, "pos"));
    }
    return b;
  }
  bool Framed(const std::string& window) const {
    const Element* e = Find("window", window);
    return e && Has(e->node, "size") && PairX(e->node, "size") > 0;
  }

  static Kind KindOf(const std::string& window, const std::string& id) {
    for (const Wanted& w : kWanted)
      if (window == w.window && id == w.id) return w.kind;
    return Kind::Window;  // an element the window places itself
  }

  // The items a window shows; false when a picture they need has not arrived yet.
  bool Items(const std::string& window, std::vector<Item>& items) {
    for (const Element* e : All("widget")) {
      const qxXMLnodePtr& n = e->node;
      if (Attr(n, "window_id") != window) continue;
      const std::string id = Attr(n, "id");
      const int px = static_cast<int>(PairX(n, "pos")), py = static_cast<int>(PairY(n, "pos"));
      Item item{"widget " + id, {}, {}};
      switch (KindOf(window, id)) {
        case Kind::Button: {
          const ImageInfo* face = Image(Attr(n, "image"), true);
          float w = PairX(n, "size"), h = PairY(n, "size");
          if (!Has(n, "size")) w = h = -1;
          if (!face && (w < 0 || h < 0)) return false;
          item.box = {px, py, w < 0 ? face->w : static_cast<int>(w),
                      h < 0 ? face->h : static_cast<int>(h)};
          item.visible = item.box;
          if (face) {
            item.visible = {px + face->left, py + face->top, item.box.w - face->left - face->right,
                            item.box.h - face->top - face->bottom};
          }
          break;
        }
        case Kind::Slider: {
          const ImageInfo* track = Image(Attr(n, "image"), true);
          const ImageInfo* thumb = Image(Attr(n, "image_over"), false);
          if (!track || !thumb) return false;
          const int h = std::max({qxXMLAttrValueInt(n, "height", 0), track->h, thumb->h});
          item.box = {px + 11, py, qxXMLAttrValueInt(n, "size", 0), h};
          // The thumb is drawn centred 3 pixels above the middle.
          const int thumbTop = h / 2 - 3 - thumb->h / 2;
          const int top = std::min(track->top, thumbTop + thumb->top);
          const int bottom = std::max(h - track->bottom, thumbTop + thumb->h - thumb->bottom);
          item.visible = {item.box.x + track->left, py + top,
                          item.box.w - track->left - track->right, bottom - top};
          break;
        }
        case Kind::CheckBox: {
          const ImageInfo* checked = Image(Attr(n, "image_over"), false);
          if (!checked) return false;
          item.box = {px, py, checked->w, checked->h};
          item.visible = {px + checked->left, py + checked->top,
                          checked->w - checked->left - checked->right,
                          checked->h - checked->top - checked->bottom};
          break;
        }
        case Kind::Window:
          item.box = item.visible = {px, py, static_cast<int>(PairX(n, "size")),
                                     static_cast<int>(PairY(n, "size"))};
          break;
      }
      items.push_back(item);
    }
    for (const auto& fixed : kDrawnByWindows) {
      if (window != fixed.window) continue;
      const Box box{fixed.x, fixed.y, fixed.w, fixed.h};
      items.push_back({fixed.what, box, box});
    }
    for (const Element* e : Labels(window)) {
      const qxXMLnodePtr& n = e->node;
      TFontPtr font = Font(Attr(n, "font"));
      const std::string text = Text(Attr(n, "text"));
      if (!font || text.empty()) return false;
      const int w = font->StringWidth(text);
      float x = PairX(n, "pos");
      if (qxXMLAttrValueInt(n, "x_centered", 0) != 0) x += static_cast<float>(w) / 4;
      // A label's y is the base line of its text.
      const int penX = static_cast<int>(x), penY = static_cast<int>(PairY(n, "pos"));
      Box ink = Ink(Attr(n, "font"), text);
      ink.x += penX;
      ink.y += penY;
      items.push_back(
          {"label \"" + text + "\"", {penX, penY - font->GetAscent(), w, font->GetHeight()}, ink});
    }
    return true;
  }

  // A standard dialog as it opens: fonts, insets and the height fitted to its texts.
  // The lines the game's word wrap makes of a text at a width, in a font.
  static std::vector<std::string> WrappedLines(const TFontPtr& font, int width, const std::string& text) {
    // Lays out as the font does and keeps what the wrap draws, line by line.
    class Recorder : public TImageFont {
     public:
      explicit Recorder(TFontPtr inner) : inner_(std::move(inner)) {}
      int Height() const override { return inner_->Height(); }
      int CountGlyphs() const override { return inner_->CountGlyphs(); }
      int CharToGlyph(int code) const override { return inner_->CharToGlyph(code); }
      TImageGlyphPtr LoadGlyph(int index) const override { return inner_->LoadGlyph(index); }
      void Draw(const std::string& t, float, float y, float, float, float, float) override {
        if (lines.empty() || y != lastY) lines.emplace_back();
        lines.back() += t;
        lastY = y;
      }
      std::vector<std::string> lines;

     private:
      TFontPtr inner_;
      float lastY = 0;
    };
    auto recorder = std::make_shared<Recorder>(font);
    SetImageFont(recorder);
    WriteWordWrapped(width, text, 0, 0, 0, 1);
    SetImageFont(nullptr);
    return recorder->lines;
  }

  int FittedHeight(const qxXMLnodePtr& d, const std::string& text, int leftInset = 50) {
    TDialog dialog;
    dialog.margins = Rect(static_cast<float>(leftInset), 45, 45, 22);
    dialog.titleFont = Font("FONT_HEADER");
    dialog.textFont = Font("FONT_DEFAULT");
    dialog.title = Text(Attr(d, "title"));
    dialog.text = text;
    int h = dialog.GetPreferredHeight(static_cast<int>(PairX(d, "size")));
    const int buttonH = 48;
    if (!Attr(d, "center").empty()) h += buttonH;
    if (!Attr(d, "left").empty()) h += buttonH;
    return h;
  }

  std::vector<ManifestRecord> records;
  std::vector<Element> elements;
  std::map<int, std::string> texts;
  std::vector<int> duplicateTexts;
  std::map<std::string, TFontPtr> fonts;
  std::map<std::string, std::shared_ptr<ImageInfo>> images;
  std::map<std::string, Box> inks;
};

TEST_F(Layouts, EveryElementAScreenAsksForIsFoundWhereItsBuilderLooks) {
  for (const Wanted& w : kWanted) {
    SCOPED_TRACE(std::string(w.window) + " / " + w.id);
    switch (w.kind) {
      case Kind::Window:
        EXPECT_NE(Find("window", w.id), nullptr);
        break;
      case Kind::Button:
        EXPECT_NE(Find("widget", w.id, w.window), nullptr);
        break;
      case Kind::Slider:
      case Kind::CheckBox:  // their builders search gui.xml only
        EXPECT_NE(Find("widget", w.id, w.window, true), nullptr);
        break;
    }
  }
  for (const auto& [window, wanted] : kLabels) {
    std::vector<int> shown;
    for (const Element* e : Labels(window)) shown.push_back(TextNumber(Attr(e->node, "text")));
    std::sort(shown.begin(), shown.end());
    std::vector<int> expected = wanted;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected) << window;
  }
  for (const auto& [id, buttons] : kDialogs) {
    SCOPED_TRACE(id);
    const Element* d = Find("dialog", id);
    ASSERT_NE(d, nullptr);
    const std::string want = buttons;
    // A caption the opener does not expect would give an answer it never handles.
    EXPECT_EQ(Has(d->node, "left"), want.find('L') != std::string::npos);
    EXPECT_EQ(Has(d->node, "right"), want.find('R') != std::string::npos);
    EXPECT_EQ(Has(d->node, "center"), want.find('C') != std::string::npos);
    EXPECT_TRUE(Has(d->node, "size"));
    for (const char* key : {"on_enter", "on_escape"}) {
      const std::string v = Attr(d->node, key);
      if (v.empty()) continue;
      const char letter = v == "left" ? 'L' : v == "right" ? 'R' : v == "center" ? 'C' : '?';
      EXPECT_NE(want.find(letter), std::string::npos) << key << " = " << v;
    }
  }
  std::set<std::string> panelButtons, panelLabels;
  for (const Element* e : All("info_panel_button")) {
    EXPECT_EQ(e->file, "gui");
    panelButtons.insert(Attr(e->node, "id"));
  }
  for (const Element* e : All("info_panel_label")) panelLabels.insert(Attr(e->node, "id"));
  EXPECT_EQ(panelButtons,
            std::set<std::string>(std::begin(kPanelButtons), std::end(kPanelButtons)));
  EXPECT_EQ(panelLabels, std::set<std::string>(std::begin(kPanelLabels), std::end(kPanelLabels)));
  EXPECT_EQ(All("info_panel_pointrect").size(), 1u);
  EXPECT_EQ(All("config_map").size(), 1u);
  const auto dots = All("map_window_dot");
  ASSERT_EQ(dots.size(), static_cast<std::size_t>(kLevels));
  // The map shows the dots up to the next big one: the first and the last level are big.
  EXPECT_EQ(qxXMLAttrValueInt(dots.front()->node, "is_big", 0), 1);
  EXPECT_EQ(qxXMLAttrValueInt(dots.back()->node, "is_big", 0), 1);
  for (const char* kind :
       {"info_panel_button", "info_panel_label", "info_panel_pointrect", "info_panel_image",
        "map_window_image", "map_window_dot", "config_map"}) {
    for (const Element* e : All(kind)) EXPECT_EQ(e->file, "gui") << kind << " is read from gui.xml";
  }
}

TEST_F(Layouts, EveryWindowTheGameOpensHasAButtonThatClosesIt) {
  std::map<std::string, std::vector<const char*>> closers(std::begin(kClosers), std::end(kClosers));
  for (const Wanted& w : kWanted) {
    if (w.kind != Kind::Window || kScreens.count(w.window)) continue;
    SCOPED_TRACE(w.window);
    EXPECT_EQ(closers.count(w.window), 1u) << "a window the game opens without a way out";
  }
  for (const auto& [window, buttons] : closers) {
    for (const char* id : buttons) {
      SCOPED_TRACE(window + std::string(" / ") + id);
      const Element* e = Find("widget", id, window);
      ASSERT_NE(e, nullptr);
      // Something the player can see and read.
      EXPECT_FALSE(Attr(e->node, "image").empty());
      EXPECT_FALSE(Attr(e->node, "text").empty());
    }
  }
}

TEST_F(Layouts, NoElementShadowsAnother) {
  std::map<std::string, int> seen;
  for (const Element& e : elements) {
    const std::string& name = e.node->name;
    if (name == "window" || name == "dialog" || name == "widget")
      ++seen[name + " " + Attr(e.node, "window_id") + "/" + Attr(e.node, "id")];
  }
  for (const auto& [key, count] : seen) EXPECT_EQ(count, 1) << key;
}

TEST_F(Layouts, ElementsAndAttributesAreOnesTheReadersKnow) {
  for (const Element& e : elements) {
    const qxXMLnodePtr& n = e.node;
    auto kind = kAttributes.find(n->name);
    ASSERT_NE(kind, kAttributes.end()) << e.file << ": element " << n->name;
    for (qxXMLattrPtr a = n->firstAttr; a; a = a->next)
      EXPECT_EQ(kind->second.count(a->name), 1u)
          << e.file << ": " << n->name << " " << Attr(n, "id") << " has " << a->name;
    // Every pair holds two numbers, every colour four.
    for (qxXMLattrPtr a = n->firstAttr; a; a = a->next) {
      if (a->name == "pos" || a->name == "text_pos" || a->name == "info_pos" ||
          a->name == "lt_pos" || a->name == "rb_pos" ||
          (a->name == "size" && n->name != "widget")) {
        const std::vector<std::string> f = Fields(a->value);
        EXPECT_TRUE(f.size() == 2 && IsNumber(f[0]) && IsNumber(f[1]))
            << n->name << " " << a->name << "=" << a->value;
      }
    }
    if (n->name == "widget" || n->name == "label") {
      EXPECT_TRUE(Has(n, "pos")) << Attr(n, "id");
    }
    if (n->name == "label") {
      const std::vector<std::string> c = Fields(Attr(n, "color"));
      EXPECT_EQ(c.size(), 4u) << Attr(n, "text");
      for (const std::string& channel : c) {
        std::size_t length = 0;
        const int v = ScanInt(channel, &length);
        EXPECT_TRUE(length == channel.size() && v >= 0 && v <= 255) << Attr(n, "text");
      }
      EXPECT_TRUE(Has(n, "font")) << Attr(n, "text");
    }
  }
}

TEST_F(Layouts, EveryTextAndResourceTheyNameExists) {
  EXPECT_TRUE(duplicateTexts.empty()) << "text " << duplicateTexts.front() << " is written twice";
  for (const Element& e : elements) {
    const qxXMLnodePtr& n = e.node;
    const std::string where =
        e.file + ": " + n->name + " " + Attr(n, "window_id") + "/" + Attr(n, "id");
    for (qxXMLattrPtr a = n->firstAttr; a; a = a->next) {
      if (kTextAttributes.count(a->name)) {
        // Captions and messages are numbered texts, so they can be reworded in one place.
        ASSERT_GE(TextNumber(a->value), 0) << where << " " << a->name << "=" << a->value;
        EXPECT_TRUE(Known(a->value)) << where << " " << a->name << "=" << a->value;
      }
      std::string resource, kind;
      if (kImageAttributes.count(a->name) ||
          (n->name == "map_window_image" && a->name == "image") ||
          (n->name == "info_panel_image" && a->name == "id"))
        resource = a->value, kind = "image";
      if (a->name == "font") resource = a->value, kind = "font";
      if (resource.empty() || ArtToCome(resource)) continue;
      const ManifestRecord* r = FindRecord(records, resource);
      ASSERT_NE(r, nullptr) << where << " " << a->name << "=" << resource;
      if (kind == "font") {
        EXPECT_EQ(r->kind, "font") << where << " " << resource;
      } else
        EXPECT_TRUE(r->kind == "image" || r->kind == "animimage") << where << " " << resource;
    }
  }
  for (const auto& [dialog, ids] : kOpenerTexts)
    for (int id : ids) EXPECT_EQ(texts.count(id), 1u) << dialog << " text " << id;
}

TEST_F(Layouts, TextCommentsSayWhatTheTextsSay) {
  const EmbeddedFile* file = FindEmbeddedFile("properties/strings.xml");
  ASSERT_NE(file, nullptr);
  std::istringstream in(std::string(reinterpret_cast<const char*>(file->data), file->size));
  const std::regex row(R"re(^\s*<text id="(\d+)" text="([^"]*)"/> <!-- (.*) -->\s*$)re");
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    if (line.find("<text ") == std::string::npos) continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, row)) << line;
    // A no-break space reads as a blank in the comment.
    std::string text = DecodeBase64(m[2]);
    std::replace(text.begin(), text.end(), '\xA0', ' ');
    EXPECT_EQ(text, m[3].str()) << "text " << m[1];
    ++rows;
  }
  EXPECT_EQ(rows, static_cast<int>(texts.size() + duplicateTexts.size()));
}

TEST_F(Layouts, WindowsFitTheScreenWithTheirItemsInsideAndApart) {
  std::set<std::string> windows = {"help_window"};
  for (const Element& e : elements) {
    if (e.node->name == "window") windows.insert(Attr(e.node, "id"));
    if (e.node->name == "widget" || e.node->name == "label")
      windows.insert(Attr(e.node, "window_id"));
  }
  const Box screen{0, 0, kScreenW, kScreenH};
  for (const std::string& window : windows) {
    SCOPED_TRACE(window);
    const Box place = WindowBox(window);
    if (!kOversizeWindows.count(window)) {
      EXPECT_TRUE(place.Inside(screen)) << place;
    }
    std::vector<Item> items;
    if (!Items(window, items)) continue;  // a picture or text still to come
    Box inner{0, 0, place.w, place.h};
    if (Framed(window))
      inner = {kFrameBorder, kFrameBorder, place.w - 2 * kFrameBorder, place.h - 2 * kFrameBorder};
    for (const Item& item : items) {
      EXPECT_TRUE(item.visible.Inside(inner))
          << item.what << " " << item.visible << " in " << inner;
      Box onScreen = item.visible;
      onScreen.x += place.x;
      onScreen.y += place.y;
      EXPECT_TRUE(onScreen.Inside(screen)) << item.what << " " << onScreen;
    }
    for (std::size_t i = 0; i < items.size(); ++i)
      for (std::size_t j = i + 1; j < items.size(); ++j)
        EXPECT_FALSE(items[i].visible.Intersects(items[j].visible))
            << items[i].what << " " << items[i].visible << " and " << items[j].what << " "
            << items[j].visible;
  }
}

TEST_F(Layouts, CaptionsFitTheirButtonsAndCentredLabelsStandCentred) {
  for (const Element* e : All("widget")) {
    const qxXMLnodePtr& n = e->node;
    const std::string caption = Text(Attr(n, "text"));
    if (caption.empty()) continue;
    std::vector<Item> items;
    const std::string window = Attr(n, "window_id");
    if (!Items(window, items)) continue;
    const std::string fontId = Attr(n, "font").empty() ? "FONT_DEFAULT" : Attr(n, "font");
    TFontPtr font = Font(fontId);
    ASSERT_NE(font, nullptr) << fontId;
    for (const Item& item : items) {
      if (item.what != "widget " + Attr(n, "id")) continue;
      EXPECT_LE(font->StringWidth(caption), item.visible.w - 2 * kCaptionSide)
          << window << "/" << Attr(n, "id") << " \"" << caption << "\"";
    }
  }
  for (const Element* e : All("label")) {
    const qxXMLnodePtr& n = e->node;
    if (qxXMLAttrValueInt(n, "x_centered", 0) == 0) continue;
    const std::string window = Attr(n, "window_id");
    TFontPtr font = Font(Attr(n, "font"));
    const std::string title = Text(Attr(n, "text"));
    const int w = font->StringWidth(title);
    const float left = PairX(n, "pos") + static_cast<float>(w) / 4;
    const float off =
        left + static_cast<float>(w) / 2 - static_cast<float>(WindowBox(window).w) / 2;
    EXPECT_LE(std::abs(off), kTitleSlack)
        << window << " \"" << title << "\" is " << off << " px off centre";
  }
}

TEST_F(Layouts, StandardDialogsFitTheirTextsAndButtons) {
  for (const Element* e : All("dialog")) {
    const qxXMLnodePtr& d = e->node;
    const std::string id = Attr(d, "id");
    SCOPED_TRACE(id);
    const int width = static_cast<int>(PairX(d, "size"));
    ASSERT_GT(width, 0);
    TFontPtr body = Font("FONT_DEFAULT"), header = Font("FONT_HEADER");
    // At least one button, or the dialog could never be answered.
    const bool left = Known(Attr(d, "left")), right = Known(Attr(d, "right")),
               center = Known(Attr(d, "center"));
    EXPECT_TRUE(left || center);
    EXPECT_TRUE(!right || left) << "a right button shows only beside a left one";
    EXPECT_LE(header->StringWidth(Text(Attr(d, "title"))), width - 2 * kFrameBorder);
    const int row = width - 50;
    const int leftW =
        static_cast<int>(static_cast<float>(row) * qxXMLAttrValueFloat(d, "left_right_balance", 0));
    const std::pair<std::string, int> buttons[] = {{Text(Attr(d, "left")), leftW},
                                                   {Text(Attr(d, "right")), row - leftW},
                                                   {Text(Attr(d, "center")), row}};
    for (const auto& [caption, w] : buttons)
      if (!caption.empty()) {
        EXPECT_LE(body->StringWidth(caption), w - 2 * kCaptionSide) << caption;
      }

    std::vector<std::string> bodies = {Text(Attr(d, "text"))};
    for (const auto& [dialog, ids] : kOpenerTexts)
      if (dialog == id)
        for (int t : ids)
          if (texts.count(t)) bodies.push_back(texts[t]);
    for (std::string text : bodies) {
      // The profile list puts a name of up to 20 characters in place of "%s".
      for (std::size_t at; (at = text.find("%s")) != std::string::npos;)
        text.replace(at, 2, kLongName);
      const int wrap = width - 50 - 45 - 4;
      std::istringstream words(text);
      for (std::string word; words >> word;) EXPECT_LE(body->StringWidth(word), wrap) << word;
      const int h = FittedHeight(d, text);
      EXPECT_LE(h, kScreenH - 2 * kFrameBorder) << text;
    }
  }
}

// "win_game" gets a wider left inset once it is on the screen, after its height was fitted:
// its text must not need another line for it.
TEST_F(Layouts, WonGameTextKeepsItsLinesWithTheWiderInset) {
  const Element* d = Find("dialog", "win_game");
  ASSERT_NE(d, nullptr);
  const std::string text = Text(Attr(d->node, "text"));
  ASSERT_FALSE(text.empty());
  const int width = static_cast<int>(PairX(d->node, "size"));
  SetImageFont(Font("FONT_DEFAULT"));
  EXPECT_EQ(WriteWordWrapped(width - 70 - 45, text, 0, 0, 0, 0),
            WriteWordWrapped(width - 50 - 45 - 4, text, 0, 0, 0, 0));
  SetImageFont(nullptr);
}

// The texts the game lays out in lines, at the widths it lays them out at, leave no word
// alone on a last line: the messages of the standard dialogs (their own texts and those
// their openers put in), the help's second page and the notices of the credits.
TEST_F(Layouts, WrappedTextsLeaveNoWordAloneOnTheirLastLine) {
  struct Wrapped {
    std::string where, text;
    int width;
  };
  std::vector<Wrapped> wrapped;
  for (const Element* e : All("dialog")) {
    const std::string id = Attr(e->node, "id");
    const int inset = id == "win_game" ? 70 : 50;  // the won game's wider left inset
    const int width = static_cast<int>(PairX(e->node, "size")) - inset - 45;
    std::vector<std::string> bodies = {Text(Attr(e->node, "text"))};
    for (const auto& [dialog, ids] : kOpenerTexts)
      if (dialog == id)
        for (int t : ids) bodies.push_back(texts[t]);
    for (std::string body : bodies) {
      for (std::size_t at; (at = body.find("%s")) != std::string::npos;) body.replace(at, 2, kLongName);
      wrapped.push_back({"dialog " + id, body, width});
    }
  }
  for (int t = 264; t <= 275; ++t) wrapped.push_back({"help page 2", texts[t], 265});
  for (int t = 302; t <= 305; ++t) wrapped.push_back({"credits", texts[t], 235});
  const TFontPtr body = Font("FONT_DEFAULT");
  ASSERT_NE(body, nullptr);
  for (const Wrapped& w : wrapped) {
    if (w.text.empty()) continue;
    const std::vector<std::string> lines = WrappedLines(body, w.width, w.text);
    ASSERT_FALSE(lines.empty()) << w.where;
    if (lines.size() < 2) continue;
    std::string last = lines.back();
    std::replace(last.begin(), last.end(), '\xA0', ' ');  // a tie: the words stay two
    std::istringstream words(last);
    int n = 0;
    for (std::string word; words >> word;) ++n;
    EXPECT_GE(n, 2) << w.where << ": \"" << lines.back() << "\" alone under \"" << lines[lines.size() - 2] << "\"";
  }
}

// The statistics windows set their two score captions side by side on one line: the right
// one keeps as much room to the frame as the left one.
TEST_F(Layouts, SideBySideCaptionsKeepTheSameMarginToTheFrame) {
  for (const std::string window : {"statistics_window", "bonus_statistics_window"}) {
    SCOPED_TRACE(window);
    std::vector<Item> items;
    ASSERT_TRUE(Items(window, items));
    std::map<int, std::vector<const Item*>> rows;  // by the text cell's top
    for (const Item& item : items)
      if (item.what.rfind("label ", 0) == 0) rows[item.box.y].push_back(&item);
    int pairs = 0;
    for (auto& [top, row] : rows) {
      if (row.size() != 2) continue;
      std::sort(row.begin(), row.end(), [](const Item* a, const Item* b) { return a->visible.x < b->visible.x; });
      const int left = row[0]->visible.x, right = WindowBox(window).w - row[1]->visible.Right();
      EXPECT_NEAR(left, right, 1) << row[0]->what << " and " << row[1]->what;
      ++pairs;
    }
    EXPECT_EQ(pairs, 1);
  }
}

// The main menu's link is as wide as its text set in FONT_TEXT and is drawn word-wrapped in
// FONT_HYPERLINK: it stays on its one line (its rectangle, the area that takes the click, is
// one line high).
TEST_F(Layouts, TheMainMenusLinkStaysOnOneLine) {
  const std::string link = texts[141];
  ASSERT_FALSE(link.empty());
  const TFontPtr measure = Font("FONT_TEXT"), draw = Font("FONT_HYPERLINK");
  ASSERT_NE(measure, nullptr);
  ASSERT_NE(draw, nullptr);
  const std::vector<std::string> lines = WrappedLines(draw, measure->StringWidth(link), link);
  EXPECT_EQ(lines.size(), 1u) << lines.back();
}

TEST_F(Layouts, InfoPanelAndMapKeepToTheScreen) {
  const Box screen{0, 0, kScreenW, kScreenH};
  std::vector<Item> panel;
  for (const Element* e : All("info_panel_button")) {
    const ImageInfo* face = Image(Attr(e->node, "image"), true);
    if (!face) continue;  // its art is still to come
    const int x = static_cast<int>(PairX(e->node, "pos")),
              y = static_cast<int>(PairY(e->node, "pos"));
    panel.push_back({Attr(e->node, "id"),
                     {x, y, face->w, face->h},
                     {x + face->left, y + face->top, face->w - face->left - face->right,
                      face->h - face->top - face->bottom}});
  }
  for (const Item& item : panel)
    EXPECT_TRUE(item.box.Inside(screen)) << item.what << " " << item.box;
  for (std::size_t i = 0; i < panel.size(); ++i)
    for (std::size_t j = i + 1; j < panel.size(); ++j)
      EXPECT_FALSE(panel[i].visible.Intersects(panel[j].visible))
          << panel[i].what << " and " << panel[j].what;

  std::vector<Item> buttons;
  ASSERT_TRUE(Items("map_window", buttons));
  for (const Element* e : All("map_window_dot")) {
    const int x = static_cast<int>(PairX(e->node, "pos")),
              y = static_cast<int>(PairY(e->node, "pos"));
    EXPECT_TRUE((Box{x, y, 1, 1}.Inside(screen))) << x << ", " << y;
    for (const Item& b : buttons) EXPECT_FALSE((Box{x, y, 1, 1}.Intersects(b.visible))) << b.what;
  }
  for (const Element* e : All("map_window_image"))
    EXPECT_TRUE(
        (Box{static_cast<int>(PairX(e->node, "pos")), static_cast<int>(PairY(e->node, "pos")), 1, 1}
             .Inside(screen)))
        << Attr(e->node, "image");
  // The level caption, for every level, centred on its point: on the screen, off the buttons.
  const Element* anchor = All("config_map").front();
  const float cx = PairX(anchor->node, "text_pos"), cy = PairY(anchor->node, "text_pos");
  TFontPtr font = Font("FONT_DEFAULT");
  qxXMLnodePtr levels = qxReadXML("properties/data.xml", 1);
  ASSERT_NE(levels, nullptr);
  int level = 0;
  for (qxXMLnodePtr n = levels->firstChild; n; n = n->nextSibling) {
    if (n->name != "level") continue;
    std::string caption = Text("$142");
    ASSERT_FALSE(caption.empty());
    for (std::size_t at; (at = caption.find("%i")) != std::string::npos;)
      caption.replace(at, 2, std::to_string(++level));
    for (std::size_t at; (at = caption.find("%s")) != std::string::npos;)
      caption.replace(at, 2, Text(Attr(n, "name")));
    Box ink = Ink("FONT_DEFAULT", caption);
    ink.x += static_cast<int>(cx - static_cast<float>(font->StringWidth(caption)) / 2);
    ink.y += static_cast<int>(cy + static_cast<float>(font->GetHeight()) / 2);
    EXPECT_TRUE(ink.Inside(screen)) << caption << " " << ink;
    for (const Item& b : buttons)
      EXPECT_FALSE(ink.Intersects(b.visible)) << caption << " and " << b.what;
  }
  EXPECT_EQ(level, kLevels);

  // The panel's captions and the widest values they show stay on the screen, off its buttons.
  const std::map<std::string, std::string> widest = {
      {"score", "^110153195000^255255255999999"}, {"level", "60"}, {"points", "999"}};
  for (const Element* e : All("info_panel_label")) {
    const qxXMLnodePtr& n = e->node;
    auto value = widest.find(Attr(n, "id"));
    if (value == widest.end()) continue;  // "lives" is never drawn
    const std::pair<std::string, std::string> lines[] = {{"text_pos", Text(Attr(n, "text"))},
                                                         {"info_pos", value->second}};
    for (const auto& [where, text] : lines) {
      Box ink = Ink("FONT_DEFAULT", text);
      ink.x += static_cast<int>(PairX(n, where));
      ink.y += static_cast<int>(PairY(n, where));
      EXPECT_TRUE(ink.Inside(screen)) << text << " " << ink;
      for (const Item& b : panel)
        EXPECT_FALSE(ink.Intersects(b.visible)) << text << " and " << b.what;
    }
  }
}

// Every window drawn as the screens will draw it: its frame, its controls and its labels.
// A label must stand out from what lies under it. VANTOREL_SCREENSHOTS keeps the pictures.
class LayoutPictures : public Layouts {
 protected:
  TImagePtr Picture(const std::string& id, int columns = 1, int rows = 1) {
    const ManifestRecord* r = FindRecord(records, id);
    TImagePtr image = r ? LoadImage("incbin::" + r->path) : nullptr;
    return image && (columns > 1 || rows > 1) ? CutImage(image, columns, rows) : image;
  }

  // Frame and controls of the window placed at `at`; no labels. `items` as Items gives them.
  void DrawWindow(const std::string& window, const Box& at, const std::vector<Item>& items) {
    Cls();
    SetBlend(ALPHABLEND);
    if (Framed(window)) {
      SetOrigin(static_cast<float>(at.x), static_cast<float>(at.y));
      DrawNineSlice(Picture("IMAGE_GUI_FRAME", 3, 3), static_cast<float>(at.x),
                    static_cast<float>(at.y), at.w, at.h);
      SetOrigin(0, 0);
    }
    for (const Element* e : All("widget")) {
      const qxXMLnodePtr& n = e->node;
      if (Attr(n, "window_id") != window) continue;
      const std::string id = Attr(n, "id");
      auto item = std::find_if(items.begin(), items.end(),
                               [&](const Item& i) { return i.what == "widget " + id; });
      if (item == items.end()) continue;
      const int x = at.x + item->box.x, y = at.y + item->box.y, w = item->box.w, h = item->box.h;
      switch (KindOf(window, id)) {
        case Kind::Button: {
          SetOrigin(static_cast<float>(x), static_cast<float>(y));
          DrawThreeSlice(Picture(Attr(n, "image"), 3, 1), static_cast<float>(x),
                         static_cast<float>(y), w, h);
          SetOrigin(0, 0);
          const std::string caption = Text(Attr(n, "text"));
          TFontPtr font = Font(Attr(n, "font").empty() ? "FONT_DEFAULT" : Attr(n, "font"));
          if (!caption.empty() && font)
            font->DrawStringEx(x + w / 2 - font->StringWidth(caption) / 2,
                               y + h / 2 - font->GetHeight() / 2 + 15, caption,
                               CColor::Create(0, 97, 146, 255));
          break;
        }
        case Kind::Slider: {
          SetOrigin(static_cast<float>(x), static_cast<float>(y));
          DrawThreeSlice(Picture(Attr(n, "image"), 3, 1), static_cast<float>(x),
                         static_cast<float>(y), w, h);
          TImagePtr thumb = Picture(Attr(n, "image_over"));
          MidHandleImage(thumb);
          DrawImage(thumb, static_cast<float>((w - 46) / 2 + 23), static_cast<float>(h / 2 - 3));
          SetOrigin(0, 0);
          break;
        }
        case Kind::CheckBox:
          DrawImage(Picture(Attr(n, "image_over")), static_cast<float>(x), static_cast<float>(y));
          break;
        case Kind::Window:  // the profile list and the name field, which their windows draw
          SetColor(66, 134, 189);
          DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h));
          SetColor(255, 255, 255);
          break;
      }
    }
  }

  static int Brightness(std::uint32_t c) {
    return ((c >> 16 & 0xFF) * 3 + (c >> 8 & 0xFF) * 6 + (c & 0xFF)) / 10;
  }
};

TEST_F(LayoutPictures, LabelsStandOutFromTheirWindows) {
  std::set<std::string> windows;
  for (const Element* e : All("label")) windows.insert(Attr(e->node, "window_id"));
  for (const std::string& window : windows) {
    SCOPED_TRACE(window);
    std::vector<Item> items;
    if (!Items(window, items)) continue;
    const Box at = WindowBox(window);
    DrawWindow(window, at, items);
    Grab();
    const TPixmapPtr bare = shot;
    for (const Element* e : Labels(window)) {
      const qxXMLnodePtr& n = e->node;
      CColorPtr c = qxXMLAttrValueColor(n, "color", CColor::Create(0, 0, 0, 0));
      float x = PairX(n, "pos");
      TFontPtr font = Font(Attr(n, "font"));
      if (qxXMLAttrValueInt(n, "x_centered", 0) != 0)
        x += static_cast<float>(font->StringWidth(Text(Attr(n, "text")))) / 4;
      font->DrawStringEx(at.x + static_cast<int>(x), at.y + static_cast<int>(PairY(n, "pos")),
                         Text(Attr(n, "text")), CColor::Create(c->r, c->g, c->b, c->a));
    }
    Grab();
    for (const Item& item : items) {
      if (item.what.rfind("label", 0) != 0) continue;  // only labels have text
      int most = 0;
      for (int y = item.visible.y; y < item.visible.Bottom(); ++y)
        for (int x = item.visible.x; x < item.visible.Right(); ++x)
          most = std::max(most, std::abs(Brightness(shot->ReadPixel(at.x + x, at.y + y)) -
                                         Brightness(bare->ReadPixel(at.x + x, at.y + y))));
      EXPECT_GE(most, kContrast) << item.what;
    }
    SaveScreenshot(shot, "layout_" + window);
  }
}

}  // namespace
