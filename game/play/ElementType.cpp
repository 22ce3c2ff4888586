/*
 * Builds the table of piece types that pieces index by number. LoadFrom empties the table, adds
 * one type from each `element` row of the config document in order, and then gives type i the
 * offsets of the i-th row of the offsets document. Type images are looked up by name during
 * loading, so resources must be ready first. Lookups check their index and return null, or an
 * empty grid, outside the valid range.
 */
#include "game/play/ElementType.h"

#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"

ElementsT CElementType::m_Elements;

namespace {

// Without a resource manager every image stays null, and drawing code skips the missing image.
TImagePtr LookUpImage(const std::string& id) {
  return ResManager ? ResManager->GetImage(id) : nullptr;
}

// A pair that the type cannot do without: (0, 0) and a console line when it is missing.
TVector2Ptr RequiredPair(const qxXMLnodePtr& row, const std::string& name, std::size_t type) {
  if (TVector2Ptr v = qxXMLAttrValueVector2(row, name, nullptr)) return v;
  Print("Piece type " + std::to_string(type) + " has no " + name);
  return Vector2(0, 0);
}

// A count of directions outside 1..6 is reported and forced to 1. All six masks are still read,
// but a centre is demanded only for the first `positions` directions. The light image is looked up
// under the base image name with "_LIGHT" appended.
CElementTypePtr ReadType(const qxXMLnodePtr& row, std::size_t index) {
  auto type = std::make_shared<CElementType>();
  type->positions = qxXMLAttrValueInt(row, "positions", 0);
  // The direction of a piece is its rotation modulo this count.
  if (type->positions < 1 || type->positions > kElementDirections) {
    Print("Piece type " + std::to_string(index) + " has " + std::to_string(type->positions) +
          " directions; using 1");
    type->positions = 1;
  }
  for (int d = 0; d < kElementDirections; ++d) {
    const std::string n = std::to_string(d + 1);
    ReadElementMask(type->grids[d], qxXMLAttrValueStr(row, "grid" + n, ""));
    if (d < type->positions) {
      type->gridCenters[static_cast<std::size_t>(d)] = RequiredPair(row, "center" + n, index);
    } else {
      type->gridCenters[static_cast<std::size_t>(d)] = qxXMLAttrValueVector2(row, "center" + n, nullptr);
    }
  }
  const std::string image = qxXMLAttrValueStr(row, "image", "");
  type->imageCenter = RequiredPair(row, "image_center", index);
  type->score = qxXMLAttrValueInt(row, "score", 0);
  type->sinkDepth = qxXMLAttrValueInt(row, "sink_depth", 0);
  type->image = LookUpImage(image);
  type->lightImage = LookUpImage(image + "_LIGHT");
  type->CalcElementSize();
  return type;
}

}  // namespace

// In reading order the 8th digit (k = 7) lands in column 2, row 1. Text with fewer than 25 digits
// leaves the remaining cells as they were.
void ReadElementMask(std::int32_t (&mask)[kElementGridSize][kElementGridSize], const std::string& text) {
  int k = 0;
  for (char ch : text) {
    if (ch != '0' && ch != '1') continue;
    mask[k % kElementGridSize][k / kElementGridSize] = ch == '1' ? 1 : 0;
    if (++k == kElementGridSize * kElementGridSize) break;
  }
}

TVector2Ptr CElementType::GetGridCenter(std::int32_t direction) const {
  if (direction < 0 || direction >= kElementDirections) return nullptr;
  return gridCenters[static_cast<std::size_t>(direction)];
}

TVector2Ptr CElementType::GetOffset(std::int32_t rotation) const {
  if (rotation < 0 || rotation >= kElementDirections) return nullptr;
  return offsets[static_cast<std::size_t>(rotation)];
}

// The copy lets callers change the mask without touching the type's own grids.
GridTPtr CElementType::GetGrid(std::int32_t direction) const {
  auto grid = std::make_shared<GridT>();
  if (direction < 0 || direction >= kElementDirections) return grid;
  for (int c = 0; c < kElementGridSize; ++c)
    for (int r = 0; r < kElementGridSize; ++r) grid->cells[c][r] = grids[direction][c][r];
  return grid;
}

CElementTypePtr CElementType::GetElementType(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(m_Elements.size())) return nullptr;
  return m_Elements[static_cast<std::size_t>(index)];
}

// Only direction 0 is measured, and a run includes any gaps between the first and last triangle. A
// row holding cells 1 to 3 gives a run of 3 and a size of 4; an empty mask gives 1.
void CElementType::CalcElementSize() {
  elementSize = 0;
  for (int r = 0; r < kElementGridSize; ++r) {
    int first = -1, last = -1;
    for (int c = 0; c < kElementGridSize; ++c) {
      if (!grids[0][c][r]) continue;
      if (first < 0) first = c;
      last = c;
    }
    const int run = first < 0 ? 0 : last - first + 1;
    if (run + 1 > elementSize) elementSize = run + 1;
  }
}

// Row names are compared after ResLower, so other children are skipped in any letter case, and a
// type's index counts only the rows that were kept. Offset rows are paired with types by position
// alone. When the offsets rows run out, the remaining types get (0, 0) and a console line each.
void CElementType::LoadFrom(const qxXMLnodePtr& config, const qxXMLnodePtr& offsetsRoot) {
  m_Elements.clear();
  if (config) {
    qxXMLnodePtr row = config->firstChild;
    for (std::int32_t k = 0; k < config->childCount && row; ++k, row = row->nextSibling) {
      if (ResLower(row->name) == "element") m_Elements.push_back(ReadType(row, m_Elements.size()));
    }
  }
  qxXMLnodePtr row = offsetsRoot ? offsetsRoot->firstChild : nullptr;
  for (std::size_t i = 0; i < m_Elements.size(); ++i) {
    if (!row) Print("Piece type " + std::to_string(i) + " has no offsets row");
    for (int r = 0; r < kElementDirections; ++r) {
      TVector2Ptr v = row ? qxXMLAttrValueVector2(row, "offset" + std::to_string(r + 1), nullptr) : nullptr;
      // The grid adds the nudge to every piece it sets in place.
      m_Elements[i]->offsets[static_cast<std::size_t>(r)] = v ? v : Vector2(0, 0);
    }
    if (row) row = row->nextSibling;
  }
}

void CElementType::LoadData() {
  LoadFrom(qxReadXML("properties/config.xml", 1), qxReadXML("properties/offsets.xml", 1));
}
