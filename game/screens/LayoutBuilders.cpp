/*
 * Builds windows and their children from the two parsed layout documents held in TDialogHelper.
 * Each lookup walks only the direct children of a root through FindIn, and FindInBoth tries XML
 * before XML2, so an element in XML2 is reached only when XML has no match for it. AddDialog sizes
 * and places the dialog and then joins the widget manager. The child builders read pos, size, font
 * and image attributes and keep pos as relX/relY offsets inside the window. When addToManager is
 * nonzero they also add the child to the global widget manager.
 */
#include "game/screens/LayoutBuilders.h"

#include <functional>

#include "framework/gfx/Font.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Label.h"
#include "framework/widgets/ScrollBarH.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"

// Null until a layout is set. FindIn then returns nothing, so AddButton, AddScrollBarH and
// AddCheckBox return null, GetDialog returns defaults and AddDialog centres the dialog at its
// current size.
qxXMLnodePtr TDialogHelper::XML;
qxXMLnodePtr TDialogHelper::XML2;

namespace {

using Match = std::function<bool(const qxXMLnodePtr&)>;

// The first direct child of the root that matches, walking no more elements than the root
// says it has.
qxXMLnodePtr FindIn(const qxXMLnodePtr& root, const Match& match) {
  if (!root) return nullptr;
  qxXMLnodePtr node = root->firstChild;
  // The walk ends at childCount or at a missing sibling, whichever comes first. With childCount 3
  // and five siblings, only the first three are tested.
  for (int i = 0; node && i < root->childCount; ++i, node = node->nextSibling) {
    if (match(node)) return node;
  }
  return nullptr;
}

qxXMLnodePtr FindInBoth(const Match& match) {
  qxXMLnodePtr node = FindIn(TDialogHelper::XML, match);
  // Only a miss in XML falls through to XML2.
  return node ? node : FindIn(TDialogHelper::XML2, match);
}

// Only the 26 ASCII capitals change; every other byte is kept as it is.
std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// A `widget` of that id; a window with an empty id takes the first of that id, whatever
// window it names. Sliders and check boxes also take an element written "Widget".
Match WidgetMatch(const TWindow& window, const std::string& id, bool anyCase) {
  const std::string windowId = window.id;
  return [windowId, id, anyCase](const qxXMLnodePtr& node) {
    // anyCase lowers only the element name ("Widget" and "WIDGET" both match); id and window_id
    // are still compared exactly.
    const std::string kind = anyCase ? LowerAscii(node->name) : node->name;
    if (kind != "widget") return false;
    if (qxXMLAttrValueStr(node, "id", "") != id) return false;
    // An empty windowId skips the window_id test, so any window's element with that id matches.
    return windowId.empty() || qxXMLAttrValueStr(node, "window_id", "") == windowId;
  };
}

// The element's `pos`; an element without one stands at the window's corner.
TVector2Ptr PosOf(const qxXMLnodePtr& node) {
  // The default of 0,0 puts the child at the window's corner.
  return qxXMLAttrValueVector2(node, "pos", Vector2(0, 0));
}

// A look from a resource id; an id the manager does not hold leaves the look as it is. An
// element without the attribute asks for nothing, so it is not looked up (the look-up would
// report a missing resource).
void SetLook(TDialogButton& button, const std::string& resourceId, TImagePtr& look) {
  if (resourceId.empty()) return;
  button.SetImage(ResManager ? ResManager->GetImage(resourceId) : nullptr, look);
}

// What every layout button shares: its caption colours and the hand over it.
void StyleButton(TDialogButton& button) {
  button.textColor = ColorRGB(0, 97, 146);
  button.hoverColor = ColorRGB(0, 95, 202);
  button.disabledColor = ColorRGBA(0, 157, 206, 0.5f);
  button.handCursor = 1;
}

template <class Child>
void Attach(const std::shared_ptr<TWidget>& window, const std::shared_ptr<Child>& child,
            std::int32_t addToManager) {
  // The child joins the global manager before the window, and only when the flag is nonzero and a
  // manager exists.
  if (addToManager != 0 && gWidgetManager) gWidgetManager->AddWidget(child);
  window->AddWidget(child);
}

}  // namespace

