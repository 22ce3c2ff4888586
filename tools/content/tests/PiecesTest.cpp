// The piece pictures must match the triangles the game hit-tests and places: the game draws
// a picture with its handle at the piece's pivot, so every triangle of the unturned mask,
// moved by (handle - pivot), has to be covered, and nothing may show beyond its rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Pieces.h"

namespace {

struct Tri {
  double ax, ay, bx, by, cx, cy;
};

// The lattice, written out here on its own: cell (c, r) spans x 20c..20c+40 and
// y 35r..35r+35 and points up when c + r is even.
Tri Cell(int c, int r, double dx, double dy) {
  double x = 20.0 * c + dx, y = 35.0 * r + dy;
  if ((c + r) % 2 == 0) return {x, y + 35, x + 20, y, x + 40, y + 35};
  return {x, y, x + 40, y, x + 20, y + 35};
}

double EdgeDistance(double px, double py, double ax, double ay, double bx, double by) {
  // Signed distance to the line a-b, positive on the side of the triangle's inside
  // (the triangles are listed counter-clockwise on screen or clockwise; the sign is fixed by
  // the caller taking the minimum of absolute-signed values below).
  double nx = by - ay, ny = -(bx - ax);
  double len = std::hypot(nx, ny);
  return ((px - ax) * nx + (py - ay) * ny) / len;
}

// Distance inside the triangle (negative outside, exact near the edges).
double Inside(const Tri& t, double x, double y) {
  double d1 = EdgeDistance(x, y, t.ax, t.ay, t.bx, t.by);
  double d2 = EdgeDistance(x, y, t.bx, t.by, t.cx, t.cy);
  double d3 = EdgeDistance(x, y, t.cx, t.cy, t.ax, t.ay);
  double s = (d1 + d2 + d3) > 0 ? 1 : -1;  // orientation
  return std::min({d1 * s, d2 * s, d3 * s});
}

std::vector<Tri> Triangles(const PieceArt& piece) {
  std::vector<Tri> tris;
  double dx = piece.imageCenter.x - piece.pivot.x, dy = piece.imageCenter.y - piece.pivot.y;
  for (auto [c, r] : PieceCells(piece)) tris.push_back(Cell(c, r, dx, dy));
  return tris;
}

double Depth(const std::vector<Tri>& tris, double x, double y) {
  double best = -1e9;
  for (const Tri& t : tris) best = std::max(best, Inside(t, x, y));
  return best;
}

// Checks one picture (or one frame of a strip starting at column x0) against the mask.
void CheckAgainstMask(const Image& image, int x0, int width, const std::vector<Tri>& tris,
                      int minCoveredAlpha, const std::string& what) {
  int holes = 0, spills = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < width; ++x) {
      double d = Depth(tris, x + 0.5, y + 0.5);
      int a = image.AlphaAt(x0 + x, y);
      if (d > 1.5 && a < minCoveredAlpha) ++holes;
      if (d < -1.5 && a > 0) ++spills;
    }
  EXPECT_EQ(holes, 0) << what << ": pixels inside a triangle left open";
  EXPECT_EQ(spills, 0) << what << ": pixels drawn outside the triangles";
}

TEST(PiecePictures, EachCoversItsMaskAndNothingElse) {
  ASSERT_EQ(PieceTable().size(), 15u);
  for (const PieceArt& piece : PieceTable()) {
    SCOPED_TRACE(piece.file);
    std::vector<Tri> tris = Triangles(piece);
    ASSERT_FALSE(tris.empty());
    Image picture = IcePicture(piece);
    CheckAgainstMask(picture, 0, picture.Width(), tris, 160, piece.file);

    Image light = IceLightStrip(piece);
    ASSERT_EQ(light.Width(), picture.Width() * 8);
    ASSERT_EQ(light.Height(), picture.Height());
    for (int f = 0; f < 8; ++f)
      CheckAgainstMask(light, f * picture.Width(), picture.Width(), tris, 0,
                       piece.file + " light frame " + std::to_string(f));
  }
}

// The game blends the even light frames by the light's side: frame 0 for light from the
// left and above-left, 2 from below-left, 4 from the right and below-right, 6 from above-right.
TEST(PiecePictures, LightFramesAreLitFromTheirSide) {
  struct Case {
    int frame;
    double towardX, towardY;  // where the light comes from
  };
  const Case cases[] = {{0, -1, -0.4}, {2, -0.4, 1}, {4, 1, 0.4}, {6, 0.4, -1}};
  const PieceArt& hexagon = PieceTable()[4];
  Image picture = IcePicture(hexagon);
  Image light = IceLightStrip(hexagon);
  int w = picture.Width(), h = picture.Height();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    double lit = 0, dark = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double side = (x - w / 2.0) * c.towardX + (y - h / 2.0) * c.towardY;
        double a = light.AlphaAt(c.frame * w + x, y);
        (side > 0 ? lit : dark) += a;
      }
    EXPECT_GT(lit, 2 * dark);
  }
}

// Where the data files already describe the pieces, they must agree with the pictures.
std::string Attribute(const std::string& row, const std::string& name) {
  std::string key = name + "=\"";
  for (auto at = row.find(key); at != std::string::npos; at = row.find(key, at + 1)) {
    if (at == 0 || !std::isspace(static_cast<unsigned char>(row[at - 1]))) continue;
    at += key.size();
    return row.substr(at, row.find('"', at) - at);
  }
  return "";
}

TEST(PiecePictures, AgreeWithThePieceTypesOfTheData) {
  std::ifstream in(std::string(VANTOREL_SOURCE_DIR) + "/data/properties/config.xml");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> rows;
  for (auto at = text.find("<element"); at != std::string::npos; at = text.find("<element", at + 1))
    if (std::isspace(static_cast<unsigned char>(text[at + 8])))
      rows.push_back(text.substr(at, text.find("/>", at) - at));
  if (rows.empty()) GTEST_SKIP() << "config.xml has no element rows yet";
  ASSERT_EQ(rows.size(), PieceTable().size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PieceArt& piece = PieceTable()[i];
    SCOPED_TRACE(piece.file);
    std::string id = Attribute(rows[i], "image");
    std::string upper = piece.file;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_EQ(id, "IMAGE_" + upper);
    std::string mask;
    for (char ch : Attribute(rows[i], "grid1"))
      if (ch == '0' || ch == '1') mask += ch;
    std::string ours;
    for (char ch : piece.mask)
      if (ch != '/') ours += ch;
    ours.resize(mask.size(), '0');
    EXPECT_EQ(mask, ours);
    double px, py, cx, cy;
    std::istringstream(Attribute(rows[i], "center1")) >> px >> py;
    std::istringstream(Attribute(rows[i], "image_center")) >> cx >> cy;
    EXPECT_EQ(px, piece.pivot.x);
    EXPECT_EQ(py, piece.pivot.y);
    EXPECT_EQ(cx, piece.imageCenter.x);
    EXPECT_EQ(cy, piece.imageCenter.y);
  }
}

}  // namespace
