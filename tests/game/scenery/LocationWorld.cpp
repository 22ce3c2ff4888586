/*
 * Builds the fixture for location and bird tests. SetUp installs a ScopeRecorder as the global
 * ResManager. Each scope request it receives is logged as "load X" or "unload X" and then passed
 * to the base manager. SetUp and TearDown both empty the render list and reset the last loaded
 * location to -1, and TearDown also drops the bird types and XML constants. LoadedSound registers
 * a sound record and places a FakeSound in its data so that later lookups return it. LocationLevel
 * builds level records from Row tables, and RenderListIds reads the render list back by layer.
 */
#include "LocationWorld.h"

#include "framework/xml/ParseText.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"
#include "game/hints/Hints.h"
#include "game/play/Play.h"
#include "game/scenery/BirdController.h"
#include "game/scenery/Location.h"

void ScopeRecorder::LoadScope(const std::string& scope) {
  scopes.push_back("load " + scope);
  // Logs before delegating, so the scope is still really loaded and the log keeps the request
  // order.
  TResManager::LoadScope(scope);
}

void ScopeRecorder::UnLoadScope(const std::string& scope) {
  scopes.push_back("unload " + scope);
  TResManager::UnLoadScope(scope);
}

void LocationWorld::SetUp() {
  recorder = std::make_shared<ScopeRecorder>();
  ResManager = recorder;  // the sandbox puts the previous manager back
  SetSfxVolume(1.0f);
  CLayerRenderer::Clear();
  // -1 matches no location, so the first Load of a test always counts as a change.
  CLocation::g_LastLoadedLocation = -1;
  HintContainer = std::make_shared<CHintContainer>();
}

void LocationWorld::TearDown() {
  CBirdController::LoadFrom(nullptr);
  Constants::XMLConstants = nullptr;
  CLayerRenderer::Clear();
  CLocation::g_LastLoadedLocation = -1;
}

void LocationWorld::UseBirds(const std::string& animals, const std::string& moreConstants) {
  Constants::XMLConstants =
      Parse("<data><constant group=\"bird\" name=\"hint_time\" value=\"1000\"/>" + moreConstants + "</data>");
  CBirdController::LoadFrom(Parse(animals));
  sandbox.LoadedStrip("IMAGE_BIRD01", 4, 85, TAnimImage::MODE_LOOP, "", 98, 60);
  sandbox.LoadedStrip("IMAGE_BIRD02", 6, 145, TAnimImage::MODE_PINGPONG, "", 103, 40);
}

TSoundPtr LocationWorld::LoadedSound(const std::string& id) {
  recorder->ResLoadSound("sound/" + id + ".ogg", id, 0, "test");
  auto sound = std::make_shared<FakeSound>();
  sound->path = id;
  // entries.back() is the record ResLoadSound has just added. Its data is replaced with the fake
  // so the manager hands that fake out for this id.
  recorder->entries.back()->data = TSoundPtr(sound);
  return sound;
}

std::vector<std::string> LocationWorld::SoundsPlayed() const {
  std::vector<std::string> paths;
  for (const auto& [channel, c] : audio.channels) paths.push_back(audio.PathOn(channel));
  return paths;
}

CLevelInfoPtr LocationLevel(int number, int index, const std::vector<Row>& rows) {
  auto level = std::make_shared<CLevelInfo>();
  // The level number is the location index. The location's own number is set separately just
  // below.
  level->number = index;
  level->location = std::make_shared<CLocationInfo>();
  level->location->number = number;
  for (const Row& r : rows) {
    auto info = std::make_shared<CImageInfo>();
    info->image = r.image;
    info->pos = Vector2(r.x, r.y);
    info->z = r.z;
    info->maxLevel = r.maxLevel;
    level->location->images.push_back(info);
  }
  return level;
}

std::vector<std::string> RenderListIds(int from, int to) {
  std::vector<std::string> ids;
  for (const CLayerRenderablePtr& item : CLayerRenderer::m_RenderList) {
    auto image = std::dynamic_pointer_cast<CLayerImage>(item);
    // Skips items that are not CLayerImage and layers outside [from, to).
    if (!image || item->layer < from || item->layer >= to) continue;
    ids.push_back(image->GetImage() ? image->GetImage()->id : "(none)");
  }
  return ids;
}
