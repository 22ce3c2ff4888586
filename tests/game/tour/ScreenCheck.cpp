#include "ScreenCheck.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/FrameSync.h"
#include "framework/gfx/AnimImage.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Graphics.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/HyperLink.h"
#include "framework/widgets/Label.h"
#include "framework/widgets/Listbox.h"
#include "framework/widgets/ScrollBarH.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/Window.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Sprite.h"
#include "game/hints/Hint.h"
#include "game/screens/BonusStatisticsWindow.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/ImageButton.h"
#include "game/screens/Medal.h"
#include "game/screens/ProfileDialogs.h"
#include "game/screens/RecordsWindow.h"
#include "game/screens/StatisticsWindow.h"

namespace {

constexpr int kW = 1024, kH = 768;
constexpr double kLeastContrast = 4.5;
// A channel that changes by this much when a text or a picture is left out is its ink.
constexpr int kInk = 24;
// Free pixels a text keeps around it, to other texts and to pictures not its own.
constexpr int kTextGap = 1, kPictureGap = 2;
// The dialog frame's rim and border (as the layout files are checked): a window's texts
// stand inside it.
constexpr int kFrameBorder = 18;
// The help's captions: the room each keeps on its plate, clear of any edge, and the step
// from one pixel to the next that makes an edge (a plate's rim, a picture, something seen
// through the plate); a plate's own shading changes far more gently.
constexpr int kPlateRoom = 4, kPlateEdge = 16;
// A plate is a solid box of pale ice white at least this many pixels across and down that
// fills this share of its bounds at least (the mouse on it takes a bite), a piece of ice or
// a patch of snow being no box; and this share of its edge all round is a light rim (a
// button's light face ends in a dark one).
constexpr int kPlateLeast = 16;
constexpr double kPlateSolid = 0.8, kPlateRimLight = 0.85;
constexpr int kPlateRimLeast = 0xB0;  // the darkest channel of a light rim
// A picture on a lit spot: how far its middle may be from the spot's, and how much lighter
// than its surroundings the spot is.
constexpr double kSpotSlack = 3, kSpotLift = 0.02;

// ---- Every text the screen draws, and leaving one out -------------------------------------

struct Call {
  int site = 0;
  int index = 0;  // the site's how-manyth text in one drawing of the screen
  std::string text;
  float x = 0, y = 0;
  int lineHeight = 0;
  const TWidget* widget = nullptr;  // what was being drawn
  int space = 0;                    // the width of a blank in its font
};

struct Hub {
  bool recording = false;
  std::vector<Call> calls;
  std::vector<int> counters;  // per site
  std::set<std::pair<int, int>> muted;
  std::set<std::pair<int, int>> leadOnly;  // drawn without their last colour run
  const TWidget* drawing = nullptr;
};
Hub* gHub = nullptr;

// Stands in for a font at one place that holds it: the same glyphs, and it tells the hub of
// every text it draws, or leaves out the texts the hub mutes.
class HookFont : public TFont {
 public:
  HookFont(const TFontPtr& inner, int site) : site_(site) { fontData = inner->fontData; }
  void Draw(const std::string& text, float x, float y, float ix, float iy, float jx, float jy) override {
    if (!gHub) return TFont::Draw(text, x, y, ix, iy, jx, jy);
    const int index = gHub->counters[static_cast<std::size_t>(site_)]++;
    if (gHub->recording) gHub->calls.push_back({site_, index, text, x, y, Height(), gHub->drawing, CharWidth(" ")});
    if (gHub->muted.count({site_, index})) return;
    if (gHub->leadOnly.count({site_, index}))
      return TFont::Draw(text.substr(0, text.rfind('^')), x, y, ix, iy, jx, jy);
    TFont::Draw(text, x, y, ix, iy, jx, jy);
  }

 private:
  int site_;
};

// Hooks every font it can reach and puts each back when it goes.
class Hooks {
 public:
  explicit Hooks(Hub& hub) : hub_(hub) { gHub = &hub; }
  ~Hooks() {
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) (*it)();
    gHub = nullptr;
  }
  Hooks(const Hooks&) = delete;
  Hooks& operator=(const Hooks&) = delete;

  template <class Ptr>
  void Hook(Ptr& slot, const std::string& what) {
    const TFontPtr font = std::dynamic_pointer_cast<TFont>(slot);
    if (!font || std::dynamic_pointer_cast<HookFont>(font)) return;
    const int site = static_cast<int>(sites.size());
    sites.push_back(what);
    hub_.counters.push_back(0);
    const Ptr old = slot;
    slot = std::make_shared<HookFont>(font, site);
    undo_.push_back([&slot, old] { slot = old; });
  }

  std::vector<std::string> sites;

 private:
  Hub& hub_;
  std::vector<std::function<void()>> undo_;
};

