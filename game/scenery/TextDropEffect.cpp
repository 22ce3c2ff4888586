/*
 * Turns a string into one action text per character and gives each one a script. After a
 * per-letter delay, a letter falls to the target height and then hovers there. Stop gives every
 * letter a clearing delayed action that replaces that script with a fall below the screen. Letter
 * i waits i times the pause in both directions, so the letters move one after another from left to
 * right.
 */
#include "game/scenery/TextDropEffect.h"

namespace {
constexpr std::int32_t kHoverAmplitude = 3;
constexpr std::int32_t kHoverPeriod = 2000;
constexpr std::int32_t kScreenHeight = 768;
}  // namespace

CTextDropEffectPtr CTextDropEffect::TextDropEffect(const TFontPtr& font) {
  auto e = std::make_shared<CTextDropEffect>();
  e->font = font;
  return e;
}

void CTextDropEffect::Start(const std::string& text, const TVector2& pos, float targetY, const CColorPtr& color,
                            float startVel, std::int32_t dropTime, std::int32_t dropPause) {
  const std::int32_t width = font ? font->StringWidth(text) : 0;
  // The left edge is the centre minus half the width, with the width halved as an integer.
  float x = pos.x - static_cast<float>(width / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string c(1, text[i]);
    CActionTextPtr letter = CActionText::ActionText(c, Vector2(x, pos.y), color, font);
    letters.push_back(letter);
    // Letter i is delayed by i times the pause: with a pause of 50, the fourth letter waits 150.
    InitLetter(letter, TruncInt(targetY), startVel, dropTime, dropPause * static_cast<std::int32_t>(i));
    // Each letter advances by its kerned width taken alone. Without a font, every letter stays at
    // the same x.
    if (font) x += static_cast<float>(font->CharWidthKern(c, ""));
  }
}

void CTextDropEffect::InitLetter(const CActionTextPtr& letter, std::int32_t targetY, float startVel,
                                 std::int32_t dropTime, std::int32_t delay) {
  letter->AddAction(CTextDelayedAction::TextDelayedAction(
      letter, CTextAccelerateAction::TextAccelerateAction(letter, targetY, startVel, dropTime), delay));
  // Both delayed actions count from the same frame, so the hover begins just as the fall ends; it
  // bobs around the target height.
  letter->AddAction(CTextDelayedAction::TextDelayedAction(
      letter, CTextHoverAction::TextHoverAction(letter, targetY, kHoverAmplitude, kHoverPeriod), dropTime + delay));
}

std::int32_t CTextDropEffect::Stop(float startVel, std::int32_t dropTime, std::int32_t dropPause) {
  // The letters fall to one font height below the 768-pixel screen, which takes them fully out of
  // sight.
  const std::int32_t bottom = (font ? font->GetHeight() : 0) + kScreenHeight;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const CActionTextPtr& letter = letters[i];
    // When it fires, the clear throws away that letter's hover and any unfinished drop-in.
    letter->AddAction(CTextDelayedClearAction::TextDelayedClearAction(
        letter, CTextAccelerateAction::TextAccelerateAction(letter, bottom, startVel, dropTime),
        dropPause * static_cast<std::int32_t>(i)));
  }
  // The last letter starts after (n - 1) pauses and then falls for dropTime. Example: 10 letters,
  // pause 50 and drop 500 give 950.
  return dropTime + (static_cast<std::int32_t>(letters.size()) - 1) * dropPause;
}

void CTextDropEffect::Update(float step) {
  for (const CActionTextPtr& letter : letters) letter->Update(step);
}

void CTextDropEffect::Draw() {
  for (const CActionTextPtr& letter : letters) letter->Draw();
}
