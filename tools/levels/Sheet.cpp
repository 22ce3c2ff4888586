/*
 * Draws levels into PNG images with cairo. drawField paints the sky, water, fire corner and side
 * panel in field pixels, and drawPattern paints a level's triangles over it, moved by the level's
 * offset; both public functions use the two. drawContactSheet shrinks every level into a grid with
 * one row per location and captions under each picture. drawLevel draws one level full size and,
 * given a tiling, tints each piece and traces the silhouette's outline. Each picture ends in
 * write, which throws when the PNG cannot be saved.
 */
#include "Sheet.h"

#include <cairo.h>

#include <array>
#include <memory>
#include <vector>
#include <stdexcept>

namespace levels {
namespace {

struct Colour {
  double r, g, b;
};

constexpr Colour kSky{0.80, 0.89, 0.95};
constexpr Colour kWater{0.33, 0.60, 0.68};
constexpr Colour kPanel{0.55, 0.60, 0.66};
constexpr Colour kFire{0.93, 0.62, 0.40};
constexpr Colour kGold{0.93, 0.77, 0.35};
constexpr Colour kGoldEdge{0.55, 0.38, 0.10};
constexpr Colour kInk{0.12, 0.18, 0.26};
constexpr double kFieldHeight = 650;  // the field shown: down to a little below the water

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void setColour(cairo_t* cr, Colour c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Only adds a closed path for the cell, moved by the level's offset; the caller fills or strokes,
// so many triangles can be gathered into one path and painted with a single call.
void triangle(cairo_t* cr, const Level& level, int c, int r) {
  const auto k = cellCorners(c, r);
  cairo_move_to(cr, level.offsetX + k[0].x, level.offsetY + k[0].y);
  cairo_line_to(cr, level.offsetX + k[1].x, level.offsetY + k[1].y);
  cairo_line_to(cr, level.offsetX + k[2].x, level.offsetY + k[2].y);
  cairo_close_path(cr);
}

// The shared side of cell (c, r) and its neighbour n (0 left, 1 right, 2 vertical).
std::array<Point, 2> side(int c, int r, int n) {
  const auto k = cellCorners(c, r);
  // Which two corners bound a given neighbour depends on whether the cell points up, so the same n
  // picks a different pair in each branch.
  if (pointsUp(c, r)) {
    if (n == 0) return {k[0], k[1]};
    if (n == 1) return {k[1], k[2]};
    return {k[0], k[2]};
  }
  if (n == 0) return {k[0], k[2]};
  if (n == 1) return {k[1], k[2]};
  return {k[0], k[1]};
}

// The play field in field pixels: sky, water, info panel and the fire's corner.
void drawField(cairo_t* cr) {
  setColour(cr, kSky);
  cairo_rectangle(cr, 0, 0, PlayField::kRight, kFieldHeight);
  cairo_fill(cr);
  setColour(cr, kWater);
  cairo_rectangle(cr, 0, PlayField::kWater, PlayField::kRight, kFieldHeight - PlayField::kWater);
  cairo_fill(cr);
  setColour(cr, kFire, 0.45);
  cairo_rectangle(cr, 0, PlayField::kFireTop, PlayField::kFireRight, PlayField::kWater - PlayField::kFireTop);
  cairo_fill(cr);
  setColour(cr, kPanel);
  cairo_rectangle(cr, PlayField::kRight, 0, 24, kFieldHeight);
  cairo_fill(cr);
}

// The pattern as the island shows it: golden triangles, dark outline along its border.
void drawPattern(cairo_t* cr, const Level& level, double lineScale) {
  setColour(cr, kGold);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (level.pattern.at(c, r)) triangle(cr, level, c, r);
  cairo_fill(cr);
  // Stroking the same triangles again in faint thin lines marks the lattice inside the pattern;
  // lineScale lets a shrunken picture widen its lines so they stay visible.
  setColour(cr, kGoldEdge, 0.35);
  cairo_set_line_width(cr, 1.0 * lineScale);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      if (level.pattern.at(c, r)) triangle(cr, level, c, r);
  cairo_stroke(cr);
  // The bold border goes only on sides whose neighbour across that side is not in the pattern, so
  // inner sides get no heavy line.
  setColour(cr, kGoldEdge);
  cairo_set_line_width(cr, 3.0 * lineScale);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (!level.pattern.at(c, r)) continue;
      const auto n = sideNeighbours(c, r);
      for (int k = 0; k < 3; ++k) {
        if (level.pattern.at(n[k][0], n[k][1])) continue;
        const auto s = side(c, r, k);
        cairo_move_to(cr, level.offsetX + s[0].x, level.offsetY + s[0].y);
        cairo_line_to(cr, level.offsetX + s[1].x, level.offsetY + s[1].y);
      }
    }
  }
  cairo_stroke(cr);
}

// Flushing first makes sure all drawing has reached the surface's pixels before they are saved.
void write(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + path);
}