void HookAll(Hooks& hooks, const std::vector<TWidgetPtr>& widgets) {
  hooks.Hook(FONT_DEFAULT, "FONT_DEFAULT");
  hooks.Hook(FONT_MAINMENU, "FONT_MAINMENU");
  hooks.Hook(FONT_TEXT, "FONT_TEXT");
  hooks.Hook(FONT_HEADER, "FONT_HEADER");
  hooks.Hook(FONT_GREET, "FONT_GREET");
  hooks.Hook(FONT_HYPERLINK, "FONT_HYPERLINK");
  hooks.Hook(FONT_SCORE, "FONT_SCORE");
  hooks.Hook(FONT_BIG, "FONT_BIG");
  hooks.Hook(CHint::m_TextFont, "balloon text");
  // Fonts that screens look up by id while they draw.
  if (ResManager)
    for (const TResPtr& r : ResManager->entries)
      if (auto* font = std::get_if<TFontPtr>(&r->data)) hooks.Hook(*font, "font " + r->id);
  for (const TWidgetPtr& w : widgets) {
    if (auto label = std::dynamic_pointer_cast<TLabel>(w)) hooks.Hook(label->font, "label");
    if (auto button = std::dynamic_pointer_cast<TButtonWidget>(w)) hooks.Hook(button->font, "caption");
    if (auto link = std::dynamic_pointer_cast<THyperLink>(w)) hooks.Hook(link->font, "link");
    if (auto list = std::dynamic_pointer_cast<TListbox>(w)) hooks.Hook(list->font, "list");
    if (auto dialog = std::dynamic_pointer_cast<TDialog>(w)) {
      hooks.Hook(dialog->titleFont, "title");
      hooks.Hook(dialog->textFont, "text");
    }
    if (auto window = std::dynamic_pointer_cast<CStatisticWindow>(w)) hooks.Hook(window->font, "values");
    if (auto window = std::dynamic_pointer_cast<CBonusStatisticWindow>(w)) hooks.Hook(window->font, "values");
  }
}

// ---- Drawing and reading the screen ---------------------------------------------------------

using Frame = std::vector<std::uint32_t>;  // 0xRRGGBB, row by row

// Draws the widgets as the widget manager does, noting which one draws each text; the
// pointer is left out, it is no part of a layout.
Frame DrawAndRead(Hub& hub, const std::vector<TWidgetPtr>& widgets) {
  std::fill(hub.counters.begin(), hub.counters.end(), 0);
  Cls();
  for (const TWidgetPtr& w : widgets) {
    if (!w->visible) continue;
    hub.drawing = w.get();
    PushGraphicsState();
    if (w->clip) {
      SetOrigin(w->x + w->offsetX + TWidgetmanager::originx, w->y + w->offsetY + TWidgetmanager::originy);
      SetViewport(static_cast<int>(w->x), static_cast<int>(w->y), w->width, w->height);
    }
    w->Draw();
    PopGraphicsState();
  }
  hub.drawing = nullptr;
  Frame frame(static_cast<std::size_t>(kW) * kH, 0);
  const TPixmapPtr shot = GrabScreen();
  if (!shot || shot->Width() < kW || shot->Height() < kH) return frame;
  for (int y = 0; y < kH; ++y) {
    const std::uint32_t* row = shot->Pixels() + static_cast<std::ptrdiff_t>(y) * shot->Pitch();
    for (int x = 0; x < kW; ++x) frame[static_cast<std::size_t>(y) * kW + x] = row[x] & 0xFFFFFFu;
  }
  return frame;
}

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

int Difference(std::uint32_t a, std::uint32_t b) {
  return std::max({std::abs(Channel(a, 16) - Channel(b, 16)), std::abs(Channel(a, 8) - Channel(b, 8)),
                   std::abs(Channel(a, 0) - Channel(b, 0))});
}

// The pixels where `without` differs from `base`.
std::vector<int> Ink(const Frame& base, const Frame& without) {
  std::vector<int> ink;
  for (std::size_t i = 0; i < base.size(); ++i)
    if (Difference(base[i], without[i]) >= kInk) ink.push_back(static_cast<int>(i));
  return ink;
}

