#pragma once
// The scenery's depth: one program-wide list of drawable items kept sorted by layer. The
// in-game screen draws it in two passes around the board (layers below 129 behind it,
// layers from 130 in front), so an item on layer 129 is drawn by neither pass.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"

class CLayerRenderable;
using CLayerRenderablePtr = std::shared_ptr<CLayerRenderable>;

// Base of every item of the render list.
class CLayerRenderable : public std::enable_shared_from_this<CLayerRenderable> {
 public:
  virtual ~CLayerRenderable() = default;

  std::int32_t renderingFlag = 0;  // kept for the animals; the renderer draws every item
  std::int32_t layer = 0;

  virtual void Render() {}
  // Stores the layer and (re)inserts the item by it: behind the items of the same layer.
  // The item must be held by a shared_ptr.
  virtual void SetLayer(std::int32_t newLayer);
};

// The render list; never instantiated.
class CLayerRenderer {
 public:
  // Ascending by layer; equal layers in the order they were added. Holds references.
  static std::list<CLayerRenderablePtr> m_RenderList;

  // Inserts after every item of the same or a lower layer. Adding an item twice draws it
  // twice.
  static void Add(const CLayerRenderablePtr& item);
  // Renders every item with from <= layer < to, in list order.
  static void Render(std::int32_t from, std::int32_t to);
  static void Clear();
  // Takes out the first entry that is the item; nothing when it is not there.
  static void Remove(const CLayerRenderable* item);
};

class CSun;

// An animated image at a position, with an alpha.
class CLayerImage : public CLayerRenderable {
 public:
  TAnimImagePtr image;
  TVector2Ptr pos = Vector2(0, 0);
  float alpha = 1.0f;

  // An item over the resource (its own frame time) at a copy of pos, added on that layer.
  // An id that names no loaded resource gives an item with nothing to draw.
  static std::shared_ptr<CLayerImage> LayerImage(const std::string& id, const TVector2& pos,
                                                 std::int32_t layer);
  // Below an alpha of 1 the item sets its own alpha; otherwise it draws with the alpha in
  // force.
  void Render() override;
  void SetAlpha_(float a) { alpha = a; }
  TVector2Ptr GetPos() const { return pos; }  // the vector itself: callers move the item by it
  void SetPos(const TVector2Ptr& p) { pos = p; }  // shared, not copied
  TAnimImagePtr GetImage() const { return image; }
};
using CLayerImagePtr = std::shared_ptr<CLayerImage>;

// Draws a sun through the render list.
class CLayerSun : public CLayerRenderable {
 public:
  std::shared_ptr<CSun> sun;

  static std::shared_ptr<CLayerSun> Create(const std::shared_ptr<CSun>& sun, std::int32_t layer);
  void Render() override;
};
using CLayerSunPtr = std::shared_ptr<CLayerSun>;
