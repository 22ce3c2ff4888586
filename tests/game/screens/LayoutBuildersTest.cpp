/*
 * Checks that the layout builders turn the elements of the two layout trees into windows, widgets,
 * labels and standard dialogs. The fixture keeps the trees that DialogWorld loads. UseLayouts
 * swaps in trees parsed from inline text, and the builders read those from then on. The first
 * tests walk every top-level element of one kind in the loaded trees, build from it, and compare
 * the result with attributes read back from the same node. The later tests use small hand-written
 * layouts to pin down the look-up rules: the first matching element wins, gui before mainmenu,
 * names are matched exactly, only "-1 -1" centres, and labels come in order with alpha scaled from
 * 0 to 255.
 */
#include "game/screens/LayoutBuilders.h"

#include <map>
#include <string>
#include <vector>

#include "DialogWorld.h"
#include "framework/gfx/Font.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Label.h"
#include "framework/widgets/ScrollBarH.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/ResourceBinding.h"

namespace {

// Fixture on DialogWorld that keeps the loaded layouts and builds bare windows, dialogs and
// element lists for the builders to work on.
class LayoutBuilders : public DialogWorld {
 protected:
  void SetUp() override {
    DialogWorld::SetUp();
    // These copies keep pointing at the loaded trees even after UseLayouts replaces the globals,
    // which the builders read.
    gui = TDialogHelper::XML;
    mainmenu = TDialogHelper::XML2;
  }
  // Replaces the two layout files for one test.
  void UseLayouts(const std::string& guiXml, const std::string& mainmenuXml) {
    // The first tree is the one the look-up tries first, so elements in guiXml shadow those with
    // the same keys in mainmenuXml.
    TDialogHelper::XML = ParseLayout("test/gui.xml", guiXml);
    TDialogHelper::XML2 = ParseLayout("test/mainmenu.xml", mainmenuXml);
  }
  // Only the id is set: the builders find their elements by matching it against each element's
  // window_id.
  static std::shared_ptr<TWindow> Window(const std::string& id) {
    auto w = std::make_shared<TWindow>();
    w->id = id;
    return w;
  }
  // The given size is a fallback; AddDialog replaces it when the layout has a size for this id,
  // and keeps it otherwise.
  static std::shared_ptr<TDialog> Dialog(const std::string& id, int w, int h) {
    auto d = std::make_shared<TDialog>();
    d->id = id;
    d->width = w;
    d->height = h;
    return d;
  }
  // Scans only the direct children of root and matches the name exactly, so "Widget" is not found
  // when kind is "widget"; a null root gives an empty list.
  static std::vector<qxXMLnodePtr> Elements(const qxXMLnodePtr& root, const std::string& kind) {
    std::vector<qxXMLnodePtr> found;
    for (qxXMLnodePtr n = root ? root->firstChild : nullptr; n; n = n->nextSibling)
      if (n->name == kind) found.push_back(n);
    return found;
  }
  qxXMLnodePtr gui, mainmenu;  // the shipped layouts
};

// Reads a two-number attribute such as "pos" or "size"; a missing attribute gives null rather than
// a default pair.
TVector2Ptr Pair(const qxXMLnodePtr& n, const char* name) {
  return qxXMLAttrValueVector2(n, name, nullptr);
}

// For each window element, a 100x80 dialog with its id is added, and its size must come from the
// layout, or stay 100x80 without one, centred on a 1024x768 screen with integer halves: 100x80
// gives x 462 and y 344.
TEST_F(LayoutBuilders, EveryShippedWindowIsSizedAndCentred) {
  for (const auto& root : {gui, mainmenu}) {
    for (const qxXMLnodePtr& n : Elements(root, "window")) {
      const std::string id = qxXMLAttrValueStr(n, "id", "");
      const TVector2Ptr size = Pair(n, "size");
      auto d = Dialog(id, 100, 80);
      AddDialog(d);
      const int w = size ? static_cast<int>(size->x) : 100;
      const int h = size ? static_cast<int>(size->y) : 80;
      EXPECT_EQ(d->width, w) << id;
      EXPECT_EQ(d->height, h) << id;
      EXPECT_EQ(d->x, 512 - w / 2) << id;
      EXPECT_EQ(d->y, 384 - h / 2) << id;
      EXPECT_EQ(gWidgetManager->modal, d) << id;
      EXPECT_NE(d->frameImage, nullptr) << id;
      // Removing the dialog means each window is checked on its own as the modal one.
      gWidgetManager->RemoveWidget(d);
    }
  }
}

// Each widget element is built on its own fresh window through the builder its id points to, then
// compared with the node's pos, size and images.
TEST_F(LayoutBuilders, EveryShippedWidgetIsBuiltAtItsOffset) {
  int built = 0;
  for (const auto& root : {gui, mainmenu}) {
    for (const qxXMLnodePtr& n : Elements(root, "widget")) {
      const std::string windowId = qxXMLAttrValueStr(n, "window_id", "");
      const std::string id = qxXMLAttrValueStr(n, "id", "");
      const std::string where = windowId + "/" + id;
      const TVector2Ptr pos = Pair(n, "pos");
      ASSERT_NE(pos, nullptr) << where;
      auto window = Window(windowId);
      const TImagePtr image = ResManager->GetImage(qxXMLAttrValueStr(n, "image", ""));
      const TImagePtr over = ResManager->GetImage(qxXMLAttrValueStr(n, "image_over", ""));
      // The builder is chosen by a substring of the id: "slider" goes to the scroll bar,
      // "checkbox" to the check box, anything else to a button.
      if (id.find("slider") != std::string::npos) {
        auto bar = AddScrollBarH(window, id, 7, 1);
        ASSERT_NE(bar, nullptr) << where;
        // The scroll bar sits 11 pixels right of its pos; its width is the single-number "size"
        // attribute.
        EXPECT_EQ(bar->relX, static_cast<int>(pos->x + 11)) << where;
        EXPECT_EQ(bar->width, qxXMLAttrValueInt(n, "size", 0)) << where;
        // The height is the taller of the normal and over images.
        EXPECT_EQ(bar->height, std::max(ImageHeight(image), ImageHeight(over))) << where;
        EXPECT_EQ(bar->id, 7);
      } else if (id.find("checkbox") != std::string::npos) {
        auto box = AddCheckBox(window, id, 7, 0, 1);
        ASSERT_NE(box, nullptr) << where;
        EXPECT_EQ(box->relX, static_cast<int>(pos->x)) << where;
        EXPECT_EQ(box->checkedImage, over) << where;
        EXPECT_EQ(box->uncheckedImage, image) << where;
        // The width comes from the checked (over) image.
        EXPECT_EQ(box->width, ImageWidth(over)) << where;
      } else {
        auto button = AddButton(window, id, 7, 1);
        ASSERT_NE(button, nullptr) << where;
        const TVector2Ptr size = Pair(n, "size");
        // A -1 on either axis of size means that axis comes from the normal image, so "-1 40"
        // takes the image's width and a height of 40.
        const int w = size && size->x != -1 ? static_cast<int>(size->x) : ImageWidth(image);
        const int h = size && size->y != -1 ? static_cast<int>(size->y) : ImageHeight(image);
        EXPECT_EQ(button->relX, static_cast<int>(pos->x)) << where;
        EXPECT_EQ(button->relY, static_cast<int>(pos->y)) << where;
        EXPECT_EQ(button->width, w) << where;
        EXPECT_EQ(button->height, h) << where;
        EXPECT_NE(button->font, nullptr) << where;
        if (!qxXMLAttrValueStr(n, "image", "").empty()) {
          EXPECT_NE(button->normalImage, nullptr) << where;
        }
        if (!qxXMLAttrValueStr(n, "text", "").empty()) {
          EXPECT_FALSE(button->text.empty()) << where;
        }
        EXPECT_EQ(button->listener.lock(), window) << where;
        EXPECT_EQ(button->handCursor, 1);
      }
      // Each builder call must add exactly one child to its window.
      ASSERT_EQ(window->children.size(), 1u) << where;
      ++built;
    }
  }
  // A floor on the count, so that an empty or unread layout cannot pass by building nothing.
  EXPECT_GT(built, 40);
  // Every widget went to the manager as asked.
  EXPECT_EQ(gWidgetManager->Count(), built);
}

// Counts the label elements per window_id; one AddLabels call on a fresh window of each id must
// add exactly that many labels.
TEST_F(LayoutBuilders, EveryShippedLabelJoinsItsWindowWithTextFontAndColour) {
  std::map<std::string, int> perWindow;
  for (const auto& root : {gui, mainmenu})
    for (const qxXMLnodePtr& n : Elements(root, "label")) ++perWindow[qxXMLAttrValueStr(n, "window_id", "")];
  for (const auto& [windowId, count] : perWindow) {
    auto window = Window(windowId);
    AddLabels(window);
    ASSERT_EQ(static_cast<int>(window->children.size()), count) << windowId;
    for (const TWidgetPtr& child : window->children) {
      auto label = std::dynamic_pointer_cast<TLabel>(child);
      ASSERT_NE(label, nullptr);
      EXPECT_FALSE(label->text.empty()) << windowId;
      // A '$' left in the text would mean a text key was not resolved, as "$190" becomes "OK" in
      // the look-up test.
      EXPECT_EQ(label->text.find('$'), std::string::npos) << windowId << ": " << label->text;
      EXPECT_NE(label->font, nullptr) << windowId << ": " << label->text;
      // The shipped colours all carry alpha 255, which scales to 1.0.
      EXPECT_NEAR(label->color->alpha, 1.0f, 1e-6) << windowId;
    }
  }
}

// Every dialog element must read back through GetDialog with its id, a size, a left or centre
// button, and texts with their keys resolved.
TEST_F(LayoutBuilders, EveryShippedStandardDialogReadsWithItsTexts) {
  int dialogs = 0;
  for (const auto& root : {gui, mainmenu}) {
    for (const qxXMLnodePtr& n : Elements(root, "dialog")) {
      const std::string id = qxXMLAttrValueStr(n, "id", "");
      const StandardDialogInfoPtr info = GetDialog(id);
      EXPECT_EQ(info->id, id);
      ASSERT_NE(info->size, nullptr) << id;
      EXPECT_FALSE(info->left.empty() && info->center.empty()) << id << " has no button";
      for (const std::string* t : {&info->title, &info->text, &info->left, &info->right, &info->center})
        EXPECT_EQ(t->find('$'), std::string::npos) << id << ": " << *t;
      ++dialogs;
    }
  }
  // The count of dialog elements across both trees.
  EXPECT_EQ(dialogs, 18);
  const StandardDialogInfoPtr cont = GetDialog("continue");
  EXPECT_EQ(cont->title, "Continue?");
  EXPECT_EQ(cont->left, "New Game");
  EXPECT_EQ(cont->right, "Continue");
  EXPECT_EQ(cont->center, "Cancel");
  EXPECT_EQ(cont->right_blink, 1);
  EXPECT_FLOAT_EQ(cont->left_right_balance, 0.5f);
  EXPECT_EQ(cont->on_enter, "right");
  EXPECT_EQ(cont->on_escape, "center");
  EXPECT_FLOAT_EQ(GetDialog("in_game_try_again")->left_right_balance, 0.45f);
  // An unknown id still gives an info object, with a null size and empty texts.
  const StandardDialogInfoPtr none = GetDialog("no_such_dialog");
  EXPECT_EQ(none->size, nullptr);
  EXPECT_TRUE(none->title.empty() && none->center.empty());
}

// The look-up rules, on small layout files of our own.
TEST_F(LayoutBuilders, LookUpTakesTheFirstFittingElementGuiFirst) {
  // In the gui text, the capitalised Widget, Window, Label and Dialog elements test name matching,
  // and "placed" and the "two" labels test which tree wins.
  UseLayouts(R"(<data>
      <widget window_id="one" id="ok" pos="1 1" size="10 10" text="$190"/>
      <widget window_id="two" id="ok" pos="2 2" size="10 10"/>
      <Widget window_id="two" id="box" pos="3 3" image="IMAGE_GUI_CHECKBOX" image_over="IMAGE_GUI_CHECKBOX_CHECKED"/>
      <Window id="cased" size="300 200"/>
      <Label window_id="two" text="hidden" pos="0 0" color="1 2 3 255"/>
      <Dialog id="cased" size="300 200" center="OK"/>
      <window id="placed" size="200 100" pos="-1 100"/>
      <window id="sizeless" pos="-1 -1"/>
      <label window_id="two" text="first" pos="5 6" color="1 2 3 51"/>
    </data>)",
             R"(<data>
      <widget window_id="three" id="ok" pos="4 4" size="10 10"/>
      <widget window_id="two" id="ok" pos="9 9" size="10 10"/>
      <widget window_id="three" id="box" pos="5 5" image="IMAGE_GUI_CHECKBOX"/>
      <window id="placed" size="50 50" pos="7 7"/>
      <label window_id="two" text="second" pos="0 0" color="1 2 3 255"/>
      <dialog id="menu_only" size="320 200" center="OK"/>
    </data>)");
  // relX shows which element was taken: "two" gets 2 from gui, not 9 from mainmenu; "three" exists
  // only in mainmenu; an empty window id takes the first "ok" element at all; "four" finds none.
  struct Case {
    const char* window;
    int relX;  // 0: none found
  } cases[] = {{"one", 1}, {"two", 2}, {"three", 4}, {"", 1}, {"four", 0}};
  for (const Case& c : cases) {
    auto button = AddButton(Window(c.window), "ok", 1, 0);
    if (c.relX == 0) {
      EXPECT_EQ(button, nullptr) << c.window;
    } else {
      ASSERT_NE(button, nullptr) << c.window;
      EXPECT_EQ(button->relX, c.relX) << c.window;
    }
  }
  // The element's "$190" text is resolved to "OK".
  EXPECT_EQ(AddButton(Window("one"), "ok", 1, 0)->text, "OK");

