#pragma once
// STAND-IN until the screens, dialogs and profiles land: the long-lived screens, the
// profile manager and the medal that start-up and the dialogs create or call. The main
// menu is a plain window with a Quit button that runs the orderly shutdown. Delete this
// file (and its .cpp) when the real ones arrive.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Audio.h"
#include "framework/widgets/Window.h"

// The profiles, kept in memory only: what the dialogs and the statistics windows call.
class CProfile {
 public:
  explicit CProfile(std::string n) : name(std::move(n)) {}
  virtual ~CProfile() = default;
  std::string name;
  std::map<std::int32_t, std::int32_t> medals;  // level -> bits (4 sun, 2 star, 1 fish)
  std::int32_t crown = 0;
  std::int32_t showHints = 1;
  std::string GetName() const { return name; }
  virtual void SetName(const std::string& n) { name = n; }
  std::int32_t GetMedals(std::int32_t level) const;
  void AddMedals(std::int32_t level, std::int32_t bits);
  std::int32_t HasCrown() const { return crown; }
  void AddCrown() { crown = 1; }
  std::int32_t IsShowHints() const { return showHints; }
  void SetShowHints(std::int32_t flag) { showHints = flag; }
};
using CProfilePtr = std::shared_ptr<CProfile>;

class CProfileManager {
 public:
  virtual ~CProfileManager() = default;
  virtual void LoadProfiles() {}
  virtual void SaveProfiles() {}
  virtual void SaveCurrentProfileGame(int inLevel) {}

  std::vector<CProfilePtr> profiles;  // creation order
  CProfilePtr current;
  CProfilePtr GetCurrentProfile() const { return current; }
  std::int32_t EnumProfiles() const { return static_cast<std::int32_t>(profiles.size()); }
  CProfilePtr GetProfile(std::int32_t index) const;
  CProfilePtr GetProfile2(const std::string& name) const;  // exact name, case included
  void CreateProfile(const std::string& name, std::int32_t makeCurrent);
  // A fresh player state comes with every change of the current profile.
  void SetCurrentProfile(const std::string& name);
  void DeleteProfile(const std::string& name);
};
extern std::shared_ptr<CProfileManager> ProfileManager;

// The statistics window's medal: an image dark until shown, then brightening to white
// after a delay, with a sound once white.
class CImage;
class CMedal {
 public:
  static std::shared_ptr<CMedal> Create(const std::shared_ptr<CImage>& image,
                                        const CColorPtr& dark, std::int32_t controlId);
  virtual ~CMedal() = default;
  std::shared_ptr<CImage> image;
  CColorPtr dark;
  CColorPtr color;
  std::int32_t controlId = 0;
  std::int32_t shown = 0;
  std::int32_t white = 0;  // fully brightened
  float fade = 0, delay = 0, clock = 0;
  TSoundPtr sound;
  void Show(std::int32_t fadeMs, std::int32_t delayMs, const TSoundPtr& s);
  void Update(float step);
  void Draw();
  std::int32_t OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t sx, std::int32_t sy);
  void OnMouseMove(std::int32_t x, std::int32_t y) {}
};
using CMedalPtr = std::shared_ptr<CMedal>;

class CInfoPanel {
 public:
  static void LoadData() {}
};

class CMap : public TWindow {
 public:
  static void LoadData() {}
  void Init() {}
};
extern std::shared_ptr<CMap> gMap;

class CMainMenu : public TWindow {
 public:
  static constexpr int kQuitId = 1;
  void Draw() override;
  void AddedToManager() override;  // adds the Quit button, starts the menu music
  void DePress(int id) override;
};
extern std::shared_ptr<CMainMenu> gMainMenu;

class CHelpWindow : public TWindow {};
extern std::shared_ptr<CHelpWindow> gHelpWindow;
