#pragma once
// A modal dialog: a nine-slice frame, optional decorations on its four edges, a centred
// title, a word-wrapped body text with centred lines, dragging with the left button, and
// the modal wait: WaitForResult runs whole frames until a callback stores an answer.
//
// Showing one: construct it, SetImage, set the size, CenterToScreen or SetPosition, add it
// to gWidgetManager (it becomes the modal widget), create the children (each added to the
// dialog with AddWidget and to the manager, placed by relX, relY), Resize with the
// dialog's rectangle, then WaitForResult.
#include <memory>
#include <string>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Window.h"

class TColor;
class TRect;

class TDialog : public TWindow {
 public:
  TDialog();

  TImagePtr frameImage;  // nine frames of tileWidth x tileHeight, made by SetImage
  int dragging = 0;
  int tileWidth = 0;
  int tileHeight = 0;
  TImagePtr topImage;     // centred across the top edge
  TImagePtr bottomImage;  // centred below the bottom edge
  TImagePtr leftImage;    // at the left edge, vertically centred
  TImagePtr rightImage;   // at the right edge, vertically centred
  // Decoration sizes, as fresh as the last UpdateTileImagesInfo.
  int topImageWidth = 0;
  int bottomImageWidth = 0;
  int leftImageHeight = 0;
  int rightImageHeight = 0;
  int result = -1;  // -1 while waiting; callbacks store 0 or more to end the wait
  std::string title;
  std::string text;  // "\n" and carriage returns force line breaks
  std::shared_ptr<TRect> margins;  // of the body text: x left, y top, w right, h bottom
  TImageFontPtr titleFont;
  TImageFontPtr textFont;
  std::shared_ptr<TColor> titleColor;  // none: the current colour stays
  std::shared_ptr<TColor> textColor;
  int draggable = 1;

  void Update(float delta) override;  // passes delta to every child, enabled or not
  void Draw() override;
  void Resize(int x, int y, int w, int h) override;  // also places the children
  void MouseMove(int dx, int dy) override;           // drags, kept on the screen
  void AddedToManager() override;
  void RemovedFromManager() override;  // takes the children off the manager
  void MouseUp(int button) override;
  void MouseDown(int button) override;

  // Cuts the source into the nine frames of the frame image.
  virtual void SetImage(const TImagePtr& source);
  virtual void UpdateTileImagesInfo();
  // Runs frames until the answer is stored; with remove != 0 the dialog then leaves the
  // manager (an enclosing modal dialog becomes modal again). Returns the answer.
  virtual int WaitForResult(int remove);
  // The height that holds the margins, the title and the text wrapped for `width`.
  virtual int GetPreferredHeight(int width);
  virtual void CenterToScreen();
};

// A smaller modal panel that draws one image and can be dragged; nothing in the game
// makes one.
class TDialogStatic : public TWidget {
 public:
  TDialogStatic() { modal = 1; }

  TImagePtr image;
  int dragging = 0;
  int reserved = 0;

  void Draw() override;
  void MouseMove(int dx, int dy) override;
  void MouseUp(int button) override;
  void MouseDown(int button) override;
};

// A panel of width x height centred on the screen, not on the manager and without an
// image; the first five arguments are not used.
std::shared_ptr<TDialogStatic> CreateDialogStatic(int unused1, int unused2, int unused3,
                                                  int unused4, int unused5, int width,
                                                  int height);