  // "Widget" is found by the check box and the slider builders only, in gui.xml only.
  EXPECT_EQ(AddButton(Window("two"), "box", 1, 0), nullptr);
  EXPECT_NE(AddCheckBox(Window("two"), "box", 1, 1, 0), nullptr);
  EXPECT_NE(AddScrollBarH(Window("two"), "box", 1, 0), nullptr);
  EXPECT_EQ(AddCheckBox(Window("three"), "box", 1, 1, 0), nullptr);
  EXPECT_EQ(AddCheckBox(Window("two"), "box", 1, 1, 0)->checked, 1);

  // "Window", "Label" and "Dialog" are never found; a window without one keeps its size and
  // is centred.
  auto cased = Dialog("cased", 100, 60);
  AddDialog(cased);
  EXPECT_EQ(cased->width, 100);
  // 100x60 centred gives x 462 and y 354.
  EXPECT_EQ(cased->x, 512 - 50);
  EXPECT_EQ(cased->y, 384 - 30);
  // "Dialog" is not matched, while a dialog found only in mainmenu still reads with its size.
  EXPECT_EQ(GetDialog("cased")->size, nullptr);
  EXPECT_NE(GetDialog("menu_only")->size, nullptr);

  // Only "-1 -1" centres; gui.xml's element wins.
  auto placed = Dialog("placed", 10, 10);
  AddDialog(placed);
  // pos "-1 100" is used as it stands; only both values at -1 would centre the window.
  EXPECT_EQ(placed->x, -1);
  EXPECT_EQ(placed->y, 100);
  EXPECT_EQ(placed->width, 200);
  auto sizeless = Dialog("sizeless", 90, 70);
  AddDialog(sizeless);
  // A window element without size keeps the dialog's own 90x70.
  EXPECT_EQ(sizeless->width, 90);
  EXPECT_EQ(sizeless->height, 70);

