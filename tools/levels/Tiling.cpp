/*
 * Turns tiling a pattern into an exact cover problem: each pattern triangle is a column and each
 * fitting placement of an allowed piece is a row. placementsOn lists the placements; tile numbers
 * the triangles, sorts placements larger first, solves within the step budget and maps chosen rows
 * back to placements.
 */
#include "Tiling.h"

#include <algorithm>
#include <map>

namespace levels {

std::vector<Placement> placementsOn(const TriangleMask& pattern, const std::vector<int>& typeIds) {
  std::vector<Placement> out;
  for (int id : typeIds) {
    const PieceType& type = pieceType(id);
    for (std::size_t d = 0; d < type.directions.size(); ++d) {
      // Anchors start kShapeBox - 1 before the lattice so shapes whose cells lie away from (0, 0)
      // still reach the edges; only up triangles anchor, as masks start on one.
      for (int row = 1 - kShapeBox; row < kRows; ++row) {
        for (int column = 1 - kShapeBox; column < kColumns; ++column) {
          if (!pointsUp(column, row)) continue;
          Placement p{id, static_cast<int>(d), column, row, {}};
          bool fits = true;
          for (const Cell& cell : type.directions[d]) {
            const Cell at{column + cell.column, row + cell.row};
            if (!pattern.at(at.column, at.row)) {
              fits = false;
              break;
            }
            p.cells.push_back(at);
          }
          if (fits) out.push_back(std::move(p));
        }
      }
    }
  }
  return out;
}

Tiling tile(const TriangleMask& pattern, const std::vector<int>& typeIds, std::uint64_t stepBudget) {
  std::map<std::pair<int, int>, int> columnOf;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      if (pattern.at(c, r)) columnOf.emplace(std::pair{c, r}, static_cast<int>(columnOf.size()));
    }
  }
  std::vector<Placement> placements = placementsOn(pattern, typeIds);
  // Larger pieces first: a cover of large pieces leaves fewer small gaps to fill.
  std::stable_sort(placements.begin(), placements.end(),
                   [](const Placement& a, const Placement& b) { return a.cells.size() > b.cells.size(); });
  ExactCover problem(static_cast<int>(columnOf.size()));
  for (const Placement& p : placements) {
    std::vector<int> columns;
    for (const Cell& cell : p.cells) columns.push_back(columnOf.at({cell.column, cell.row}));
    problem.addRow(columns);
  }
  ExactCover::Result result = problem.solve(stepBudget);
  Tiling tiling{result.outcome, {}, result.steps};
  for (int row : result.rows) tiling.pieces.push_back(placements[static_cast<std::size_t>(row)]);
  return tiling;
}

}  // namespace levels
