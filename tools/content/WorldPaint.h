#pragma once
// Drawing helpers of the world's art (creatures, plants, sky, locations, map): animation
// strips, gradient fills of cairo paths, soft drop shadows and the frozen twin of a picture.
#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "Image.h"
#include "Paint.h"

namespace world {

// A strip of `frames` equal frames side by side; `draw` paints frame f (0-based) with
// the origin at the frame's top-left corner and t = f / frames.
Image Strip(int frames, int width, int height,
            const std::function<void(cairo_t*, int frame, double t)>& draw);
// One picture drawn by `draw` with cairo.
Image Picture(int width, int height, const std::function<void(cairo_t*)>& draw);

// Fills the current path with a vertical gradient (keeps the path when `preserve`).
void FillVertical(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom,
                  bool preserve = false);
// Fills the current path with a gradient across x: lit on the left, shaded on the right.
void FillAcross(cairo_t* cr, double x0, double x1, const Rgba& c, bool preserve = false);
// Fills the current path with a radial gradient from the centre colour to the rim colour.
void FillRadial(cairo_t* cr, double cx, double cy, double r, const Rgba& centre, const Rgba& rim,
                bool preserve = false);
void Fill(cairo_t* cr, const Rgba& c, bool preserve = false);
void Stroke(cairo_t* cr, const Rgba& c, double width, bool preserve = false);
// A closed path through the points, smoothed into curves (Catmull-Rom).
void SmoothPath(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
void SmoothPath(cairo_t* cr, const std::vector<std::pair<double, double>>& points, bool closed = true);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// The picture with a soft shadow of its shape under it (down and a little right).
Image WithShadow(const Image& art, double dx = 1.0, double dy = 2.0, int blur = 2,
                 double alpha = 0.35);
// The light outline the style gives ice and controls, traced around the shape.
void Outline(Image& art, const Rgba& colour, int width);

// The frozen twin: the same shape a little grown, in ice colours, with frost on its
// upper edges and a glassy shell, so drawn over the warm picture it hides it.
Image Frozen(const Image& warm, unsigned seed, double snow = 1.0);

// A sheet of ice and snow over part of a scene: `under` is the scene beneath, `blob`
// draws the path (in the picture's coordinates) that the ice covers. Drawn over the
// scene, it shows that part frozen; taken away, the scene beneath shows thawed.
Image FrozenPatch(const Image& under, const std::function<void(cairo_t*)>& blob, unsigned seed);
// The same with the covered part given as a mask (its alpha), of the size of `under`;
// the mask's soft edge gets the rim of frost.
Image FrozenPatch(const Image& under, const Image& mask, unsigned seed);

// Multiplies the colours of the picture by a tint (alpha kept).
void Tint(Image& art, const Rgba& tint, double amount);

}  // namespace world
