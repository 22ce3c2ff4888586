/*
 * Renders, for each folder recorded in an Output, one PNG that shows every picture in it. A first
 * pass measures each picture plus its caption, measuring text with a throwaway cairo context, and
 * flows them left to right into rows. A second pass paints a dark sheet with the folder name as
 * its title, then draws each strip frame by frame over a checkerboard so transparency shows. It
 * puts the caption under each picture and encodes the sheet to a file named after the folder.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Paint.h"

namespace {

// Pixel spacing: the margin around and between pictures, the gap between a strip's frames, and the
// height kept under each picture for its caption.
const int kMargin = 16, kGap = 6, kLabel = 18;

// 8-pixel squares alternating between two greys with a slight blue tint, clipped so the last row
// and column stop at the picture's edge.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      double v = (i + j) % 2 ? 0.55 : 0.45;
      cairo_set_source_rgb(cr, v, v, v + 0.04);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

// Example: "fire.png  672x120 /8". The frame count is added only for strips.
std::string Caption(const ShownPicture& p) {
  std::string caption = p.name + "  " + std::to_string(p.image.Width()) + "x" +
                        std::to_string(p.image.Height());
  if (p.frames > 1) caption += " /" + std::to_string(p.frames);
  return caption;
}

// The picture pointer refers into the folder's list and is used only while that same folder is
// drawn.
struct Placed {
  const ShownPicture* picture;
  int x, y, w, h;
};

}  // namespace

void WriteContactSheets(const Output& made, const std::string& directory) {
  std::filesystem::create_directories(directory);
  for (const auto& [folder, pictures] : made.Shown()) {
    // Flow layout: a strip's frames stand apart by a small gap.
    int limit = 1280;
    for (const ShownPicture& p : pictures)
      limit = std::max(limit, p.image.Width() + (p.frames - 1) * kGap + 2 * kMargin);
    std::vector<Placed> placed;
    // y starts 24 below the margin to leave room for the folder title, whose baseline is drawn at
    // kMargin + 12.
    int x = kMargin, y = kMargin + 24, rowH = 0, width = 0;
    Image scratch(4, 4);
    cairo_t* measure = scratch.Draw();
    cairo_select_font_face(measure, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(measure, 11);
    for (const ShownPicture& p : pictures) {
      int w = p.image.Width() + (p.frames - 1) * kGap, h = p.image.Height() + kLabel;
      cairo_text_extents_t ext;
      cairo_text_extents(measure, Caption(p).c_str(), &ext);
      // A caption wider than its picture widens the picture's slot.
      w = std::max(w, static_cast<int>(ext.x_advance) + 4);
      // A row wraps only if it already holds a picture, so an item wider than the limit still gets
      // a row of its own.
      if (x > kMargin && x + w > limit - kMargin) {
        x = kMargin;
        y += rowH + kMargin;
        rowH = 0;
      }
      placed.push_back({&p, x, y, w, h});
      x += w + kMargin;
      rowH = std::max(rowH, h);
      width = std::max(width, x);
    }
    Image sheet(width, y + rowH + kMargin);
    cairo_t* cr = sheet.Draw();
    cairo_set_source_rgb(cr, 0.16, 0.18, 0.21);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_move_to(cr, kMargin, kMargin + 12);
    cairo_show_text(cr, folder.c_str());
    cairo_set_font_size(cr, 11);
    for (const Placed& p : placed) {
      const ShownPicture& pic = *p.picture;
      // The frame width is the strip width divided by the frame count; any remainder columns are
      // not shown.
      int fw = pic.image.Width() / std::max(1, pic.frames);
      for (int f = 0; f < pic.frames; ++f) {
        int fx = p.x + f * (fw + kGap);
        Checker(cr, fx, p.y, fw, pic.image.Height());
        Image frame = pic.image.Crop(f * fw, 0, fw, pic.image.Height());
        // The surface borrows the cropped frame's pixels as ARGB32 with a stride of fw * 4. It is
        // destroyed inside the iteration, while frame is still alive.
        cairo_surface_t* s = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(frame.Row(0)), CAIRO_FORMAT_ARGB32, fw,
            pic.image.Height(), fw * 4);
        cairo_set_source_surface(cr, s, fx, p.y);
        cairo_paint(cr);
        cairo_surface_destroy(s);
      }
      std::string caption = Caption(pic);
      cairo_set_source_rgb(cr, 0.85, 0.88, 0.9);
      // The baseline 13 below the picture falls inside the kLabel band reserved for it.
      cairo_move_to(cr, p.x, p.y + pic.image.Height() + 13);
      cairo_show_text(cr, caption.c_str());
    }
    sheet.EndDraw();
    std::string name = folder;
    // Example: "images/animals" becomes "images_animals.png".
    std::replace(name.begin(), name.end(), '/', '_');
    std::filesystem::path path = std::filesystem::path(directory) / (name + ".png");
    std::vector<std::uint8_t> bytes = EncodePng(sheet);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}
