// Every level can be completed: its pattern is tiled exactly by the pieces its drop table
// brings (leaving out the single triangle, which would cover anything).
#include <gtest/gtest.h>

#include "Campaign.h"
#include "Tiling.h"

namespace levels {
namespace {

const Campaign& campaign() {
  static const Campaign c = Campaign::load(std::string(VANTOREL_SOURCE_DIR) + "/tools/levels");
  return c;
}

class LevelProof : public testing::TestWithParam<int> {};

TEST_P(LevelProof, PatternCanBeCompleted) {
  const Level& level = campaign().levels().at(static_cast<std::size_t>(GetParam() - 1));
  const std::vector<int> pieces = proofPieces(level);
  ASSERT_FALSE(pieces.empty());
  const Tiling t = tile(level.pattern, pieces, kProofSteps);
  EXPECT_EQ(t.outcome, ExactCover::Outcome::Solved)
      << "level " << GetParam() << " (" << level.silhouette.name << ") "
      << (t.outcome == ExactCover::Outcome::GaveUp ? "could not be proved in time" : "cannot be completed");
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelProof, testing::Range(1, 61),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace levels
