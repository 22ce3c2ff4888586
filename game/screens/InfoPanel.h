#pragma once
// The strip on the right of the in-game screen: its picture, the score, level and pearl
// counters, and the panel's buttons (next ice, menu, help, close, and a use and a buy button
// for each of the four bonus animals). The in-game screen owns it, draws it last and hands
// it the buttons' clicks; the buttons themselves are widgets of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"
#include "framework/xml/XMLNode.h"
#include "game/hints/Hints.h"
#include "game/screens/ImageButton.h"

class CPlay;

// One text row: a caption and where its value goes.
struct LabelInfo {
  std::string text;
  TVector2Ptr text_pos = Vector2(0, 0);
  TVector2Ptr info_pos = Vector2(0, 0);
};

struct ButtonInfo {
  std::int32_t id = -1;
  TVector2Ptr pos = Vector2(0, 0);
  std::string text;
  std::string front_image, image, press_image, over_image, off_image;
  TVector2Ptr size = Vector2(0, 0);
};
using ButtonInfoPtr = std::shared_ptr<ButtonInfo>;

struct ImageInfo {
  TImagePtr image;
  TVector2Ptr pos = Vector2(0, 0);
};
using ImageInfoPtr = std::shared_ptr<ImageInfo>;

class CInfoPanel {
 public:
  enum : std::int32_t {
    kNextIce = 1,
    kMenu = 2,
    kHelp = 3,
    kUsePufferfish = 4,
    kBuyPufferfish = 5,
    kUseSnail = 6,
    kBuySnail = 7,
    kUseHammerfish = 8,
    kBuyHammerfish = 9,
    kUseOctopus = 10,
    kBuyOctopus = 11,
    kMinimize = 12,
    kClose = 13,
  };
  static constexpr std::int32_t kSnailMs = 10000;

  static std::vector<ButtonInfoPtr> m_ButtonsInfo;
  static std::vector<ImageInfoPtr> m_ImagesInfo;
  static LabelInfo m_Score, m_Lives, m_Level, m_Points;
  static TRect m_PointRect;

  CPlay* play = nullptr;  // the owner; it outlives the panel
  std::vector<CImageButtonPtr> buttons;
  CImageButtonPtr nextIceButton, closeButton, minimizeButton, snailButton;
  TImagePtr panelImage;
  TVector2Ptr panelPos = Vector2(0, 0);
  CHintControlPtr pearlHint;

  static std::shared_ptr<CInfoPanel> Create(CPlay* play);
  // Reads the layout rows of properties/gui.xml.
  static void LoadData();
  // The same from any document root (the tests' own layouts).
  static void LoadFrom(const qxXMLnodePtr& root);
  static std::int32_t StringToButtonID(const std::string& id);

  void AddedToManager() { CreateButtons(); }
  void CreateButtons();
  void Draw();
  void Update(float step, float realMs);
  void DePress(std::int32_t id);
  // Presses the first button with that id on the hint rules' behalf; 1 when it is usable.
  std::int32_t CallOnClick(std::int32_t id);
  void DisableButtons(std::int32_t disable);
  void SetHided(std::int32_t hide);

  // The value texts as drawn, colour switches included.
  static std::string ScoreText(std::int32_t score);
  static std::string TwoDigitText(std::int32_t n);

 private:
  void ShowHelp();
  // The use buttons of the pufferfish, hammerfish and octopus: take the animal in hand, or
  // put it back when it is already there.
  void ToggleAnimal(std::int32_t cursorState, std::int32_t bonus);
};
using CInfoPanelPtr = std::shared_ptr<CInfoPanel>;
