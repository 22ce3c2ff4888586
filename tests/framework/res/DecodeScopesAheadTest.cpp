// Scopes whose pictures were decoded ahead load the same textures as scopes decoded as
// they load: every frame of every image record, read back from GL.
#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/Embedded.h"
#include "framework/platform/Pixmap.h"
#include "framework/res/Manifest.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

class DecodeScopesAheadTest : public OffscreenScreenTest {
 protected:
  // Runs after every test, including one whose ASSERT stopped it while decoding ahead was under
  // way.
  void TearDown() override { StopDecodingAhead(); }
  // The scopes' images, every frame's pixels in manifest order.
  std::vector<TPixmapPtr> Textures() {
    std::vector<TPixmapPtr> frames;
    for (const TResPtr& record : res.manager().entries) {
      const TImagePtr image = record->Image();
      if (!image) continue;
      for (int f = 0; f < image->FrameCount(); ++f) {
        // Copies the locked frame before unlocking it, so the later comparison does not depend on
        // the lock.
        frames.push_back(LockImage(image, f)->Copy());
        UnlockImage(image, f);
      }
    }
    return frames;
  }
  ResSandbox res;
};

TEST_F(DecodeScopesAheadTest, TheTexturesAreTheSame) {
  RegisterEmbeddedFiles();
  AddRes("properties/res.xml");
  const std::vector<std::string> scopes = {"MainMenu", "Location1"};
  for (const std::string& scope : scopes) res.manager().LoadScope(scope);
  const std::vector<TPixmapPtr> plain = Textures();
  // Guarantees that the comparison covers many frames; with an empty list it would pass trivially.
  ASSERT_GT(plain.size(), 20u);
  // Unloads the scopes so that the second LoadScope below loads again, this time from the pictures
  // decoded ahead.
  for (const std::string& scope : scopes) res.manager().UnLoadScope(scope);

  res.manager().DecodeScopesAhead(scopes);
  for (const std::string& scope : scopes) res.manager().LoadScope(scope);
  const std::vector<TPixmapPtr> ahead = Textures();
  // Both passes walk the same records in manifest order, so frame `i` of one pass pairs with frame
  // `i` of the other.
  ASSERT_EQ(ahead.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(ahead[i]->Width(), plain[i]->Width());
    ASSERT_EQ(ahead[i]->Height(), plain[i]->Height());
    // Counts every differing pixel instead of stopping at the first, so a failure shows how much
    // of the frame differs.
    int differing = 0;
    for (int y = 0; y < plain[i]->Height(); ++y)
      for (int x = 0; x < plain[i]->Width(); ++x)
        differing += ahead[i]->ReadPixel(x, y) != plain[i]->ReadPixel(x, y);
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
