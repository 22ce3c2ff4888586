/*
 * Keeps the game's animal kinds and makes live animals from them. LoadFrom fills the static
 * registry with one prototype per `animal` row. CreateAnimal clones the first prototype with the
 * asked id, attaches a controller, mover, rotater and thinker chosen by the row's type and
 * columns, and adds the clone to the aquarium made most recently by CAquarium::Create, if that
 * aquarium still lives. Load copies the fish depth range and the sea floor from a level's location
 * into the same statics. The registry must be loaded before CreateAnimal can find anything.
 */
#include "game/scenery/Zoo.h"

#include "framework/core/NumberScan.h"
#include "framework/core/StringFields.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"
#include "game/scenery/AnimalControllers.h"
#include "game/scenery/AnimalRotater.h"
#include "game/scenery/AnimalThinker.h"
#include "game/scenery/CreeperMover.h"
#include "game/scenery/FishMover.h"
#include "game/scenery/OctopusMover.h"
#include "game/scenery/SharkMover.h"

std::vector<AnimalMap> CZoo::m_AnimalMap;
CPathPtr CZoo::m_Path = std::make_shared<CPath>();
std::weak_ptr<CAquarium> CZoo::m_Aquarium;
// These defaults hold until Load reads a level that has a location.
std::int32_t CZoo::m_MinY = 640;
std::int32_t CZoo::m_MaxY = 740;

CAquariumPtr CAquarium::Create(CEnvironment*) {
  auto aquarium = std::make_shared<CAquarium>();
  // Only the newest aquarium is tracked, and weakly: once its owner drops it, new animals join no
  // aquarium.
  CZoo::m_Aquarium = aquarium;
  return aquarium;
}

void CAquarium::Update(float step) {
  // The size is read again on each pass, so animals pushed during an update are updated in this
  // same walk. The copy keeps the animal alive, since a push can move the vector's storage.
  for (std::size_t i = 0; i < animals.size(); ++i) {
    const CConcreteAnimalPtr animal = animals[i];  // held while it runs
    animal->Update(step);
  }
}

void CZoo::LoadData() { LoadFrom(qxReadXML("properties/animals.xml", 1)); }

void CZoo::LoadFrom(const qxXMLnodePtr& root) {
  // The registry is cleared first, so a null root leaves no kinds at all.
  m_AnimalMap.clear();
  if (!root) return;
  qxXMLnodePtr row = root->firstChild;
  // The loop stops at the stated child count or at the end of the sibling chain, whichever comes
  // first; skipped non-animal children still count.
  for (std::int32_t k = 0; k < root->childCount && row; ++k, row = row->nextSibling) {
    if (row->name != "animal") continue;
    CConcreteAnimalPtr proto = CConcreteAnimal::Create();
    const char* const names[] = {"id", "type", "behavior", "move", "rotate", "think"};
    // A missing attribute gives an empty string.
    for (std::size_t i = 0; i < proto->definition.size(); ++i)
      proto->definition[i] = qxXMLAttrValueStr(row, names[i], "");
    proto->logoImage = TAnimImage::Load2(qxXMLAttrValueStr(row, "logo_image", ""), -1);
    if (proto->logoImage) proto->logoImage->stopped = 1;
    proto->id = proto->definition[0];
    // A row without a scale draws the animal at its own size.
    const TVector2Ptr scale = qxXMLAttrValueVector2(row, "scale", Vector2(1, 1));
    proto->minScale = scale->x;
    proto->maxScale = scale->y;
    proto->minZ = qxXMLAttrValueInt(row, "min_z", 0);
    proto->maxZ = qxXMLAttrValueInt(row, "max_z", 0);
    // Rows with the same id are all kept, but CreateAnimal only ever finds the first of them.
    m_AnimalMap.push_back(AnimalMap{proto->id, proto});
  }
}

CConcreteAnimalPtr CZoo::CreateAnimal(const std::string& id) {
  const AnimalMap* found = nullptr;
  for (const AnimalMap& m : m_AnimalMap)
    if (m.id == id) {
      found = &m;
      break;
    }
  if (!found) return nullptr;
  const std::array<std::string, 6>& row = found->animal->definition;
  const std::string& type = row[1];
  const bool creeper = type == "creeper", fish = type == "fish", octopus = type == "octopus",
             shark = type == "shark";
  // A kind the game has no behaviours for would never move: it is not freed.
  if (!creeper && !fish && !octopus && !shark) return nullptr;

  CConcreteAnimalPtr a = found->animal->Clone();
  // Octopuses share the creepers' controller and sharks share the fishes'; only the mover differs
  // for each of the four types.
  if (creeper || octopus) a->controller = TCreeperController::Create(a.get(), row[2]);
  else a->controller = TFishController::Create(a.get(), row[2]);
  if (creeper) a->mover = TCreeperMover::Create(a.get(), row[3]);
  else if (fish) a->mover = TFishMover::Create(a.get(), row[3]);
  else if (octopus) a->mover = TOctopusMover::Create(a.get(), row[3]);
  else a->mover = TSharkMover::Create(a.get(), row[3]);
  a->rotater = TAnimalRotater::Create(a.get(), row[4]);
  a->thinker = TAnimalThinker::Create(a.get(), row[5]);
  a->Randomize();
  a->EnableRendering(1);
  // The animal is returned even when no aquarium is alive; its caller then holds the only
  // reference.
  if (const CAquariumPtr aquarium = m_Aquarium.lock()) aquarium->AddAnimal(a);
  return a;
}

void CZoo::Load(const CLevelInfo& level) {
  const CLocationInfoPtr& location = level.location;
  if (!location) return;
  m_MinY = location->minFishY;
  m_MaxY = location->maxFishY;
  for (const std::string& text : location->paths) {
    const std::string s = PrepareString(text, " ");
    if (s.empty()) continue;  // no points: no floor
    const int n = CountParam(s, " ");
    auto path = std::make_shared<CPath>();
    // Numbers are read as 1-based pairs: "10 20 30 40" gives n = 4 and the points (10, 20) and
    // (30, 40).
    for (int i = 1; i <= n; i += 2)
      path->AddPoint(TVector2{ScanFloat(GetParam(i, s, " ")), ScanFloat(GetParam(i + 1, s, " "))});
    path->Sort();
    // A location with no non-empty floor leaves the previous floor in place.
    if (!path->IsEmpty()) m_Path = path;
  }
}
