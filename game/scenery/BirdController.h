#pragma once
// The birds of the running level: now and then one comes, on a roll per whole second of
// real time, flies across the play field and goes; a click on one scores it. The birds
// block of a saved game is written and read here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Stream.h"
#include "framework/xml/XMLNode.h"
#include "game/scenery/Bird.h"

// One bird type, a `bird` row of properties/animals.xml.
struct bird_info {
  std::string image;
  std::int32_t miny = 0;
  std::int32_t maxy = 0;  // exclusive
  std::int32_t deltay = 0;
  std::int32_t speed = 0;
  std::int32_t score = 0;
  std::string sound;
};
using bird_infoPtr = std::shared_ptr<bird_info>;

class CBirdController {
 public:
  // More birds than this in a saved block is not a block of ours.
  static constexpr std::int32_t kMaxSavedBirds = 256;

  static std::vector<bird_infoPtr> m_BirdInfo;  // by type number, in file order
  static std::int32_t m_ChancePerSecond;       // per mille

  std::vector<CBirdPtr> birds;  // oldest first
  float spawnTimer = 0;
  std::int32_t disabled = 0;  // while set no bird is added

  virtual ~CBirdController() = default;
  static void LoadData();
  static void LoadFrom(const qxXMLnodePtr& root);

  virtual void Save(TStream& stream) const;
  // False, with nothing changed, for a block this game does not write: a bird type outside
  // the table, a count beyond reason or longer than the stream, a timer or a bird's numbers
  // out of range. Loaded birds come back even while new ones are disabled.
  virtual bool Load(TStream& stream);
  // step: the real milliseconds of the frame.
  virtual void Update(float step);
  virtual void Draw();
  // None while disabled or for a type outside the table.
  virtual CBirdPtr AddBird(std::int32_t type);
  // The oldest live bird under the point.
  virtual CBirdPtr GetBird(std::int32_t x, std::int32_t y) const;
};
