#pragma once
// The shapes of the ice pieces: per type, the triangles it covers in each direction inside
// a 5 x 5 box of the triangle lattice, the pivot of each direction, its images, score and
// how deep it floats. Read once from the `element` rows of properties/config.xml and the
// rows of properties/offsets.xml; a piece names its type by its index here.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"
#include "framework/xml/XMLNode.h"

constexpr int kElementGridSize = 5;  // CElement.grid_size
constexpr int kElementDirections = 6;

// A 5 x 5 mask indexed [column][row]; 1 marks a triangle of the piece.
class GridT {
 public:
  std::int32_t cells[kElementGridSize][kElementGridSize] = {};
};
using GridTPtr = std::shared_ptr<GridT>;

class CElementType;
using CElementTypePtr = std::shared_ptr<CElementType>;
using ElementsT = std::vector<CElementTypePtr>;

class CElementType {
 public:
  static ElementsT m_Elements;

  TImagePtr image;
  TImagePtr lightImage;
  TVector2Ptr imageCenter = Vector2(0, 0);
  std::int32_t grids[kElementDirections][kElementGridSize][kElementGridSize] = {};
  std::array<TVector2Ptr, kElementDirections> gridCenters;  // none for an unused direction
  std::array<TVector2Ptr, kElementDirections> offsets;      // per rotation
  std::int32_t positions = 0;
  std::int32_t elementSize = 0;
  std::int32_t sinkDepth = 0;
  std::int32_t score = 0;

  TImagePtr GetImage() const { return image; }
  TImagePtr GetLightImage() const { return lightImage; }
  TVector2Ptr GetImageCenter() const { return imageCenter; }
  // Directions and rotations outside 0..5 give no vector.
  TVector2Ptr GetGridCenter(std::int32_t direction) const;
  TVector2Ptr GetOffset(std::int32_t rotation) const;
  // A fresh copy of the direction's mask (empty outside 0..5).
  GridTPtr GetGrid(std::int32_t direction) const;
  std::int32_t GetMaxAngle() const { return positions; }
  std::int32_t GetElementSize() const { return elementSize; }
  std::int32_t GetScore() const { return score; }
  std::int32_t GetSinkDepth() const { return sinkDepth; }
  // The type at that index; null at or beyond the count (and for a negative one).
  static CElementTypePtr GetElementType(std::int32_t index);
  // 1 + the widest run of triangles in a row of direction 0.
  void CalcElementSize();

  // Reads the embedded files (after the resource scopes are loaded: the images are looked up).
  static void LoadData();
  // Empties m_Elements and fills it from the two documents.
  static void LoadFrom(const qxXMLnodePtr& config, const qxXMLnodePtr& offsets);
};

// Fills a mask from the "1" and "0" characters of text in reading order (column = k mod 5,
// row = k div 5); other characters are skipped and digits after the 25th ignored.
void ReadElementMask(std::int32_t (&mask)[kElementGridSize][kElementGridSize], const std::string& text);