void text(cairo_t* cr, double x, double y, double size, const std::string& s, bool bold = false) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

}  // namespace

void drawContactSheet(const Campaign& campaign, const std::string& pngPath) {
  constexpr double scale = 0.3;
  // Each grid cell is the field at 0.3 scale plus room for two caption lines: 900 * 0.3 + 14 = 284
  // px wide, 650 * 0.3 + 34 = 229 px tall.
  constexpr double cellW = 900 * scale + 14;
  constexpr double cellH = kFieldHeight * scale + 34;
  constexpr double margin = 16;
  constexpr double heading = 30;
  std::size_t columns = 0;
  // The grid is as wide as the location with the most levels and has one row per location; three
  // locations with at most 8 levels give 32 + 8 * 284 = 2304 by 32 + 3 * (229 + 30) = 809 px.
  for (const Location& l : campaign.locations()) columns = std::max(columns, static_cast<std::size_t>(l.levels));
  const auto rows = campaign.locations().size();
  const int width = static_cast<int>(2 * margin + columns * cellW);
  const int height = static_cast<int>(2 * margin + rows * (cellH + heading));
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 0.96, 0.97, 0.98);
  cairo_paint(cr.get());
  // campaign.levels() is read as one list in location order: first counts the levels of earlier
  // locations, so level k of this location is at first + k.
  std::size_t first = 0;
  for (std::size_t loc = 0; loc < rows; ++loc) {
    const Location& location = campaign.locations()[loc];
    const double y0 = margin + loc * (cellH + heading);
    setColour(cr.get(), kInk);
    text(cr.get(), margin, y0 + 20, 18, std::to_string(loc + 1) + "  " + location.name, true);
    for (int k = 0; k < location.levels; ++k) {
      const Level& level = campaign.levels()[first + static_cast<std::size_t>(k)];
      const double x = margin + k * cellW;
      const double y = y0 + heading;
      cairo_save(cr.get());
      cairo_translate(cr.get(), x, y);
      cairo_scale(cr.get(), scale, scale);
      cairo_rectangle(cr.get(), 0, 0, 900, kFieldHeight);
      cairo_clip(cr.get());
      drawField(cr.get());
      drawPattern(cr.get(), level, 1.6);
      cairo_restore(cr.get());
      setColour(cr.get(), kInk);
      std::string caption = std::to_string(level.index + 1) + " " + level.silhouette.name;
      // Bonus levels get a bold caption; the index is shown counting from 1.
      text(cr.get(), x, y + kFieldHeight * scale + 14, 11.5, caption, level.bonus());
      std::string detail = std::to_string(level.pattern.count()) + " triangles";
      if (level.bonus()) detail += ", bonus " + std::to_string(level.silhouette.bonusSeconds) + " s";
      setColour(cr.get(), kInk, 0.7);
      text(cr.get(), x, y + kFieldHeight * scale + 27, 10, detail);
    }
    first += static_cast<std::size_t>(location.levels);
  }
  write(surface.get(), pngPath);
}