void AddDialog(const std::shared_ptr<TDialog>& dialog) {
  const std::string id = dialog->id;
  const qxXMLnodePtr node = FindInBoth([&id](const qxXMLnodePtr& n) {
    return n->name == "window" && qxXMLAttrValueStr(n, "id", "") == id;
  });
  // A missing size, or a missing window element, leaves the dialog's width and height as they
  // were.
  const TVector2Ptr size = qxXMLAttrValueVector2(node, "size", nullptr);
  // The dialog is centred only when both coordinates are -1. For example, "-1,50" places it at x
  // -1, y 50.
  const TVector2Ptr pos = qxXMLAttrValueVector2(node, "pos", Vector2(-1, -1));
  if (IMAGE_GUI_FRAME) dialog->SetImage(IMAGE_GUI_FRAME);
  if (size) {
    dialog->width = static_cast<int>(size->x);
    dialog->height = static_cast<int>(size->y);
  }
  if (pos->x == -1 && pos->y == -1) {
    dialog->CenterToScreen();
  } else {
    dialog->SetPosition(static_cast<int>(pos->x), static_cast<int>(pos->y));
  }
  // The dialog joins the manager after its size and position are set; the Resize that follows
  // keeps the dialog's own position and size.
  if (gWidgetManager) gWidgetManager->AddWidget(dialog);
  dialog->Resize(static_cast<int>(dialog->x), static_cast<int>(dialog->y), dialog->width,
                 dialog->height);
}

std::shared_ptr<TDialogButton> AddButton(const std::shared_ptr<TWindow>& window,
                                         const std::string& id, std::int32_t intId,
                                         std::int32_t addToManager) {
  // Unlike sliders and check boxes, the element name must be exactly "widget", and both documents
  // are searched.
  const qxXMLnodePtr node = FindInBoth(WidgetMatch(*window, id, false));
  if (!node) return nullptr;
  const TImagePtr image =
      ResManager ? ResManager->GetImage(qxXMLAttrValueStr(node, "image", "")) : nullptr;
  auto button = CreateDialogButton(image, "", intId, window, nullptr);
  if (ResManager) button->font = ResManager->GetFont(qxXMLAttrValueStr2(node, "font", "FONT_DEFAULT"));
  StyleButton(*button);
  SetLook(*button, qxXMLAttrValueStr(node, "image_over", ""), button->imageOver);
  SetLook(*button, qxXMLAttrValueStr(node, "image_off", ""), button->imageDisabled);
  SetLook(*button, qxXMLAttrValueStr(node, "image_press", ""), button->imagePressed);
  button->text = qxXMLAttrValueStr2(node, "text", "");

  // A -1 on either axis takes that axis from the image. For example, size "-1,40" with a 120×50
  // image gives 120×40. Without an image, -1 stays and is cast to a -1 size.
  const TVector2Ptr size = qxXMLAttrValueVector2(node, "size", Vector2(-1, -1));
  float w = size->x;
  float h = size->y;
  if (image && w == -1) w = static_cast<float>(ImageWidth(image));
  if (image && h == -1) h = static_cast<float>(ImageHeight(image));
  const TVector2Ptr pos = PosOf(node);
  button->relX = static_cast<int>(pos->x);
  button->relY = static_cast<int>(pos->y);
  // The offsets also serve as the button's position for this Resize.
  button->Resize(button->relX, button->relY, static_cast<int>(w), static_cast<int>(h));
  Attach(window, button, addToManager);
  return button;
}

std::shared_ptr<TDialogButton> AddButton2(const std::shared_ptr<TWindow>& window,
                                          const std::string& text, std::int32_t intId,
                                          std::int32_t addToManager) {
  // The standard button pictures are fixed and no layout element is read. The size comes from the
  // base picture and the position is left for the caller.
  auto button = CreateDialogButton(IMAGE_GUI_STANDARDBUTTON, "", intId, window, nullptr);
  button->font = FONT_DEFAULT;
  StyleButton(*button);
  button->SetImage(IMAGE_GUI_STANDARDBUTTON_OVER, button->imageOver);
  button->SetImage(IMAGE_GUI_STANDARDBUTTON_PRESS, button->imagePressed);
  button->SetImage(IMAGE_GUI_STANDARDBUTTON_OFF, button->imageDisabled);
  button->width = ImageWidth(IMAGE_GUI_STANDARDBUTTON);
  button->height = ImageHeight(IMAGE_GUI_STANDARDBUTTON);
  button->text = text;
  Attach(window, button, addToManager);
  return button;
}

void AddLabels(const std::shared_ptr<TWindow>& window) {
  const std::string windowId = window->id;
  // Both documents are walked in full, so labels of the same window in both files are all added,
  // not just the first match.
  for (const qxXMLnodePtr& root : {TDialogHelper::XML, TDialogHelper::XML2}) {
    if (!root) continue;
    qxXMLnodePtr node = root->firstChild;
    for (int i = 0; node && i < root->childCount; ++i, node = node->nextSibling) {
      if (node->name == "label" && qxXMLAttrValueStr(node, "window_id", "") == windowId)
        AddLabel(window, node);
    }
  }
}

