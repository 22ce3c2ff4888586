#pragma once
// Image utilities on the drawing layer: part of a frame, off-screen test, compositing and
// copying images pixel by pixel, packed ARGB pixels, and textured polygons through GL.
#include <cstdint>
#include <vector>

#include "framework/platform/Graphics.h"

// Draws the rectangle (partX, partY, width, height) of a frame with its top-left at (x, y)
// (moved by the image's handle, scaled to the rectangle's size), through a viewport set for
// that rectangle; the caller's viewport comes back afterwards.
void DrawImagePart(const TImagePtr& image, float x, float y, float partX, float partY,
                   float width, float height, float frame = 0);
// 1 when (x, y) lies more than `margin` pixels outside the logical screen, else 0.
int OutOfScreen(int x, int y, int margin);
// Composites frame 0 of source onto frame 0 of destination with its top-left at (x, y):
// colour mixed by the source alpha, result alpha the larger of the two. Clipped on all
// four sides.
void DrawToImage(const TImagePtr& destination, const TImagePtr& source, int x, int y);
// DrawToImage on pixels: for many drawings onto one picture, which then locks (and reads its
// texture back) once instead of once per drawing.
void DrawToPixmap(TPixmap& destination, const TPixmap& source, int x, int y);
// Copies source frame `frame` onto destination frame 0 unchanged (alpha included), clipped
// on all four sides.
void CopyImage(const TImagePtr& destination, const TImagePtr& source, int x, int y, int frame);
void GetARGB(std::uint32_t pixel, float& a, int& r, int& g, int& b);
// No clamping: callers pass 0..255.
std::uint32_t ARGB(int a, int r, int g, int b);
// One polygon of the frame's texture: four floats per vertex (x, y, u, v). Positions go
// through the global handle, rotation, scale and origin; u and v are texture coordinates.
// `count` vertices are taken (every vertex when negative); only whole vertices are read.
void DrawTexturedPoly(const TImagePtr& image, const std::vector<float>& coordinates, int frame,
                      int count);
// The GL side of DrawTexturedPoly: `limit` is a number of floats (negative = no limit).
void DrawTexturedPolyOGL(unsigned texture, const std::vector<float>& coordinates, float handleX,
                         float handleY, float originX, float originY, int limit);