void drawLevel(const Level& level, const Tiling* tiling, const std::string& pngPath) {
  const int width = 900;
  const int height = static_cast<int>(kFieldHeight) + 40;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 0.96, 0.97, 0.98);
  cairo_paint(cr.get());
  drawField(cr.get());
  drawPattern(cr.get(), level, 1.0);
  std::string caption = std::to_string(level.index + 1) + "  " + level.silhouette.name + "  (" +
                        std::to_string(level.pattern.count()) + " triangles";
  // Without a tiling only the pattern and the caption are drawn, the caption's bracket closed
  // here.
  if (tiling == nullptr) {
    setColour(cr.get(), kInk);
    text(cr.get(), 10, kFieldHeight + 28, 18, caption + ")", true);
    write(surface.get(), pngPath);
    return;
  }
  // Each piece of the proof in an icy tint with a white rim.
  static constexpr std::array<Colour, 6> tints{{{0.62, 0.82, 0.93},
                                                {0.75, 0.90, 0.96},
                                                {0.55, 0.75, 0.88},
                                                {0.82, 0.93, 0.98},
                                                {0.68, 0.86, 0.90},
                                                {0.58, 0.80, 0.84}}};
  std::size_t n = 0;
  for (const Placement& p : tiling->pieces) {
    // Gathering the piece's triangles into one path and filling once keeps the tint even across
    // its inner sides.
    for (const Cell& cell : p.cells) triangle(cr.get(), level, cell.column, cell.row);
    setColour(cr.get(), tints[n++ % tints.size()], 0.85);
    cairo_fill(cr.get());
    // The white rim follows only sides whose neighbour is not another triangle of the same piece,
    // so it traces each piece's outline and the borders between pieces.
    for (const Cell& cell : p.cells) {
      const auto nb = sideNeighbours(cell.column, cell.row);
      for (int k = 0; k < 3; ++k) {
        bool own = false;
        for (const Cell& o : p.cells) own = own || (o.column == nb[k][0] && o.row == nb[k][1]);
        if (own) continue;
        const auto s = side(cell.column, cell.row, k);
        cairo_move_to(cr.get(), level.offsetX + s[0].x, level.offsetY + s[0].y);
        cairo_line_to(cr.get(), level.offsetX + s[1].x, level.offsetY + s[1].y);
      }
    }
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_set_line_width(cr.get(), 2);
    cairo_stroke(cr.get());
  }
  // The silhouette's outline, to show how the triangles follow it.
  const double dx = level.offsetX + kColumnStep * level.shiftColumns;
  const double dy = level.offsetY + kRowHeight * level.shiftRows;
  // Only every second pixel is sampled, 450 by 325 points, each standing for a 2 x 2 block.
  const int w = width / 2, h = static_cast<int>(kFieldHeight) / 2;
  std::vector<char> inside(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) inside[static_cast<std::size_t>(y * w + x)] = level.silhouette.contains({2 * x - dx, 2 * y - dy});
  setColour(cr.get(), kInk, 0.8);
  for (int y = 0; y + 1 < h; ++y) {
    for (int x = 0; x + 1 < w; ++x) {
      const auto i = static_cast<std::size_t>(y * w + x);
      // A block whose inside state differs from the block to its right or below lies on the
      // outline and is painted; the loops stop one short so i + 1 and i + w stay in range.
      if (inside[i] != inside[i + 1] || inside[i] != inside[i + static_cast<std::size_t>(w)])
        cairo_rectangle(cr.get(), 2 * x, 2 * y, 2, 2);
    }
  }
  cairo_fill(cr.get());
  setColour(cr.get(), kInk);
  text(cr.get(), 10, kFieldHeight + 28, 18, caption + ", " + std::to_string(tiling->pieces.size()) + " pieces)", true);
  write(surface.get(), pngPath);
}

}  // namespace levels
