/*
 * Checks the table returned by ResourceHandles three ways: against expected counts per scope and
 * kind, against every record that properties/res.xml declares in a bound scope, and through the
 * extract functions that fill the handles from a resource manager. A sandbox resource manager
 * holds exactly the records each test loads, so missing records and records of the wrong kind can
 * be set up directly.
 */
#include "game/foundation/ResourceBinding.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/platform/Embedded.h"
#include "framework/res/Manifest.h"
#include "support/ResSandbox.h"

namespace {

// Ids and scopes are both lower-cased so they can be compared with the manifest's records. If an
// id appeared twice, the later handle's scope would win, which the next test rules out.
std::map<std::string, std::string> HandleScopes() {
  std::map<std::string, std::string> scopes;  // lower-case id -> lower-case scope
  for (const ResourceHandle& h : ResourceHandles()) scopes[ResLower(h.id)] = ResLower(h.scope);
  return scopes;
}

TEST(ResourceBinding, EachScopeHasItsHandlesOnce) {
  std::map<std::string, std::map<std::string, int>> kinds;  // scope -> kind -> count
  std::set<std::string> ids;
  for (const ResourceHandle& h : ResourceHandles()) {
    // Counts handles per scope and kind. The id set also rejects an id that repeats with different
    // letter case.
    ++kinds[h.scope][h.kind];
    EXPECT_TRUE(ids.insert(ResLower(h.id)).second) << h.id << " listed twice";
  }
  using Kinds = std::map<std::string, int>;
  EXPECT_EQ(kinds["Init"], (Kinds{{"image", 2}}));
  EXPECT_EQ(kinds["Sound"], (Kinds{{"sound", 49}}));
  EXPECT_EQ(kinds["Music"], (Kinds{{"sound", 6}}));
  EXPECT_EQ(kinds["MainMenu"], (Kinds{{"image", 15}}));
  EXPECT_EQ(kinds["Game"], (Kinds{{"image", 83}, {"strip", 15}}));
  EXPECT_EQ(kinds["General"], (Kinds{{"font", 8}, {"image", 93}, {"strip", 55}}));
  // Exactly six scopes, each matched against its expected kinds and counts above.
  EXPECT_EQ(kinds.size(), 6u);
  // The music is written "0" .. "5" under the prefix "MUSIC_"; no location picture is bound.
  EXPECT_TRUE(ids.count("music_0") && ids.count("music_5"));
  // rfind with position 0 is a prefix test: no id may start with "image_loc".
  for (const std::string& id : ids) EXPECT_NE(id.rfind("image_loc", 0), 0u) << id;
}

// Every record the manifest declares in a bound scope has the handle of that scope and
// kind, so no resource is left unbound by a slip in either list.
TEST(ResourceBinding, EveryRecordOfABoundScopeHasItsHandle) {
  RegisterEmbeddedFiles();
  ResSandbox sandbox;
  AddRes("properties/res.xml");
  const std::map<std::string, std::string> scopes = HandleScopes();
  std::map<std::string, std::string> kinds;
  for (const ResourceHandle& h : ResourceHandles()) kinds[ResLower(h.id)] = h.kind;
  const std::set<std::string> bound = {"init", "sound", "music", "mainmenu", "game", "general"};
  // Only records whose scope is in the bound set are checked. Every one of them needs a handle
  // with the same scope and a matching kind.
  for (const TResPtr& res : sandbox.manager().entries) {
    if (!bound.count(res->scope)) continue;
    auto found = scopes.find(res->id);
    if (found == scopes.end()) {
      ADD_FAILURE() << res->id << " of scope " << res->scope << " has no handle";
      continue;
    }
    EXPECT_EQ(found->second, res->scope) << res->id;
    const std::string& kind = kinds[res->id];
    std::string expected = "none";
    // The strip test comes before the plain image test, so a record that casts to both counts as a
    // strip. A record matching none of these types expects the kind "none".
    if (std::dynamic_pointer_cast<TResSound>(res)) expected = "sound";
    else if (std::dynamic_pointer_cast<TResFont>(res)) expected = "font";
    else if (std::dynamic_pointer_cast<TResAnimImage>(res)) expected = "strip";
    else if (std::dynamic_pointer_cast<TResImage>(res)) expected = "image";
    EXPECT_EQ(kind, expected) << res->id;
  }
}

TEST(ResourceBinding, ABinderFillsWhatLoadedAndLeavesTheRestEmpty) {
  ResSandbox sandbox;
  IMAGE_GUI_LOADING_BACK = nullptr;
  IMAGE_GUI_LOADING_PROGRESS = nullptr;
  // Only the back image is loaded. The extract fills that handle and leaves the progress handle
  // null, printing a "Not found" line with the lower-cased id.
  auto back = sandbox.LoadedImage("IMAGE_GUI_LOADING_BACK", 4, 4);
  ResExtractInitScope();
  EXPECT_EQ(IMAGE_GUI_LOADING_BACK, back->Image());
  EXPECT_EQ(IMAGE_GUI_LOADING_PROGRESS, nullptr);
  EXPECT_EQ(sandbox.printed, std::vector<std::string>{"Not found image_gui_loading_progress"});
}

TEST(ResourceBinding, ARecordOfAnotherKindLeavesTheHandleEmpty) {
  ResSandbox sandbox;
  // An image record under a font's id does not bind the font handle. With nothing else loaded,
  // every General handle is reported as unbound.
  sandbox.LoadedImage("FONT_DEFAULT", 4, 4);  // an image under a font's id
  ResExtractGeneralScope();
  EXPECT_EQ(FONT_DEFAULT, nullptr);
  for (const ResourceHandle& h : ResourceHandles())
    if (h.scope == "General") {
      EXPECT_FALSE(h.bound) << h.id;
    }
}

}  // namespace
