// Every campaign pattern can be completed on the island's grid: the level tool's exact
// cover finds pieces of the level's drop table that tile it, and the grid's own snapping,
// fit test and insertion take each of them, as the game's piece types describe them,
// until no pattern cell is left free.
#include <gtest/gtest.h>

#include "Campaign.h"  // the level tool's, for its proof budget
#include "Lattice.h"
#include "Pieces.h"
#include "PlayWorld.h"
#include "Tiling.h"
#include "game/foundation/Campaign.h"

namespace {

// The game's own piece types: pivots, nudges and masks as the game reads them.
class ShippedPieces : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    CElementType::LoadData();
  }
};

TEST_F(ShippedPieces, TheGameAndTheLevelToolAgreeOnEveryShape) {
  ASSERT_EQ(CElementType::m_Elements.size(), 15u);
  for (const levels::PieceType& shape : levels::pieceTypes()) {
    const CElementTypePtr type = CElementType::GetElementType(shape.id);
    ASSERT_EQ(type->GetMaxAngle(), static_cast<int>(shape.directions.size())) << shape.id;
    for (std::size_t d = 0; d < shape.directions.size(); ++d) {
      GridT expected;
      for (const levels::Cell& c : shape.directions[d]) expected.cells[c.column][c.row] = 1;
      const GridTPtr mask = type->GetGrid(static_cast<int>(d));
      for (int c = 0; c < kElementGridSize; ++c)
        for (int r = 0; r < kElementGridSize; ++r)
          EXPECT_EQ(mask->cells[c][r], expected.cells[c][r]) << "type " << shape.id << " direction " << d;
    }
  }
}

class CampaignPattern : public ShippedPieces, public ::testing::WithParamInterface<int> {
 protected:
  static void SetUpTestSuite() { CCampaign::LoadData(); }
  static void TearDownTestSuite() { CCampaign::LoadFrom({}); }
};

TEST_P(CampaignPattern, TheGridTakesAnExactCoverOfItsPattern) {
  const CLevelInfoPtr level = CCampaign::GetLevel(GetParam());
  ASSERT_NE(level, nullptr);
  levels::TriangleMask pattern;
  for (int c = 0; c < CLevelInfo::kColumns; ++c)
    for (int r = 0; r < CLevelInfo::kRows; ++r) pattern.set(c, r, level->grid[c][r] != 0);
  ASSERT_GT(pattern.count(), 0u);
  // The level's pieces, less the single triangle, which alone would cover anything.
  std::vector<int> typeIds;
  ASSERT_NE(level->drop, nullptr);
  for (const CChancePtr& chance : level->drop->chances)
    if (chance->type - 1 != 0) typeIds.push_back(chance->type - 1);
  const levels::Tiling tiling = levels::tile(pattern, typeIds, levels::kProofSteps);
  ASSERT_EQ(tiling.outcome, levels::ExactCover::Outcome::Solved);

  CGrid grid;
  grid.LoadGrid(level);
  for (const levels::Placement& p : tiling.pieces) {
    CElementPtr piece = PieceAt(grid, p.type, p.direction, p.anchorColumn, p.anchorRow);
    std::int32_t pearlTaken = 0, notOnPattern = 0;
    ASSERT_EQ(grid.AddElement(piece, pearlTaken, notOnPattern), 1)
        << "type " << p.type << " direction " << p.direction << " at " << p.anchorColumn << "," << p.anchorRow;
  }
  EXPECT_EQ(grid.elements.size(), tiling.pieces.size());
  EXPECT_FLOAT_EQ(grid.GetCompletePercents(), 1.0f);
  grid.Update(0);
  EXPECT_EQ(grid.IsFull(), 1);
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignPattern, ::testing::Range(0, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
