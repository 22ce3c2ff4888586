/*
 * Piece types written as text masks and parsed into cell lists. A mask gives rows separated by
 * '/', with '1' for a cell of the piece. pieceTypes parses the whole table once, and pieceType
 * looks a type up by id.
 */
#include "Pieces.h"

#include <stdexcept>

namespace levels {
namespace {

struct TypeText {
  int id;
  std::vector<std::string_view> directions;
};

// Direction 0 first, then each further sixth of a clockwise turn that looks different.
const std::vector<TypeText>& typeTexts() {
  // Ids run from 0 in order, so an id is also the type's position, which pieceType relies on.
  static const std::vector<TypeText> texts = {
      {0, {"10000", "01000"}},
      {1, {"10000/10000", "11000", "00000/11000"}},
      {2, {"11000/10000", "11100", "01100/00100", "00100/01100", "00000/11100", "10000/11000"}},
      {3, {"00100/01110", "01110/00100"}},
      {4, {"11100/11100"}},
      {5, {"00100/01100/01000", "11110", "01100/00110"}},
      {6, {"10000/11000/01000", "00110/01100", "00000/11110"}},
      {7, {"11100/10100", "11100/01100", "01100/11100", "10100/11100", "11000/11100", "11100/11000"}},
      {8,
       {"10000/11000/11000", "00110/11100", "10000/11110", "11000/11000/01000", "00000/01110/11000",
        "00000/11110/00010"}},
      {9,
       {"00100/01100/01100", "11110/10000", "11100/00110", "01100/01100/01000", "00000/00010/11110",
        "00000/11000/01110"}},
      {10, {"11000/11000/11000", "00111/11100", "10000/11110/00010"}},
      {11, {"01100/01100/01100", "00000/00010/11110/10000", "11100/00111"}},
      {12,
       {"00100/01110/01010", "11110/01100", "01100/11110", "10100/11100/01000", "00110/01111",
        "00000/11110/01100"}},
      {13,
       {"10100/11100/11100", "00110/11111/01000", "00000/01000/11111/00110", "01110/01110/01010",
        "00000/00010/11111/01100", "01100/11111/00010"}},
  };
  return texts;
}

}  // namespace

std::vector<Cell> parseShapeMask(std::string_view text) {
  std::vector<Cell> cells;
  int column = 0;
  int row = 0;
  // For "10000/11000" the cells are (0, 0), (0, 1) and (1, 1). A leading row of zeros, as in
  // "00000/11000", leaves the cells on row 1.
  for (char ch : text) {
    if (ch == '/') {
      ++row;
      column = 0;
      continue;
    }
    if (ch != '0' && ch != '1') throw std::invalid_argument("shape mask holds a stray character");
    // Only characters actually read are checked, so a trailing '/' with nothing after it passes.
    if (column >= kShapeBox || row >= kShapeBox) throw std::invalid_argument("shape mask leaves its box");
    if (ch == '1') cells.push_back({column, row});
    ++column;
  }
  return cells;
}

const std::vector<PieceType>& pieceTypes() {
  // The lambda runs on the first call only, and the static keeps its result for later calls.
  static const std::vector<PieceType> types = [] {
    std::vector<PieceType> out;
    for (const TypeText& t : typeTexts()) {
      PieceType type{t.id, {}};
      for (std::string_view d : t.directions) type.directions.push_back(parseShapeMask(d));
      out.push_back(std::move(type));
    }
    return out;
  }();
  return types;
}

const PieceType& pieceType(int id) {
  if (id < 0 || id >= kDroppableTypes) throw std::out_of_range("no droppable piece type with that id");
  return pieceTypes()[static_cast<std::size_t>(id)];
}

}  // namespace levels