void AddLabel(const std::shared_ptr<TWidget>& window, const qxXMLnodePtr& node) {
  auto label = std::make_shared<TLabel>();
  label->text = qxXMLAttrValueStr2(node, "text", "");
  const TFontPtr font = ResManager ? ResManager->GetFont(qxXMLAttrValueStr(node, "font", "")) : nullptr;
  label->font = font;
  const TVector2Ptr pos = PosOf(node);
  float px = pos->x;
  // Shifted by a quarter of the text's width; the text is still drawn from there.
  if (qxXMLAttrValueInt(node, "x_centered", 0) != 0 && font)
    px += static_cast<float>(font->StringWidth(label->text)) / 4.0f;
  label->relX = static_cast<int>(px);
  label->relY = static_cast<int>(pos->y);
  if (const CColorPtr c = qxXMLAttrValueColor(node, "color", nullptr))
    label->color = ColorRGBA(c->r, c->g, c->b, static_cast<float>(c->a) / 255.0f);
  // The label joins the window before the manager, the reverse of Attach. It joins the manager
  // whenever one exists, with no flag.
  window->AddWidget(label);
  if (gWidgetManager) gWidgetManager->AddWidget(label);
}

StandardDialogInfoPtr GetDialog(const std::string& id) {
  const qxXMLnodePtr node = FindInBoth([&id](const qxXMLnodePtr& n) {
    return n->name == "dialog" && qxXMLAttrValueStr(n, "id", "") == id;
  });
  auto info = std::make_shared<StandardDialogInfo>();
  info->id = id;
  // With no element, only id is set and every other field keeps its default.
  if (!node) return info;
  info->size = qxXMLAttrValueVector2(node, "size", nullptr);
  info->title = qxXMLAttrValueStr2(node, "title", "");
  info->text = qxXMLAttrValueStr2(node, "text", "");
  info->left = qxXMLAttrValueStr2(node, "left", "");
  info->right = qxXMLAttrValueStr2(node, "right", "");
  info->center = qxXMLAttrValueStr2(node, "center", "");
  info->right_blink = qxXMLAttrValueInt(node, "right_blink", 0);
  info->left_blink = qxXMLAttrValueInt(node, "left_blink", 0);
  info->center_blink = qxXMLAttrValueInt(node, "center_blink", 0);
  info->left_right_balance = qxXMLAttrValueFloat(node, "left_right_balance", 0);
  // on_enter and on_escape are read with qxXMLAttrValueStr, not the Str2 variant used for the
  // texts.
  info->on_enter = qxXMLAttrValueStr(node, "on_enter", "");
  info->on_escape = qxXMLAttrValueStr(node, "on_escape", "");
  return info;
}

std::shared_ptr<TScrollBarH> AddScrollBarH(const std::shared_ptr<TWindow>& window,
                                           const std::string& id, std::int32_t intId,
                                           std::int32_t addToManager) {
  // Only XML is searched, and the element name matches in any case.
  const qxXMLnodePtr node = FindIn(TDialogHelper::XML, WidgetMatch(*window, id, true));
  if (!node) return nullptr;
  const TImagePtr track =
      ResManager ? ResManager->GetImage(qxXMLAttrValueStr(node, "image", "")) : nullptr;
  const TImagePtr thumb =
      ResManager ? ResManager->GetImage(qxXMLAttrValueStr(node, "image_over", "")) : nullptr;
  // The image picture serves as both of the first two pictures, and image_over is the third. The
  // bar's height comes from the height attribute, 0 when absent.
  auto bar = CreateScrollBarH(track, track, thumb, qxXMLAttrValueInt(node, "height", 0), intId,
                              window);
  const TVector2Ptr pos = PosOf(node);
  // The layout x is moved 11 pixels right; for example, pos 40 gives relX 51.
  bar->relX = static_cast<int>(pos->x + 11.0f);
  bar->relY = static_cast<int>(pos->y);
  // The width is the integer size attribute, 0 when absent, and the height stays as creation set
  // it.
  bar->Resize(bar->relX, bar->relY, qxXMLAttrValueInt(node, "size", 0), bar->height);
  Attach(window, bar, addToManager);
  return bar;
}

std::shared_ptr<TCheckbox> AddCheckBox(const std::shared_ptr<TWindow>& window,
                                       const std::string& id, std::int32_t intId,
                                       std::int32_t checked, std::int32_t addToManager) {
  const qxXMLnodePtr node = FindIn(TDialogHelper::XML, WidgetMatch(*window, id, true));
  if (!node) return nullptr;
  const TImagePtr unchecked =
      ResManager ? ResManager->GetImage(qxXMLAttrValueStr(node, "image", "")) : nullptr;
  const TImagePtr checkedLook =
      ResManager ? ResManager->GetImage(qxXMLAttrValueStr(node, "image_over", "")) : nullptr;
  // image_over is passed as the first picture and image as the second. The box is created at 0,0,
  // then gets its offsets from pos, with no Resize.
  auto box = CreateCheckBox(checkedLook, unchecked, checked, 0, 0, intId, window);
  const TVector2Ptr pos = PosOf(node);
  box->relX = static_cast<int>(pos->x);
  box->relY = static_cast<int>(pos->y);
  Attach(window, box, addToManager);
  return box;
}
