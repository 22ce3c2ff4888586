// The resource manifest on any bytes: every scope declared, every record looked up, and an
// animation made of every strip record, its delays and timing worked through.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/FrameSync.h"
#include "framework/gfx/AnimImage.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "framework/res/Manifest.h"
#include "framework/res/ResManager.h"
#include "framework/xml/ObjectHandles.h"
#include "framework/xml/XMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    SetPrintHandler([](const std::string&) {});
    return true;
  }();
  (void)quiet;
  TStreamPtr stream = CreateMemoryStream(std::vector<std::uint8_t>(data, data + size));
  qxXMLnodePtr root = qxXMLReadNode(HandleFromObject(stream));
  ResManager = std::make_shared<TResManager>();
  // As AddRes walks the document element, without an embedded file per input.
  for (qxXMLnodePtr child = root ? root->firstChild : nullptr; child; child = qxXMLNextNode(child))
    if (ResLower(child->name) == "resources")
      ResAddScope(child, ResLower(qxXMLAttrValueStr(child, "id", "")));

  TImagePtr image = CreateImage(1, 1, 1);
  for (const TResPtr& res : ResManager->entries) {
    ResManager->LoadingPanelAddScope(res->scope);
    if (std::dynamic_pointer_cast<TResAnimImage>(res)) res->data = image;
  }
  for (const TResPtr& res : ResManager->entries) {
    if (TAnimImagePtr anim = TAnimImage::Load2(res->id, -1)) {
      anim->GetCel(12345);
      anim->RandomizeTime();
      GameTime = 1e6f;
      for (int i = 0; i < 8; ++i) anim->Update();
      GameTime = 0;
    }
  }
  ResManager.reset();
  qxXMLnode_list.Clear();
  qxXMLattr_list.Clear();
  return 0;
}
