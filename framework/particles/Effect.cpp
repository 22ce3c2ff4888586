/*
 * Builds one effect from an XML description: each parameter is read from an attribute of a named
 * element and falls back to a default when missing, so only an unreadable file gives null. Ranges
 * come from an element's min and max attributes. The picture id is looked up in ResManager and
 * becomes either a loaded image or an animation id. The colour is built from per-channel start and
 * end values.
 */
#include "framework/particles/Effect.h"

#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"

namespace {

// Both bounds share the default, so a missing element gives a zero-width range: no ScaleX element
// yields {1, 1}.
TRange<float> FloatRange(const qxXMLnodePtr& root, const std::string& element, float def) {
  return {XMLParamFloat(root, element, "min", def), XMLParamFloat(root, element, "max", def)};
}

}  // namespace

TEffectPtr TEffect::Load(const std::string& path) {
  qxXMLnodePtr root = qxReadXML(path, 1);
  if (!root) return nullptr;
  auto e = std::make_shared<TEffect>();

  if (qxXMLnodePtr heritage = XMLfindNode2(root, "Heritage/")) {
    // The list exists whenever the element does, even with no named child; children without a name
    // are skipped.
    e->heritage.emplace();
    for (qxXMLnodePtr n = heritage->firstChild; n; n = n->nextSibling) {
      std::string name = qxXMLAttrValueStr(n, "name", "");
      if (!name.empty()) e->heritage->push_back(name);
    }
  }
  e->glowing = XMLParamInt(root, "Glowing/", "enabled", 0);
  e->child = XMLParamStr(root, "Child/", "name", "");
  e->trajectory = XMLParamInt(root, "Trajectory/", "id", 0);
  e->blend = XMLParamInt(root, "Image/", "blend", 0);
  e->posX = FloatRange(root, "PosX/", 0);
  e->posY = FloatRange(root, "PosY/", 0);
  e->frame = FloatRange(root, "Frame/", 0);
  e->animSpeed = FloatRange(root, "AnimSpeed/", 0);
  e->scaleX = FloatRange(root, "ScaleX/", 1);
  e->scaleY = FloatRange(root, "ScaleY/", 1);
  e->scaleStart = XMLParamFloat(root, "Scale/", "start", 1);
  e->scaleEnd = XMLParamFloat(root, "Scale/", "end", 1);
  // Without start2 and end2 the draw ranges collapse, so every particle gets exactly start and
  // end.
  e->scaleStart2 = XMLParamFloat(root, "Scale/", "start2", e->scaleStart);
  e->scaleEnd2 = XMLParamFloat(root, "Scale/", "end2", e->scaleEnd);
  e->speedX = FloatRange(root, "SpeedX/", 0);
  e->speedY = FloatRange(root, "SpeedY/", 0);
  e->speed = FloatRange(root, "Speed/", 0);
  e->rotation = FloatRange(root, "Rotation/", 0);
  e->shadow = XMLParamInt(root, "Shadow/", "enabled", 0);
  // Shadow distances are read as integers and stored as floats; Spawn truncates them again when
  // picking.
  e->shadowDist = {static_cast<float>(XMLParamInt(root, "Shadow/", "min", 0)),
                   static_cast<float>(XMLParamInt(root, "Shadow/", "max", 0))};
  e->dir = FloatRange(root, "Dir/", 0);
  e->lifeTime = {TruncInt(XMLParamFloat(root, "LifeTime/", "min", 0)),
                 TruncInt(XMLParamFloat(root, "LifeTime/", "max", 0))};
  e->genSpeed = XMLParamFloat(root, "GenSpeed/", "value", 0);
  e->gravX = XMLParamFloat(root, "GravitationX/", "value", 0);
  e->gravY = XMLParamFloat(root, "GravitationY/", "value", 0);
  e->timeOut = TruncInt(XMLParamFloat(root, "TimeOut/", "value", 0));
  e->timeDelay = TruncInt(XMLParamFloat(root, "TimeDelay/", "value", 0));
  e->animDirRand = XMLParamInt(root, "AnimDir/", "rand", 0);

  // The picture must be loaded already (its scope declared and loaded before this one).
  const std::string imageId = XMLParamStr(root, "Image/", "value", "0");
  // An id that names no resource, or a resource of neither image kind, leaves both image and
  // animId unset.
  if (TResPtr res = ResManager ? ResManager->GetRes(imageId) : nullptr) {
    if (dynamic_cast<TResImage*>(res.get())) e->image = ResManager->GetImage(imageId);
    else if (dynamic_cast<TResAnimImage*>(res.get())) e->animId = imageId;
  }

  auto channel = [&](const char* element, const char* end) {
    return XMLParamInt(root, element, end, 0);
  };
  // Channels are integers and alpha a float, all defaulting to 0; this one colour object holds
  // start and end values and is shared by every particle of the effect.
  e->color = ColorRGBA(channel("Red/", "start"), channel("Green/", "start"),
                       channel("Blue/", "start"), XMLParamFloat(root, "Alpha/", "start", 0));
  e->color->EndColor(channel("Red/", "end"), channel("Green/", "end"), channel("Blue/", "end"),
                     XMLParamFloat(root, "Alpha/", "end", 0));
  return e;
}
