#pragma once
// The zoo: the animal kinds read once from properties/animals.xml, from which a freed
// animal is made by id, with the fish depth range and the sea floor of the current
// location; and the aquarium, the running level's list of live animals.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/xml/XMLNode.h"
#include "game/scenery/Animal.h"
#include "game/scenery/SeaFloor.h"

class CEnvironment;
class CLevelInfo;

class CAquarium;
using CAquariumPtr = std::shared_ptr<CAquarium>;

class CAquarium {
 public:
  std::vector<CConcreteAnimalPtr> animals;  // in the order they were freed

  // A new aquarium, which new animals join from now on.
  static CAquariumPtr Create(CEnvironment* environment);
  void AddAnimal(const CConcreteAnimalPtr& animal) { animals.push_back(animal); }
  // Every animal's update; an animal freed meanwhile (the crab's change of the lane frees
  // the animals of the pieces it turns) is updated in the same walk.
  void Update(float step);
  void Clear() { animals.clear(); }
};

class AnimalMap {
 public:
  std::string id;
  CConcreteAnimalPtr animal;  // the prototype
};

class CZoo {
 public:
  static std::vector<AnimalMap> m_AnimalMap;  // file order
  static CPathPtr m_Path;                     // the current location's floor
  static std::weak_ptr<CAquarium> m_Aquarium;  // the running level's
  static std::int32_t m_MinY, m_MaxY;          // the current location's fish depths

  // A live animal of that id with its behaviours, facing and layer, in the render list and
  // the aquarium, at (0, 0); none for an id no row has, or a row of an unknown type.
  static CConcreteAnimalPtr CreateAnimal(const std::string& id);
  static void LoadData();
  // Empties the registry and reads the document's `animal` children.
  static void LoadFrom(const qxXMLnodePtr& root);
  static CPathPtr GetPath() { return m_Path; }
  // The location's fish depth range and the last of its non-empty floors.
  static void Load(const CLevelInfo& level);
};