  // Labels: every one of the window, gui.xml's first; the colour's alpha out of 255.
  auto two = Window("two");
  AddLabels(two);
  // The capitalised "Label" is skipped, so two of the three labels for "two" are built.
  ASSERT_EQ(two->children.size(), 2u);
  auto first = std::dynamic_pointer_cast<TLabel>(two->children[0]);
  EXPECT_EQ(first->text, "first");
  EXPECT_EQ(first->relX, 5);
  EXPECT_EQ(first->relY, 6);
  // Alpha 51 out of 255 gives 0.2.
  EXPECT_NEAR(first->color->alpha, 0.2f, 1e-6);
  EXPECT_EQ(std::dynamic_pointer_cast<TLabel>(two->children[1])->text, "second");
}

// A dialog that builds its OK button and labels in AddedToManager, so they are made during
// AddDialog and placed relative to the window's centred position.
TEST_F(LayoutBuilders, ChildrenFollowTheirWindow) {
  // The statistics window's OK button and a centred label, placed with the window.
  class Window : public TDialog {
   public:
    void AddedToManager() override {
      // The builders take a TWindow pointer, so the shared pointer to this dialog is cast to that
      // type.
      auto self = std::static_pointer_cast<TWindow>(shared_from_this());
      ok = AddButton(self, "ok", 1, 1);
      AddLabels(self);
    }
    std::shared_ptr<TDialogButton> ok;
  };
  auto window = std::make_shared<Window>();
  window->id = "statistics_window";
  AddDialog(window);
  ASSERT_NE(window->ok, nullptr);
  // The statistics window is 430x450 in the layout, so it is centred at 297 and 159.
  EXPECT_EQ(window->x, 512 - 215);
  EXPECT_EQ(window->y, 384 - 225);
  EXPECT_EQ(window->ok->x, window->x + 125);
  EXPECT_EQ(window->ok->y, window->y + 373);
  EXPECT_EQ(window->ok->width, 180);
  EXPECT_EQ(window->ok->text, "OK");
  // The heading is x-centred: a quarter of its text's width to the right of its pos.
  auto heading = std::dynamic_pointer_cast<TLabel>(window->children[1]);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text, "Statistics");
  const int quarter = static_cast<int>(70 + FONT_HEADER->StringWidth("Statistics") / 4.0f);
  EXPECT_EQ(heading->relX, quarter);
  EXPECT_EQ(heading->x, window->x + quarter);
  // The button, then the labels, all in the manager above the window.
  const auto listed = gWidgetManager->Widgets();
  // The manager holds the window first, then the button, then every label: one more entry than the
  // window's children.
  ASSERT_EQ(listed.size(), window->children.size() + 1);
  EXPECT_EQ(listed[0], window);
  EXPECT_EQ(listed[1], window->ok);
}

}  // namespace
