#pragma once
// The mouse of the current frame and the custom cursor: an animated image chosen by a
// small index (0 none, 1 normal, 2 text, 3 drag, 4 hand), drawn last in every frame,
// centred on the mouse. With the custom cursor off the system pointer shows instead.
#include <memory>
#include <string>

class TAnimImage;

class TMouse {
 public:
  TMouse() = default;
  virtual ~TMouse() = default;
  TMouse(const TMouse&) = delete;
  TMouse& operator=(const TMouse&) = delete;

  int cursor = 1;  // index of the cursor image drawn
  int custom = 0;  // not 0: custom cursor drawn, system pointer hidden
  float x = 0;     // mouse position of the current frame
  float y = 0;
  float spare1 = 0;
  float spare2 = 0;
  std::shared_ptr<TAnimImage> image0;  // never given an image: index 0 draws nothing
  std::shared_ptr<TAnimImage> image1;
  std::shared_ptr<TAnimImage> image2;
  std::shared_ptr<TAnimImage> image3;
  std::shared_ptr<TAnimImage> image4;

  virtual void SetMouseCustom(int flag);
  virtual int GetMouseCustom();
  // Installs an animation of the resource `id` as the image of index 0..4.
  virtual void SetCursorImage(int index, const std::string& id);
  virtual void Update();
  virtual void Draw();
  virtual void SetCursor(int index);
  virtual int GetCursor();

 private:
  std::shared_ptr<TAnimImage>* Slot(int index);
};

extern std::shared_ptr<TMouse> gMouse;
