#pragma once
// The sky behind the level: one for the whole program. It cross-fades to its dark version
// while the running level's tension band is above 0 and back when it returns to 0.
#include <cstdint>
#include <memory>

#include "framework/platform/Graphics.h"

class TFeedback;

class TBack {
 public:
  TBack();
  virtual ~TBack() = default;

  std::int32_t darkMode = 0;
  float backTime = 0;
  std::int32_t backPending = 0;
  TImagePtr backImage;
  TImagePtr darkImage;
  std::int32_t fadeDirection = 0;
  std::int32_t showBack = 1;
  std::int32_t showDark = 0;
  float darkAlpha = 0;

  virtual void Update(float dt);
  virtual void Draw();
  virtual void BackUpdate(float dt);
  virtual void DarkBackUpdate(float dt);

 private:
  // The running level's feedback; none when no level runs.
  static const TFeedback* Current();
};

extern std::shared_ptr<TBack> m_Back;
