// Page 1 of the help: the frame picture's five windows, each over its own scene's backdrop
// (where the help window draws it), with the rims round them kept apart.
#include <gtest/gtest.h>

#include "Help.h"

namespace {

struct Rect {
  int x0, y0, x1, y1;  // x1, y1 outside
  bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Inside(const Rect& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

TEST(HelpFrame, EachWindowShowsItsSceneAndTheRimsKeepApart) {
  // The scenes' backdrops as the window draws them: 1st_frame.png at (37, 49) and so on.
  const Rect backdrops[] = {{37, 49, 37 + 456, 49 + 323},
                            {532, 70, 532 + 440, 70 + 290},
                            {51, 372, 51 + 296, 372 + 311},
                            {350, 388, 350 + 300, 388 + 300},
                            {665, 388, 665 + 300, 388 + 300}};
  const std::vector<SceneWindow>& windows = HelpSceneWindows();
  ASSERT_EQ(windows.size(), 5u);
  std::vector<Rect> rims;
  for (std::size_t k = 0; k < windows.size(); ++k) {
    const SceneWindow& w = windows[k];
    EXPECT_TRUE((Rect{w.x, w.y, w.x + w.w, w.y + w.h}.Inside(backdrops[k]))) << "scene " << k + 1;
    rims.push_back({w.x - kHelpSceneRim, w.y - kHelpSceneRim, w.x + w.w + kHelpSceneRim, w.y + w.h + kHelpSceneRim});
  }
  for (std::size_t a = 0; a < rims.size(); ++a)
    for (std::size_t b = a + 1; b < rims.size(); ++b)
      EXPECT_FALSE(rims[a].Overlaps(rims[b])) << "the rims of scenes " << a + 1 << " and " << b + 1;
}

}  // namespace
