#pragma once
// The campaign map between the main menu and a level: the world's picture, whose frozen
// covers go as the campaign advances, one dot per level, the name of one level, and the
// menu, replay and play buttons. In advance mode it moves the player on to the next level;
// in browse mode it starts at the first level and lets the player pick any level the
// profile has reached (a first click chooses, a second plays).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Window.h"
#include "framework/xml/XMLNode.h"
#include "game/foundation/Sprite.h"

struct image_info {
  std::string image;
  TVector2Ptr pos = Vector2(0, 0);
  std::int32_t fromLevel = 0;
  std::int32_t toLevel = 0;  // inclusive
};
using image_infoPtr = std::shared_ptr<image_info>;

struct dot_info {
  TVector2Ptr pos = Vector2(0, 0);
  std::int32_t isBig = 0;
};
using dot_infoPtr = std::shared_ptr<dot_info>;

// One level's dot.
class CDot {
 public:
  std::int32_t isBig = 0;
  TVector2Ptr pos = Vector2(0, 0);
  std::int32_t mouseOn = 0;
  std::int32_t selected = 0;
  std::int32_t disabled = 0;
  TImagePtr image;

  static std::shared_ptr<CDot> Create(const TVector2Ptr& pos, std::int32_t isBig);
  void select_(std::int32_t flag);
  void Draw();
  void Disable(std::int32_t flag);
  void UpdateImage();
  std::int32_t IsDisabled() const { return disabled; }
  std::int32_t Contains(std::int32_t x, std::int32_t y) const;
  std::int32_t IsMouseOn() const { return mouseOn; }
  void MouseOn(std::int32_t flag);
  std::int32_t IsSelected() const { return selected; }

 private:
  // The image's rectangle around the dot's centre.
  TRect Box() const;
};
using CDotPtr = std::shared_ptr<CDot>;

class CMap : public TWindow {
 public:
  enum : std::int32_t { kAdvance = 0, kBrowse = 1 };
  enum : std::int32_t { kMenuId = 1, kPlayId = 2, kReplayId = 3 };

  static std::vector<image_infoPtr> m_ImagesInfo;
  static std::vector<dot_infoPtr> m_DotsInfo;
  static TVector2Ptr m_TextPos;

  std::int32_t hoverLevel = 0;
  std::int32_t mode = kBrowse;
  std::int32_t initialised = 0;
  std::string caption;
  std::vector<CImagePtr> pictures;
  std::vector<CDotPtr> dots;
  std::shared_ptr<TDialogButton> menuButton, playButton, replayButton;

  CMap() { id = "map_window"; }

  static void LoadData();
  // The same from any document root (the tests' own layouts).
  static void LoadFrom(const qxXMLnodePtr& root);

  void Draw() override;
  void DePress(int id) override;
  void MouseMove(int dx, int dy) override;
  void AddedToManager() override;
  void MouseDown(int button) override;

  void Init();
  void InitImages();
  void InitDots();
  void InitText();
  void Play_();
};
using CMapPtr = std::shared_ptr<CMap>;

extern CMapPtr gMap;
