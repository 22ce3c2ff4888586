#pragma once
// STAND-IN until the scenery lands: the data-driven classes that start-up calls, the point
// lights that shine on pieces and the animals freed from pieces, the birds and the
// environment, each factory recording its call so tests can see what the game asked for.
// Delete this file (and its .cpp) when the real ones arrive.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"

class CSun {
 public:
  static void LoadData() {}
  // --- The main menu's sun (menus): a still sun at its place until the real one lands.
  static std::shared_ptr<CSun> Create2(const TVector2Ptr& pos);
  TVector2Ptr pos = Vector2(0, 0);
  void Update(float) {}
  void Draw();
};
using CSunPtr = std::shared_ptr<CSun>;
class CAnimal;
class CZoo {
 public:
  static void LoadData() {}
  // A new animal of that id; the stand-in knows every id but the empty one.
  static std::shared_ptr<CAnimal> CreateAnimal(const std::string& id);
};

class CElement;
using CElementPtr = std::shared_ptr<CElement>;

// A point light with a position and a colour.
class CLightSource {
 public:
  TVector2Ptr pos = Vector2(0, 0);
  CColorPtr color = CColor::Create(255, 255, 255, 255);
  TVector2Ptr GetPos() const { return pos; }
  CColorPtr GetColor() const { return color; }
};
using CLightSourcePtr = std::shared_ptr<CLightSource>;


// A living animal swimming off.
class CAnimal {
 public:
  std::string id;
  TVector2Ptr pos = Vector2(0, 0);
};
using CAnimalPtr = std::shared_ptr<CAnimal>;


// Recorded calls: the factory's name and the piece's type id (or the animal id).
struct SceneryCall {
  std::string what;
  std::string detail;
  float value = 0;
};
std::vector<SceneryCall>& SceneryCalls();
// The animals the zoo made, in order.
std::vector<CAnimalPtr>& FreedAnimals();

// --- What a running level uses of the scenery: its environment and birds.
class CLevel;
class CPipeline;
class CGrid;
class CLevelInfo;
class CCursor;
class TAnimImage;


class CBird {
 public:
  TVector2Ptr pos = Vector2(0, 0);
  std::shared_ptr<TAnimImage> image;
  std::int32_t score = 0;
  std::int32_t dead = 0;
  float halfSize = 20;  // the image's half width and height
  TVector2Ptr GetPos() const { return pos; }
  std::shared_ptr<TAnimImage> GetImage() const { return image; }
  std::int32_t GetScore() const { return score; }
  void OnClick() { dead = 1; }
};
using CBirdPtr = std::shared_ptr<CBird>;
class CBirdController {
 public:
  static void LoadData() {}
  std::vector<CBirdPtr> birds;  // tests put birds here
  void Update(float) {}
  void Draw() {}
  CBirdPtr GetBird(std::int32_t x, std::int32_t y) const;
};

class CEnvironment {
 public:
  void Load(const CLevelInfo& levelInfo);
  // The location's ice thaws over ms (recorded).
  void Melt(std::int32_t ms);
  void Update(float) {}
  void Draw() {}
};
// --- What the pause dialog's Main Menu empties (menus): the layer list of the scenery.
class CLayerRenderer {
 public:
  static int clears;  // how often Clear ran
  static void Clear() { ++clears; }
};