// Relative luminance of a colour, as the usual contrast ratio defines it.
double Luminance(std::uint32_t c) {
  static const std::vector<double> linear = [] {
    std::vector<double> t(256);
    for (int v = 0; v < 256; ++v) {
      const double s = v / 255.0;
      t[static_cast<std::size_t>(v)] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return 0.2126 * linear[static_cast<std::size_t>(Channel(c, 16))] +
         0.7152 * linear[static_cast<std::size_t>(Channel(c, 8))] +
         0.0722 * linear[static_cast<std::size_t>(Channel(c, 0))];
}

// ---- Names for the report -------------------------------------------------------------------

std::string TypeName(const TWidget& w) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(w).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(w).name();
  std::free(name);
  return out;
}

std::string Describe(const TWidget* w) {
  if (!w) return "the screen";
  if (const auto* button = dynamic_cast<const TButtonWidget*>(w))
    return "button \"" + button->text + "\"";
  if (const auto* window = dynamic_cast<const TWindow*>(w))
    if (!window->id.empty()) return "window " + window->id;
  return TypeName(*w);
}

std::string Plain(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^') {
      i += 9;  // a colour change
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string Quoted(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += (all.empty() ? "" : " / ") + l;
  std::replace(all.begin(), all.end(), '\xA0', ' ');
  if (all.size() > 70) all = all.substr(0, 67) + "...";
  return "\"" + all + "\"";
}

// ---- Texts: the calls a text is drawn with, grouped into what a reader takes as one text ----

struct Text {
  std::vector<const Call*> calls;
  std::vector<std::string> lines;
  std::string site;
  const TWidget* widget = nullptr;
  bool wrapped = false;  // laid out by the game character by character
  std::vector<int> ink;
  std::string Name() const { return Quoted(lines) + " (" + site + " of " + Describe(widget) + ")"; }
};

std::vector<Text> GroupTexts(const std::vector<Call>& calls, const std::vector<std::string>& sites) {
  std::vector<Text> texts;
  const Call* last = nullptr;
  for (const Call& c : calls) {
    if (c.text.find_first_not_of(' ') == std::string::npos) {
      // A blank drawn by a wrapped line belongs to the line.
      if (last && c.text == " " && texts.back().wrapped && c.site == last->site && c.widget == last->widget &&
          c.y == last->y) {
        texts.back().lines.back() += ' ';
        texts.back().calls.push_back(&c);
        last = &c;
      }
      continue;
    }
    const bool single = c.text.size() == 1;
    const bool sameSource = last && c.site == last->site && c.widget == last->widget;
    Text* current = texts.empty() ? nullptr : &texts.back();
    if (sameSource && single && current->wrapped && c.y == last->y) {
      current->lines.back() += c.text;
    } else if (sameSource && single && current->wrapped && c.y == last->y + static_cast<float>(c.lineHeight)) {
      current->lines.push_back(c.text);
    } else if (sameSource && !single && !current->wrapped && c.x == current->calls.front()->x &&
               c.y > last->y && c.y - last->y <= static_cast<float>(c.lineHeight) &&
               c.text.find('^') == std::string::npos && last->text.find('^') == std::string::npos) {
      // Lines the screen sets one under the other.
      current->lines.push_back(Plain(c.text));
    } else {
      Text t;
      t.site = sites[static_cast<std::size_t>(c.site)];
      t.widget = c.widget;
      t.wrapped = single;
      t.lines.push_back(Plain(c.text));
      texts.push_back(t);
      current = &texts.back();
    }
    current->calls.push_back(&c);
    last = &c;
  }
  for (Text& t : texts)
    for (std::string& l : t.lines)
      while (!l.empty() && l.back() == ' ') l.pop_back();
  return texts;
}

// Words as a reader counts them: two words tied by a no-break space are two.
int Words(std::string line) {
  std::replace(line.begin(), line.end(), '\xA0', ' ');
  std::istringstream in(line);
  int n = 0;
  for (std::string w; in >> w;) ++n;
  return n;
}

// Texts not held to the contrast of captions and labels: the caption of a button that
// cannot be pressed now, faded on purpose, and the name a player types, whose box has its
// own colours.
bool NoCaption(const Text& t) {
  if (dynamic_cast<const CNameWindow*>(t.widget) && t.site == "FONT_DEFAULT") return true;
  if (t.site != "caption") return false;
  if (const auto* image = dynamic_cast<const CImageButton*>(t.widget)) return image->IsDisabled() != 0;
  const auto* button = dynamic_cast<const TButtonWidget*>(t.widget);
  return button && button->disabled;
}

// The lowest contrast of the text's lines. On each line, the text's colour is taken where
// it differs most from what is behind it (where its strokes cover whole pixels), what is
// behind it under all its pixels, each a median. A text with an outline has two layers of
// strokes, a light face and a dark outline round it: it reads when its face stands out
// from its outline, or its colour from what is behind it.
struct LineContrast {
  double value = 0;
  int y = 0;
};

double LayerContrast(const std::vector<int>& band, const Frame& base, const Frame& without) {
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::vector<int> d;
  for (int i : band) d.push_back(Difference(base[static_cast<std::size_t>(i)], without[static_cast<std::size_t>(i)]));
  std::vector<int> sorted = d;
  std::sort(sorted.begin(), sorted.end());
  const int strong = sorted[sorted.size() * 19 / 20];
  std::vector<double> text, behind;
  for (std::size_t k = 0; k < band.size(); ++k) {
    if (d[k] * 10 >= strong * 9) text.push_back(Luminance(base[static_cast<std::size_t>(band[k])]));
    behind.push_back(Luminance(without[static_cast<std::size_t>(band[k])]));
  }
  const double t = median(text), b = median(behind);
  double best = (std::max(t, b) + 0.05) / (std::min(t, b) + 0.05);
  // A light face and a dark outline: two layers, each a fifth of the ink at least, one
  // at least twice as light as the other.
  std::vector<double> luminance;
  for (int i : band) luminance.push_back(Luminance(base[static_cast<std::size_t>(i)]));
  std::vector<double> byLight = luminance;
  std::sort(byLight.begin(), byLight.end());
  const double lo = byLight[byLight.size() / 20], hi = byLight[byLight.size() * 19 / 20];
  if (hi + 0.05 < 2 * (lo + 0.05)) return best;
  const double split = std::sqrt((lo + 0.05) * (hi + 0.05)) - 0.05;
  std::vector<double> dark, light;
  for (double l : luminance) (l > split ? light : dark).push_back(l);
  if (dark.size() * 5 < luminance.size() || light.size() * 5 < luminance.size()) return best;
  return std::max(best, (median(light) + 0.05) / (median(dark) + 0.05));
}

LineContrast LowestContrast(const std::vector<int>& ink, const Frame& base, const Frame& without) {
  std::map<int, std::vector<int>> rows;
  for (int i : ink) rows[i / kW].push_back(i);
  LineContrast lowest{1e9, 0};
  std::vector<int> band;
  int bandTop = 0, previous = -10;
  auto finish = [&] {
    if (band.empty()) return;
    const double c = LayerContrast(band, base, without);
    if (c < lowest.value) lowest = {c, bandTop};
    band.clear();
  };
  for (const auto& [y, pixels] : rows) {
    if (y != previous + 1) {
      finish();
      bandTop = y;
    }
    band.insert(band.end(), pixels.begin(), pixels.end());
    previous = y;
  }
  finish();
  return lowest;
}

// ---- Pictures: buttons and the like, and what windows draw of their own ----------------------

struct Picture {
  std::string what;
  const TWidget* widget = nullptr;  // a widget's own texts may stand on it
  std::function<void()> hide, show;
  bool split = false;   // the pictures of a group, each apart from the others
  bool onSpot = false;  // drawn on a lit spot of the picture behind it, in its middle
};

std::vector<Picture> Pictures(const std::vector<TWidgetPtr>& widgets) {
  std::vector<Picture> out;
  for (const TWidgetPtr& w : widgets) {
    if (!w->visible) continue;
    TWidget* raw = w.get();
    if (dynamic_cast<TButtonWidget*>(raw) || dynamic_cast<TCheckbox*>(raw) || dynamic_cast<TScrollBarH*>(raw))
      out.push_back({Describe(raw), raw, [raw] { raw->visible = 0; }, [raw] { raw->visible = 1; }});
    if (auto window = std::dynamic_pointer_cast<CStatisticWindow>(w)) {
      const char* names[] = {"the sun medal", "the star medal", "the fish medal", "the crown"};
      for (std::size_t k = 0; k < 4; ++k) {
        if (!window->medals[k]) continue;
        auto held = std::make_shared<CMedalPtr>();
        out.push_back({names[k], nullptr, [window, k, held] { std::swap(*held, window->medals[k]); },
                       [window, k, held] { std::swap(*held, window->medals[k]); }});
      }
    }
    if (auto window = std::dynamic_pointer_cast<CRecordsWindow>(w)) {
      auto held = std::make_shared<std::vector<std::shared_ptr<TAnimImage>>>();
      auto all = [window] {
        std::vector<CImagePtr> pictures = window->medalImages;
        pictures.insert(pictures.end(), window->crownImages.begin(), window->crownImages.end());
        return pictures;
      };
      out.push_back({"a medal picture of the high scores", nullptr,
                     [all, held] {
                       held->clear();
                       for (const CImagePtr& p : all()) held->push_back(std::exchange(p->anim, nullptr));
                     },
                     [all, held] {
                       const std::vector<CImagePtr> pictures = all();
                       for (std::size_t k = 0; k < pictures.size(); ++k) pictures[k]->anim = (*held)[k];
                     },
                     true});
    }
    if (auto help = std::dynamic_pointer_cast<CHelpWindow>(w); help && help->page == 0) {
      auto held = std::make_shared<std::vector<TImagePtr>>();
      out.push_back({"a mouse of the help", nullptr,
                     [help, held] {
                       *held = {std::exchange(help->imgMouse, nullptr), std::exchange(help->imgMouseLeft, nullptr),
                                std::exchange(help->imgMouseRight, nullptr)};
                     },
                     [help, held] {
                       help->imgMouse = (*held)[0];
                       help->imgMouseLeft = (*held)[1];
                       help->imgMouseRight = (*held)[2];
                     },
                     true});
    }
    if (auto help = std::dynamic_pointer_cast<CHelpWindow>(w); help && help->page == 1) {
      const std::pair<const char*, TImagePtr*> spotted[] = {{"the pearl of the help", &IMAGE_PEARL},
                                                            {"the fish medal of the help", &IMAGE_GUI_MEDALS_FISH},
                                                            {"the star medal of the help", &IMAGE_GUI_MEDALS_STAR},
                                                            {"the sun medal of the help", &IMAGE_GUI_MEDALS_SUN}};
      for (const auto& [name, image] : spotted) {
        auto held = std::make_shared<TImagePtr>();
        out.push_back({name, nullptr, [image = image, held] { *held = std::exchange(*image, nullptr); },
                       [image = image, held] { *image = *held; }, false, true});
      }
    }
  }
  return out;
}

// Each pixel within `radius` of pixel i (on the screen).
void Around(int i, int radius, const std::function<void(std::size_t)>& visit) {
  const int px = i % kW, py = i / kW;
  for (int y = std::max(0, py - radius); y <= std::min(kH - 1, py + radius); ++y)
    for (int x = std::max(0, px - radius); x <= std::min(kW - 1, px + radius); ++x)
      visit(static_cast<std::size_t>(y) * kW + x);
}

// The pieces of an ink that do not touch each other.
std::vector<std::vector<int>> Pieces(const std::vector<int>& ink) {
  std::vector<int> label(static_cast<std::size_t>(kW) * kH, -1);
  for (int i : ink) label[static_cast<std::size_t>(i)] = -2;
  std::vector<std::vector<int>> pieces;
  for (int start : ink) {
    if (label[static_cast<std::size_t>(start)] != -2) continue;
    const int id = static_cast<int>(pieces.size());
    pieces.emplace_back();
    std::vector<int> stack{start};
    label[static_cast<std::size_t>(start)] = id;
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      pieces.back().push_back(p);
      Around(p, 1, [&](std::size_t q) {
        if (label[q] != -2) return;
        label[q] = id;
        stack.push_back(static_cast<int>(q));
      });
    }
  }
  return pieces;
}

std::string Where(const std::vector<int>& ink) {
  int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  for (int i : ink) {
    x0 = std::min(x0, i % kW);
    x1 = std::max(x1, i % kW);
    y0 = std::min(y0, i / kW);
    y1 = std::max(y1, i / kW);
  }
  std::ostringstream out;
  out << "at " << x0 << "," << y0 << " to " << x1 << "," << y1;
  return out.str();
}

// ---- Plates and spots: what the help's captions and medals stand on ------------------------

// A box of pixels, [x0, x1) x [y0, y1).
struct Box {
  int x0 = kW, y0 = kH, x1 = 0, y1 = 0;
  void Add(int i) {
    x0 = std::min(x0, i % kW);
    y0 = std::min(y0, i / kW);
    x1 = std::max(x1, i % kW + 1);
    y1 = std::max(y1, i / kW + 1);
  }
  Box Grown(int by) const {
    return {std::max(0, x0 - by), std::max(0, y0 - by), std::min(kW, x1 + by), std::min(kH, y1 + by)};
  }
  bool Inside(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Words, not a figure.
bool IsCaption(const Text& t) {
  for (const std::string& line : t.lines)
    if (std::any_of(line.begin(), line.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      return true;
  return false;
}

Box Bounds(const std::vector<int>& ink) {
  Box box;
  for (int i : ink) box.Add(i);
  return box;
}

// The pixels within `room` of the ink where the frame steps sharply to the next pixel,
// across or down; `steepest` gets the largest step.
std::vector<int> EdgesAround(const std::vector<int>& ink, int room, const Frame& frame, int& steepest) {
  std::vector<bool> near(static_cast<std::size_t>(kW) * kH, false);
  for (int i : ink) Around(i, room, [&](std::size_t q) { near[q] = true; });
  std::vector<int> edges;
  const Box box = Bounds(ink).Grown(room);
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kW + x;
      if (!near[i]) continue;
      int step = 0;
      if (x + 1 < kW && near[i + 1]) step = Difference(frame[i], frame[i + 1]);
      if (y + 1 < kH && near[i + kW]) step = std::max(step, Difference(frame[i], frame[i + kW]));
      steepest = std::max(steepest, step);
      if (step >= kPlateEdge) edges.push_back(static_cast<int>(i));
    }
  return edges;
}

// Walking out of the box along every row and column, the first edge met: its rim when the
// plate is whole. Those met on `frame` (the window's frame) say the plate runs under it.
std::vector<int> PlateEndsOnFrame(const Frame& plates, const std::vector<bool>& frame, const Box& box) {
  std::vector<int> cut;
  auto walk = [&](int i, int step, int steps) {
    for (int k = 0; k < steps; ++k, i += step)
      if (Difference(plates[static_cast<std::size_t>(i)], plates[static_cast<std::size_t>(i + step)]) >= kPlateEdge) {
        if (frame[static_cast<std::size_t>(i + step)]) cut.push_back(i + step);
        return;
      }
  };
  for (int y = box.y0; y < box.y1; ++y) {
    walk(y * kW + box.x0, -1, box.x0);
    walk(y * kW + box.x1 - 1, 1, kW - box.x1);
  }
  for (int x = box.x0; x < box.x1; ++x) {
    walk(box.y0 * kW + x, -kW, box.y0);
    walk((box.y1 - 1) * kW + x, kW, kH - box.y1);
  }
  return cut;
}

// The white of the help's plates: pale and cold (snow on sand is warmer).
bool Pale(std::uint32_t c) {
  const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
  return std::min({r, g, b}) >= 0xE0 && b >= r;
}

// Whether the pixels just outside a region's outline, met from every side along each row
// and column, are mostly light.
bool LightRim(const std::vector<int>& region, const Box& box, const Frame& frame) {
  const int w = box.x1 - box.x0, h = box.y1 - box.y0;
  std::vector<int> left(static_cast<std::size_t>(h), kW), right(static_cast<std::size_t>(h), -1);
  std::vector<int> top(static_cast<std::size_t>(w), kH), bottom(static_cast<std::size_t>(w), -1);
  for (int i : region) {
    const std::size_t row = static_cast<std::size_t>(i / kW - box.y0), column = static_cast<std::size_t>(i % kW - box.x0);
    left[row] = std::min(left[row], i % kW);
    right[row] = std::max(right[row], i % kW);
    top[column] = std::min(top[column], i / kW);
    bottom[column] = std::max(bottom[column], i / kW);
  }
  int edge = 0, light = 0;
  auto look = [&](int x, int y) {
    if (x < 0 || x >= kW || y < 0 || y >= kH) return;
    const std::uint32_t c = frame[static_cast<std::size_t>(y) * kW + x];
    ++edge;
    if (std::min({Channel(c, 16), Channel(c, 8), Channel(c, 0)}) >= kPlateRimLeast) ++light;
  };
  for (int r = 0; r < h; ++r) {
    look(left[static_cast<std::size_t>(r)] - 1, box.y0 + r);
    look(right[static_cast<std::size_t>(r)] + 1, box.y0 + r);
  }
  for (int c = 0; c < w; ++c) {
    look(box.x0 + c, top[static_cast<std::size_t>(c)] - 1);
    look(box.x0 + c, bottom[static_cast<std::size_t>(c)] + 1);
  }
  return edge > 0 && light >= kPlateRimLight * edge;
}

// The plates a page shows with its words and pointers left out: each a run of pale pixels
// that step gently from one to the next, solid enough to be a box.
std::vector<std::vector<int>> Plates(const Frame& frame) {
  std::vector<bool> seen(frame.size(), false);
  std::vector<std::vector<int>> plates;
  for (int start = 0; start < kW * kH; ++start) {
    if (seen[static_cast<std::size_t>(start)] || !Pale(frame[static_cast<std::size_t>(start)])) continue;
    std::vector<int> region{start};
    seen[static_cast<std::size_t>(start)] = true;
    for (std::size_t k = 0; k < region.size(); ++k) {
      const int p = region[k], x = p % kW;
      for (int q : {x > 0 ? p - 1 : -1, x + 1 < kW ? p + 1 : -1, p - kW, p + kW}) {
        if (q < 0 || q >= kW * kH) continue;
        const std::size_t i = static_cast<std::size_t>(q);
        if (seen[i] || !Pale(frame[i]) || Difference(frame[static_cast<std::size_t>(p)], frame[i]) >= kPlateEdge)
          continue;
        seen[i] = true;
        region.push_back(q);
      }
    }
    const Box box = Bounds(region);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (w >= kPlateLeast && h >= kPlateLeast && static_cast<double>(region.size()) >= kPlateSolid * w * h &&
        LightRim(region, box, frame))
      plates.push_back(std::move(region));
  }
  return plates;
}

// A text's lines as its ink shows them: the runs of rows that hold ink, each with its
// bounds.
std::vector<Box> InkLines(const std::vector<int>& ink) {
  std::map<int, std::pair<int, int>> rows;  // y: leftmost and rightmost x
  for (int i : ink) {
    auto [it, added] = rows.try_emplace(i / kW, i % kW, i % kW);
    if (!added) it->second = {std::min(it->second.first, i % kW), std::max(it->second.second, i % kW)};
  }
  std::vector<Box> lines;
  int previous = -2;
  for (const auto& [y, span] : rows) {
    if (y != previous + 1) lines.push_back(Box{span.first, y, span.second + 1, y + 1});
    Box& line = lines.back();
    line.x0 = std::min(line.x0, span.first);
    line.x1 = std::max(line.x1, span.second + 1);
    line.y1 = y + 1;
    previous = y;
  }
  return lines;
}

// How far a picture's middle is from the middle of the lit spot under it, as the frame
// without the picture shows the spot: the patch round the picture lighter than the ground
// about it, a rule or a line a pixel or two high being no patch. None without a spot.
std::optional<std::pair<double, double>> SpotOffset(const std::vector<int>& ink, const Frame& without) {
  const Box picture = Bounds(ink);
  const double cx = (picture.x0 + picture.x1) / 2.0, cy = (picture.y0 + picture.y1) / 2.0;
  const int reach = std::max(picture.x1 - picture.x0, picture.y1 - picture.y0) + 30;
  const Box around = Box{static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx) + 1,
                         static_cast<int>(cy) + 1}.Grown(reach);
  std::vector<double> ring;
  for (int y = around.y0; y < around.y1; ++y)
    for (int x = around.x0; x < around.x1; ++x)
      if (y == around.y0 || y == around.y1 - 1 || x == around.x0 || x == around.x1 - 1)
        ring.push_back(Luminance(without[static_cast<std::size_t>(y) * kW + x]));
  std::sort(ring.begin(), ring.end());
  const double ground = ring[ring.size() / 2];
  auto lit = [&](int x, int y) {
    return around.Inside(x, y) && Luminance(without[static_cast<std::size_t>(y) * kW + x]) > ground + kSpotLift;
  };
  std::vector<int> patch;
  for (int y = around.y0; y < around.y1; ++y)
    for (int x = around.x0; x < around.x1; ++x)
      if (lit(x, y) && lit(x - 2, y) && lit(x + 2, y) && lit(x, y - 2) && lit(x, y + 2)) patch.push_back(y * kW + x);
  // The patch under the picture.
  std::vector<int> best;
  std::size_t under = 0;
  for (std::vector<int>& part : Pieces(patch)) {
    const std::size_t n = static_cast<std::size_t>(
        std::count_if(part.begin(), part.end(), [&](int i) { return picture.Inside(i % kW, i / kW); }));
    if (n > under) {
      under = n;
      best = std::move(part);
    }
  }
  if (best.empty()) return std::nullopt;
  double sx = 0, sy = 0;
  for (int i : best) {
    sx += i % kW + 0.5;
    sy += i / kW + 0.5;
  }
  return std::pair{cx - sx / static_cast<double>(best.size()), cy - sy / static_cast<double>(best.size())};
}

bool Produces(const TWidget* window, const TWidget* w) {
  if (w == window) return true;
  for (const TWidgetPtr& child : window->children)
    if (child.get() == w) return true;
  return false;
}

}  // namespace

std::vector<ScreenFault> CheckScreen() {
  std::vector<ScreenFault> faults;
  if (!gWidgetManager) return faults;
  const std::vector<TWidgetPtr> widgets = gWidgetManager->Widgets();
  // Screens that move on as they are drawn (the main menu's snow) stand still meanwhile.
  struct StillFrames {
    float step = gFrameSync ? std::exchange(gFrameSync->step, 0.0f) : 0.0f;
    ~StillFrames() {
      if (gFrameSync) gFrameSync->step = step;
    }
  } still;
  Hub hub;
  Hooks hooks(hub);
  HookAll(hooks, widgets);

  // An animation behind by several frames steps once each time it is drawn: the screen is
  // drawn until it stays the same.
  const auto started = std::chrono::steady_clock::now();
  Frame base = DrawAndRead(hub, widgets);
  for (int k = 0;; ++k) {
    hub.recording = true;
    hub.calls.clear();
    Frame again = DrawAndRead(hub, widgets);
    hub.recording = false;
    if (again == base) break;
    base = std::move(again);
    if (k == 8) {
      faults.push_back({"the screen does not draw the same twice: its texts cannot be told apart"});
      return faults;
    }
  }

  // Each text's ink: the pixels that change when it alone is left out; what they show then
  // is what is behind it.
  std::vector<Text> texts = GroupTexts(hub.calls, hooks.sites);
  for (Text& t : texts) {
    for (const Call* c : t.calls) hub.muted.insert({c->site, c->index});
    const Frame behind = DrawAndRead(hub, widgets);
    hub.muted.clear();
    t.ink = Ink(base, behind);
    if (t.ink.empty() || NoCaption(t)) continue;  // under another window, or held to less
    // A figure led by dimmed zeros: the figure alone, the text drawn without it left out.
    std::vector<int> figure;
    if (t.calls.size() == 1 && t.calls.front()->text.find('^') != std::string::npos) {
      hub.leadOnly.insert({t.calls.front()->site, t.calls.front()->index});
      figure = Ink(base, DrawAndRead(hub, widgets));
      hub.leadOnly.clear();
    }
    const LineContrast c = LowestContrast(figure.empty() ? t.ink : figure, base, behind);
    if (std::getenv("VANTOREL_SCREEN_FIGURES")) std::printf("  %.2f %s\n", c.value, t.Name().c_str());
    if (c.value < kLeastContrast) {
      char ratio[64];
      std::snprintf(ratio, sizeof ratio, "%.2f:1", c.value);
      faults.push_back({"text " + t.Name() + " has a contrast of " + ratio + " on its line at y " + std::to_string(c.y)});
    }
  }

  for (const Text& t : texts)
    if (t.lines.size() >= 2 && Words(t.lines.back()) < 2)
      faults.push_back({"text " + t.Name() + " leaves \"" + t.lines.back() + "\" alone on its last line"});


  // Texts apart from each other.
  std::vector<int> owner(static_cast<std::size_t>(kW) * kH, -1);
  std::set<std::pair<std::size_t, std::size_t>> touching;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    for (int i : texts[k].ink)
      Around(i, kTextGap, [&](std::size_t q) {
        const int o = owner[q];
        if (o >= 0 && static_cast<std::size_t>(o) != k) touching.insert({static_cast<std::size_t>(o), k});
      });
    for (int i : texts[k].ink) owner[static_cast<std::size_t>(i)] = static_cast<int>(k);
  }
  for (const auto& [a, b] : touching)
    faults.push_back({"texts " + texts[a].Name() + " and " + texts[b].Name() + " touch " + Where(texts[b].ink)});

  // Windows' texts inside their frames.
  for (const TWidgetPtr& w : widgets) {
    const auto dialog = std::dynamic_pointer_cast<TDialog>(w);
    if (!dialog || !dialog->visible || !dialog->frameImage) continue;
    const int x0 = static_cast<int>(dialog->x) + kFrameBorder, y0 = static_cast<int>(dialog->y) + kFrameBorder;
    const int x1 = static_cast<int>(dialog->x) + dialog->width - kFrameBorder;
    const int y1 = static_cast<int>(dialog->y) + dialog->height - kFrameBorder;
    for (const Text& t : texts) {
      if (!Produces(dialog.get(), t.widget)) continue;
      std::vector<int> out;
      for (int i : t.ink)
        if (i % kW < x0 || i % kW >= x1 || i / kW < y0 || i / kW >= y1) out.push_back(i);
      if (!out.empty())
        faults.push_back({"text " + t.Name() + " runs into the frame of " + Describe(dialog.get()) + " " + Where(out)});
    }
  }

  // Pictures: each one's ink, apart from the others and from the texts not its own.
  struct Piece {
    std::string what;
    const TWidget* widget;
    std::vector<int> ink;
  };
  std::vector<Piece> pieces;
  for (Picture& p : Pictures(widgets)) {
    p.hide();
    const Frame without = DrawAndRead(hub, widgets);
    p.show();
    const std::vector<int> ink = Ink(base, without);
    if (ink.empty()) continue;
    if (p.onSpot) {
      const auto off = SpotOffset(ink, without);
      char by[64];
      if (off) std::snprintf(by, sizeof by, "%.1f, %.1f", off->first, off->second);
      if (!off)
        faults.push_back({"picture " + p.what + " stands on no lit spot " + Where(ink)});
      else if (std::abs(off->first) > kSpotSlack || std::abs(off->second) > kSpotSlack)
        faults.push_back({"picture " + p.what + " sits " + by + " pixels off the middle of its lit spot " +
                          Where(ink)});
    }
    if (!p.split) {
      pieces.push_back({p.what, p.widget, ink});
      continue;
    }
    for (std::vector<int>& part : Pieces(ink))
      if (part.size() > 4) pieces.push_back({p.what, p.widget, std::move(part)});
  }
  std::vector<int> pictureOwner(static_cast<std::size_t>(kW) * kH, -1);
  std::set<std::pair<std::size_t, std::size_t>> covering;
  for (std::size_t k = 0; k < pieces.size(); ++k)
    for (int i : pieces[k].ink) {
      int& o = pictureOwner[static_cast<std::size_t>(i)];
      if (o >= 0 && static_cast<std::size_t>(o) != k) covering.insert({static_cast<std::size_t>(o), k});
      else o = static_cast<int>(k);
    }
  for (const auto& [a, b] : covering)
    faults.push_back({"pictures " + pieces[a].what + " and " + pieces[b].what + " cover each other " +
                      Where(pieces[b].ink)});
  for (const Text& t : texts) {
    std::set<std::size_t> met;
    for (int i : t.ink)
      Around(i, kPictureGap, [&](std::size_t q) {
        const int o = pictureOwner[q];
        if (o >= 0 && (!pieces[static_cast<std::size_t>(o)].widget || pieces[static_cast<std::size_t>(o)].widget != t.widget))
          met.insert(static_cast<std::size_t>(o));
      });
    for (std::size_t o : met)
      faults.push_back({"text " + t.Name() + " touches " + pieces[o].what + " " + Where(pieces[o].ink)});
  }

  // The help's captions (its words; the bonus count is a figure on a button's tab): each
  // lies on the plate or card drawn for it, with room round it clear of every edge (the
  // plate's rim, a picture, the screen behind seen through the plate), and the plate ends in
  // a rim of its own, not under the window's frame.
  for (const TWidgetPtr& w : widgets) {
    const auto help = std::dynamic_pointer_cast<CHelpWindow>(w);
    if (!help || !help->visible) continue;
    std::vector<const Text*> captions;
    for (const Text& t : texts)
      if (t.widget == help.get() && t.site == "FONT_DEFAULT" && !t.ink.empty() && IsCaption(t)) captions.push_back(&t);
    if (captions.empty()) continue;
    for (const Text* t : captions)
      for (const Call* c : t->calls) hub.muted.insert({c->site, c->index});
    // The scenes' pointers move over them as the player's own pointer does, which no
    // layout holds either: they are left out.
    // What is drawn after the help (its buttons, the credits opened over it) is no part of
    // its pages either; what comes before draws the same texts, so the muted ones stay
    // the help's.
    TImagePtr* pointers[] = {&help->imgArrow, &help->imgHandCursor, &help->imgHammerfishCursor};
    std::vector<TImagePtr> held;
    for (TImagePtr* p : pointers) held.push_back(std::exchange(*p, nullptr));
    const std::vector<TWidgetPtr> page(widgets.begin(), std::find(widgets.begin(), widgets.end(), w) + 1);
    const Frame plates = DrawAndRead(hub, page);
    for (std::size_t k = 0; k < held.size(); ++k) *pointers[k] = held[k];
    std::vector<bool> frame(static_cast<std::size_t>(kW) * kH, false);
    if (help->page == 0) {
      const TImagePtr overlay = std::exchange(help->imgPage1Overlay, nullptr);
      for (TImagePtr* p : pointers) *p = nullptr;
      for (int i : Ink(plates, DrawAndRead(hub, page))) frame[static_cast<std::size_t>(i)] = true;
      for (std::size_t k = 0; k < held.size(); ++k) *pointers[k] = held[k];
      help->imgPage1Overlay = overlay;
    }
    hub.muted.clear();
    for (const Text* t : captions) {
      int steepest = 0;
      const std::vector<int> edges = EdgesAround(t->ink, kPlateRoom, plates, steepest);
      if (std::getenv("VANTOREL_SCREEN_FIGURES"))
        std::printf("  plate step %d %s %s\n", steepest, t->Name().c_str(), Where(t->ink).c_str());
      std::string where;
      for (const std::vector<int>& edge : Pieces(edges)) where += (where.empty() ? "" : "; ") + Where(edge);
      if (!edges.empty())
        faults.push_back({"text " + t->Name() + " does not lie inside its plate: edges within " +
                          std::to_string(kPlateRoom) + " pixels of it " + where});
      const std::vector<int> cut = PlateEndsOnFrame(plates, frame, Bounds(t->ink).Grown(kPlateRoom));
      if (!cut.empty())
        faults.push_back({"the plate of text " + t->Name() + " runs under the window's frame " + Where(cut)});
    }
    // Every plate holds words: one without stands in its scene as an empty box. Texts on
    // one plate that share a line keep a blank's width apart at least, or they read as one
    // word.
    const std::vector<std::vector<int>> found = Plates(plates);
    std::vector<int> plateOf(static_cast<std::size_t>(kW) * kH, -1);
    for (std::size_t k = 0; k < found.size(); ++k)
      for (int i : found[k]) plateOf[static_cast<std::size_t>(i)] = static_cast<int>(k);
    std::vector<std::vector<const Text*>> on(found.size());
    for (const Text* t : captions) {
      std::map<int, std::size_t> under;
      for (int i : t->ink) ++under[plateOf[static_cast<std::size_t>(i)]];
      const auto most = std::max_element(under.begin(), under.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
      if (most->first >= 0) on[static_cast<std::size_t>(most->first)].push_back(t);
    }
    for (std::size_t k = 0; k < found.size(); ++k) {
      if (on[k].empty()) faults.push_back({"a plate of the help holds no words " + Where(found[k])});
      for (std::size_t a = 0; a < on[k].size(); ++a)
        for (std::size_t b = a + 1; b < on[k].size(); ++b)
          for (const Box& la : InkLines(on[k][a]->ink))
            for (const Box& lb : InkLines(on[k][b]->ink)) {
              if (la.y0 >= lb.y1 || lb.y0 >= la.y1) continue;  // not on one line
              const bool aFirst = la.x0 <= lb.x0;
              const Text& left = *on[k][aFirst ? a : b];
              const int gap = aFirst ? lb.x0 - la.x1 : la.x0 - lb.x1;
              const int space = left.calls.front()->space;
              if (gap < space)
                faults.push_back({"texts " + on[k][a]->Name() + " and " + on[k][b]->Name() + " stand " +
                                  std::to_string(gap) + " pixels apart on one plate, less than a blank (" +
                                  std::to_string(space) + "): they read as one word " +
                                  Where(aFirst ? on[k][b]->ink : on[k][a]->ink)});
            }
    }
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("screen check: %zu texts, %zu pictures, %zu faults (%.1f s)\n", texts.size(), pieces.size(),
              faults.size(), seconds);
  return faults;
}

void ExpectReadableScreen(const std::string& shot) {
  for (const ScreenFault& f : CheckScreen()) ADD_FAILURE() << shot << ": " << f.what;
}
