#pragma once
// The parameters of one kind of particle effect, read from an XML effect description:
// where particles appear, how fast and how long they are emitted, how they move, turn,
// scale, animate and change colour, whether they cast a shadow or glow, and which other
// effect each particle carries along. Emitters read an effect and never change it, except
// that the colour heritage of a carried effect writes into its shared colour.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"

class TEffect;
using TEffectPtr = std::shared_ptr<TEffect>;

// A range from which every particle draws its own uniform random value.
template <class T>
struct TRange {
  T min = 0, max = 0;
};

class TEffect {
 public:
  float genSpeed = 10;  // particles per second
  std::int32_t blend = ALPHABLEND;
  std::int32_t timeDelay = 0;  // ms after the emitter is made before emission starts
  std::int32_t timeOut = 0;    // ms of emission before the emitter stops; 0 or less: endless
  TRange<std::int32_t> lifeTime;  // ms
  TRange<float> posX, posY;       // spawn offset from the emitter
  TRange<float> speedX, speedY;   // pixels per step unit
  TRange<float> scaleX, scaleY;   // size factors (particles use scaleX for both axes)
  // The scale at birth is drawn from start..start2, the scale at death from end..end2.
  float scaleStart = 0, scaleEnd = 0, scaleStart2 = 0, scaleEnd2 = 0;
  float gravX = 0, gravY = 0;  // added to the velocity per step unit
  // The particles' picture: a loaded image, or the id of an animation strip of which each
  // particle makes its own instance. At most one of the two is set.
  TImagePtr image;
  std::string animId;
  TRange<float> dir;    // degrees; 0 moves down the screen, 90 to the right
  TRange<float> speed;  // along dir, pixels per step unit
  TColorPtr color;      // start and end colour and alpha of every particle
  std::int32_t shadow = 0;
  TRange<float> shadowDist;
  TRange<float> animSpeed;  // ms per animation frame
  TRange<float> frame;      // start frame
  std::int32_t animDirRand = 0;  // nonzero: each particle picks its animation direction
  TRange<float> rotation;        // degrees per step unit
  std::string child;             // resource id of the effect each particle carries
  std::int32_t trajectory = 0;   // 1: particles wobble sideways
  // Colour channels ("colorRed", "colorGreen", "colorBlue") taken from the parent effect.
  std::optional<std::vector<std::string>> heritage;
  std::int32_t glowing = 0;

  // Reads the embedded effect description at path. Parameters that are missing take their
  // defaults; null when the file cannot be read or holds no element.
  static TEffectPtr Load(const std::string& path);
};
