#include "framework/gfx/FontData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"
#include "framework/gfx/MaskedImage.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"

namespace {

constexpr std::size_t npos = std::string::npos;

// Removes characters of code 0..32 at both ends.
std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return text.substr(begin, end - begin);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

// The lists a description defines, consumed in order when the glyphs are built.
struct Lists {
  std::vector<unsigned char> chars;
  std::vector<std::string> widths;
  std::vector<CRect> rects;
  std::vector<CPoint> offsets;
};

// Entries are written as apostrophe, character, apostrophe; an apostrophe entry may be
// written inside double quotes.
void ReadCharListLine(const std::string& line, Lists& lists) {
  const std::size_t first = line.find('\'');
  const std::size_t last = line.rfind('\'');
  if (first == npos) return;
  std::string text = Trim(line.substr(first, last - first + 1));
  text = ReplaceAll(text, "\"'\"", "'''");
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = text.find('\'', from);
    if (open == npos || open + 1 >= text.size()) return;
    lists.chars.push_back(static_cast<unsigned char>(text[open + 1]));
    const std::size_t close = open + 2;
    if (close + 1 >= text.size()) return;  // the closing apostrophe ends the text
    from = close + 1;
  }
}

void ReadWidthListLine(const std::string& line, Lists& lists) {
  std::string text = ReplaceAll(line, "(", "");
  text = Trim(ReplaceAll(text, ");", ","));
  std::size_t from = 0;
  for (std::size_t comma = text.find(','); comma != npos; comma = text.find(',', from)) {
    lists.widths.push_back(Trim(text.substr(from, comma - from)));
    from = comma + 1;
  }
}

// Calls `take` with the text inside each parenthesised group of a rectangle or offset
// line: the n-th "(" pairs with the n-th ")".
template <class Take>
void ReadGroups(const std::string& line, Take take) {
  std::string text = ReplaceAll(line, "( (", "(");
  text = Trim(ReplaceAll(text, "));", "),"));
  std::size_t openFrom = 0;
  std::size_t closeFrom = 0;
  for (;;) {
    const std::size_t open = text.find('(', openFrom);
    const std::size_t close = text.find(')', closeFrom);
    if (open == npos || close == npos) return;
    take(close > open ? text.substr(open + 1, close - open - 1) : std::string());
    openFrom = open + 1;
    closeFrom = close + 1;
  }
}

int Field(int n, const std::string& text) { return ScanInt(GetParam(n, text, ",")); }

void ReadListLine(const std::string& name, const std::string& line, Lists& lists) {
  if (name == "CharList") {
    ReadCharListLine(line, lists);
  } else if (name == "WidthList") {
    ReadWidthListLine(line, lists);
  } else if (name == "RectList") {
    ReadGroups(line, [&](const std::string& group) {
      lists.rects.push_back(CRect{Field(1, group), Field(2, group), Field(3, group), Field(4, group)});
    });
  } else if (name == "OffsetList") {
    ReadGroups(line, [&](const std::string& group) {
      lists.offsets.push_back(CPoint{Field(1, group), Field(2, group)});
    });
  }
}

// The glyph picture: the rectangle cut out of the sheet, when it lies wholly inside it. The
// font's glyphs share one texture.
TImagePtr CutGlyph(const TPixmapPtr& sheet, const CRect& r, const TImageGroupPtr& glyphs) {
  if (!sheet || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0) return nullptr;
  if (std::int64_t{r.x} + r.w > sheet->Width() || std::int64_t{r.y} + r.h > sheet->Height()) {
    return nullptr;
  }
  TImagePtr glyph = LoadImage(sheet->Window(r.x, r.y, r.w, r.h), IMAGE_DEFAULT_FLAGS);
  JoinImageGroup(glyph, glyphs);
  return glyph;
}

}  // namespace

void CFontData::Load(const std::string& path) {
  const std::string dir = ExtractDir(path);
  TStreamPtr stream = ReadStream(LowerAscii("incbin::" + dir + "/" + StripDir(path)));
  if (!stream) RuntimeError("could not open file " + StripDir(path));
  LoadFrom(*stream, dir);
  stream->Close();
}

void CFontData::LoadFrom(TStream& stream, const std::string& dir) {
  Lists lists;
  // The masked glyph sheet, kept only while the glyphs are cut: each glyph keeps its own
  // picture (in its texture once the screen is open).
  TPixmapPtr sheet;
  bool inList = false;
  std::string listName;
  while (!stream.Eof()) {
    const std::string line = Trim(stream.ReadLine());
    if (line.empty()) continue;
    if (inList) {
      ReadListLine(listName, line, lists);
      if (line.find(';') != npos) inList = false;
      continue;
    }
    if (line.find("Define") != npos) {
      const std::size_t blank = line.find(' ');
      listName = blank == npos ? "" : line.substr(blank + 1);
      inList = true;
      continue;
    }
    const std::size_t blank = line.find(' ');
    const std::string command = line.substr(0, blank);
    const std::string args = blank == npos ? "" : Trim(line.substr(blank + 1));
    if (command == "LayerSetImage") {
      const std::size_t first = args.find('\'');
      const std::size_t last = args.rfind('\'');
      const std::string name =
          first != npos && last > first ? args.substr(first + 1, last - first - 1) : "";
      sheet = LoadMaskedPixmap(LowerAscii("incbin::" + dir + "/" + name + ".gif"),
                               LowerAscii("incbin::" + dir + "/_" + name + ".gif"));
    } else if (command == "LayerSetAscent") {
      const std::string spaced = ReplaceAll(args, ";", " ");
      const std::size_t after = spaced.find(' ');
      layer->ascent = after == npos ? 0 : ScanInt(spaced.substr(after + 1));
    } else if (command == "LayerSetCharWidths") {
      if (args.find("' '") == npos) continue;
      // The blank's width: the number after the second "(".
      const std::size_t open1 = args.find('(');
      const std::size_t open2 = open1 == npos ? npos : args.find('(', open1 + 1);
      const std::string rest = open2 == npos ? "" : ReplaceAll(args.substr(open2 + 1), ");", "");
      auto blank = std::make_shared<CCharData>();
      blank->width = ScanInt(rest);
      layer->chars[32] = blank;
    } else if (command == "SetDefaultPointSize") {
      pointSize = ScanInt(ReplaceAll(args, ";", " "));
      layer->pointSize = pointSize;
    }
    // Every other command (CreateLayer, LayerSetPointSize, LayerSetImageMap, ...) changes
    // nothing here.
  }

  // The n-th character takes the n-th width, offset and rectangle; a character that lacks
  // one of them gets no glyph.
  const std::size_t count = std::min({lists.chars.size(), lists.widths.size(),
                                      lists.offsets.size(), lists.rects.size()});
  const TImageGroupPtr glyphs = CreateImageGroup();
  for (std::size_t i = 0; i < count; ++i) {
    auto glyph = std::make_shared<CCharData>();
    glyph->width = ScanInt(lists.widths[i]);
    glyph->offset = CPoint::Create(lists.offsets[i].x, lists.offsets[i].y);
    const CRect& r = lists.rects[i];
    const std::int64_t h = r.h < 0 ? -std::int64_t{r.h} : r.h;
    if (h > maxHeight) maxHeight = static_cast<int>(std::min<std::int64_t>(h, INT32_MAX));
    glyph->image = CutGlyph(sheet, r, glyphs);
    layer->chars[lists.chars[i]] = glyph;
  }
}
