/*
 * Keeps the shared render list ordered by layer. Items add themselves when they are created,
 * SetLayer moves an item by taking it out and inserting it again, and Render draws a slice of
 * layers in list order.
 */
#include "game/scenery/LayerRenderer.h"

#include <vector>

#include "framework/platform/Graphics.h"
#include "game/scenery/Sun.h"

std::list<CLayerRenderablePtr> CLayerRenderer::m_RenderList;

void CLayerRenderable::SetLayer(std::int32_t newLayer) {
  layer = newLayer;
  // Removal comes first so the item is not listed twice; shared_from_this fails unless a
  // shared_ptr owns the item.
  CLayerRenderer::Remove(this);
  CLayerRenderer::Add(shared_from_this());
}

void CLayerRenderer::Add(const CLayerRenderablePtr& item) {
  if (!item) return;
  // Example: with layers 1, 3, 3, 5 a new layer-3 item goes between the second 3 and the 5. Null
  // entries are stepped over.
  auto at = m_RenderList.begin();
  while (at != m_RenderList.end() && (!*at || (*at)->layer <= item->layer)) ++at;
  m_RenderList.insert(at, item);
}

void CLayerRenderer::Render(std::int32_t from, std::int32_t to) {
  // An item may add or remove items while it draws: walk what was there when the pass began.
  const std::vector<CLayerRenderablePtr> items(m_RenderList.begin(), m_RenderList.end());
  // The copy also keeps every item alive for the whole pass, even if it is removed meanwhile.
  for (const CLayerRenderablePtr& item : items) {
    if (item->layer >= from && item->layer < to) item->Render();
  }
}

void CLayerRenderer::Clear() { m_RenderList.clear(); }

void CLayerRenderer::Remove(const CLayerRenderable* item) {
  for (auto it = m_RenderList.begin(); it != m_RenderList.end(); ++it) {
    if (it->get() == item) {
      m_RenderList.erase(it);
      return;
    }
  }
}

std::shared_ptr<CLayerImage> CLayerImage::LayerImage(const std::string& id, const TVector2& at,
                                                     std::int32_t layer) {
  auto item = std::make_shared<CLayerImage>();
  item->image = TAnimImage::Load2(id, -1);
  item->pos = Vector2(at.x, at.y);
  item->layer = layer;
  CLayerRenderer::Add(item);
  return item;
}

void CLayerImage::Render() {
  if (!image) return;
  // Alpha is set back to 1 afterwards, not to whatever value was in force before.
  if (alpha < 1.0f) SetAlpha(alpha);
  image->Draw(TruncInt(pos->x), TruncInt(pos->y));
  if (alpha < 1.0f) SetAlpha(1.0f);
}

std::shared_ptr<CLayerSun> CLayerSun::Create(const std::shared_ptr<CSun>& sun, std::int32_t layer) {
  auto item = std::make_shared<CLayerSun>();
  item->sun = sun;
  item->layer = layer;
  CLayerRenderer::Add(item);
  return item;
}

void CLayerSun::Render() {
  if (sun) sun->Draw();
}
