// The render list: order by layer, the two passes around the board and moving an item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenery/LayerRenderer.h"

namespace {

// Every Marker appends its name here when drawn. Pass clears it before each render, so a result
// holds only that pass.
std::vector<std::string> drawn;

class Marker : public CLayerRenderable {
 public:
  explicit Marker(std::string n, int l) : name(std::move(n)) { layer = l; }
  std::string name;
  void Render() override { drawn.push_back(name); }
};

// Returns the shared pointer so a test can later call SetLayer or Remove on the same item.
std::shared_ptr<Marker> Add(const std::string& name, int layer) {
  auto m = std::make_shared<Marker>(name, layer);
  CLayerRenderer::Add(m);
  return m;
}

std::vector<std::string> Pass(int from, int to) {
  drawn.clear();
  CLayerRenderer::Render(from, to);
  return drawn;
}

class LayerRendererTest : public ::testing::Test {
 protected:
  // The render list is reached as a static member (m_RenderList). Without these clears it would
  // carry items from one test into the next.
  void SetUp() override { CLayerRenderer::Clear(); }
  void TearDown() override { CLayerRenderer::Clear(); }
};

TEST_F(LayerRendererTest, ItemsDrawByLayerAndEqualLayersInTheOrderAdded) {
  Add("5a", 5);
  Add("3", 3);
  Add("5b", 5);
  Add("1", 1);
  // Added as 5, 3, 5, 1, the items draw in layer order, and the two items on layer 5 keep their
  // adding order.
  EXPECT_EQ(Pass(-5000, 5000), (std::vector<std::string>{"1", "3", "5a", "5b"}));
}

TEST_F(LayerRendererTest, TheTwoPassesAroundTheBoardSkipLayer129AndTheOuterEnds) {
  // Each bound is straddled: -5001 lies below the first pass, 129 lies between the passes, and
  // 5000 equals the upper bound, which is excluded.
  for (int layer : {-5001, -5000, 10, 128, 129, 130, 4999, 5000}) Add(std::to_string(layer), layer);
  EXPECT_EQ(Pass(-5000, 129), (std::vector<std::string>{"-5000", "10", "128"}));
  EXPECT_EQ(Pass(130, 5000), (std::vector<std::string>{"130", "4999"}));
}

TEST_F(LayerRendererTest, SetLayerInsertsMovesAndNeverDoubles) {
  auto a = Add("a", 5);
  Add("b", 5);
  auto loose = std::make_shared<Marker>("loose", 0);
  loose->SetLayer(4);  // not in the list yet: goes in
  EXPECT_EQ(Pass(-5000, 5000), (std::vector<std::string>{"loose", "a", "b"}));
  a->SetLayer(5);  // same layer: behind the others of it
  EXPECT_EQ(Pass(-5000, 5000), (std::vector<std::string>{"loose", "b", "a"}));
  loose->SetLayer(9);
  EXPECT_EQ(Pass(-5000, 5000), (std::vector<std::string>{"b", "a", "loose"}));
  // Three entries prove that each SetLayer moved its item rather than inserting a second copy.
  EXPECT_EQ(CLayerRenderer::m_RenderList.size(), 3u);

  CLayerRenderer::Remove(a.get());
  CLayerRenderer::Remove(a.get());  // no longer there: nothing happens
  EXPECT_EQ(Pass(-5000, 5000), (std::vector<std::string>{"b", "loose"}));
  // Add does no duplicate check, so the same item renders once for each entry.
  CLayerRenderer::Add(loose);  // added twice: drawn twice
  EXPECT_EQ(Pass(-5000, 5000), (std::vector<std::string>{"b", "loose", "loose"}));
}

}  // namespace
