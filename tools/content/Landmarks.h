#pragma once
// The things that give the six locations their character, drawn at any size with cairo:
// the map shows them small, the locations large. Each stands on its base line at x.
#include <cairo.h>

#include <utility>
#include <vector>

#include "Image.h"

namespace landmark {

void Pine(cairo_t* cr, double x, double base, double h, bool snowy = true);
void Iceberg(cairo_t* cr, double x, double base, double w, double h, unsigned seed);
void House(cairo_t* cr, double x, double base, double w, double h, const Rgba& wall, const Rgba& roof);
void Boat(cairo_t* cr, double x, double waterline, double w, const Rgba& hull);
void Pier(cairo_t* cr, double x0, double x1, double deck, double water);
void Rock(cairo_t* cr, double x, double base, double w, double h, unsigned seed);
void Seal(cairo_t* cr, double x, double base, double len, bool facingRight);
void Palm(cairo_t* cr, double x, double base, double h, double lean);
void Lighthouse(cairo_t* cr, double x, double base, double h, bool beam = true);
void Mountain(cairo_t* cr, double x, double base, double w, double h, unsigned seed, bool snowCap);
// Ice peaks in a ring like a crown.
void GlacierCrown(cairo_t* cr, double cx, double base, double w, double h);
void Aurora(cairo_t* cr, double x0, double x1, double y, double h, unsigned seed);
void Penguin(cairo_t* cr, double x, double base, double h);
void Whale(cairo_t* cr, double x, double water, double len);
void Flowers(cairo_t* cr, double x0, double x1, double base, unsigned seed, int count);
// A spire of ice with a glint of gold on its tip.
void IceSpire(cairo_t* cr, double x, double base, double w, double h);
// Meltwater running through the points (from its source down), falling over the last
// `fall` pixels as a little waterfall.
void Stream(cairo_t* cr, const std::vector<std::pair<double, double>>& course, double width, double fall);
void Sheep(cairo_t* cr, double x, double base, double len, bool facingRight);

}  // namespace landmark
