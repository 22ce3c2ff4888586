#pragma once
// The island's triangle grid: 40 columns by 20 rows of triangles on which the level's
// pattern is completed with ice pieces. It snaps a dropped piece to the nearest lattice
// corner within a tolerance, takes it when every triangle lands on a free pattern cell,
// collects the pearl under it, keeps the completion ratio, and shows the level's pearl.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/widgets/Widget.h"
#include "game/foundation/Campaign.h"
#include "game/play/Element.h"
#include "game/play/GridCell.h"
#include "game/play/GridImage.h"
#include "game/play/Pearls.h"

class TStream;

// A placed piece and its anchor cell.
class grid_element {
 public:
  static constexpr std::int64_t kRecordBytes = 8 + CElement::kRecordBytes;

  CElementPtr element;
  std::int32_t col = 0;
  std::int32_t row = 0;
  std::int32_t typeId = 1111;

  void Save(TStream& stream) const;
  void Load(TStream& stream);
  std::int32_t GetTypeID() const { return typeId; }
};
using grid_elementPtr = std::shared_ptr<grid_element>;

class CGrid;
using CGridPtr = std::shared_ptr<CGrid>;

class CGrid : public TWidget {
 public:
  // How far the left-up point of a dropped piece may lie from its anchor's corner.
  static constexpr float kToleranceX = 18.0f;
  static constexpr float kToleranceY = 15.5f;

  CGrid();

  GridCells cells;
  std::shared_ptr<CGridImage> image = std::make_shared<CGridImage>();
  TVector2Ptr offset;
  float completion = 0;
  std::vector<grid_elementPtr> elements;  // oldest first
  float blinkTimer = 0;
  std::vector<grid_pearlPtr> pearls;
  std::int32_t full = 0;

  void Update(float step) override;
  void Draw() override;
  std::int32_t IsFull() const { return full; }
  grid_pearlPtr AddPearl();
  void Fade(std::int32_t ms);
  float GetCompletePercents() const { return completion; }
  void LoadGrid(const CLevelInfoPtr& level);
  TCell* GetCell(std::int32_t x, std::int32_t y);
  void Clear();
  void CalcGrid();
  void CalcCompletePercent();
  void Flash(std::int32_t start, std::int32_t end);
  // Tries to set a dropped piece in: 1 inserted, 0 refused. The flags are only ever set;
  // the caller clears them before the call.
  std::int32_t AddElement(const CElementPtr& piece, std::int32_t& pearlTaken, std::int32_t& notOnPattern);
  TCell* GetCellByScreenPos(std::int32_t x, std::int32_t y);
  CElementPtr FindElement(std::int32_t x, std::int32_t y) const;
  std::int32_t RemoveElement(const CElementPtr& piece);
  // 1 when the piece fits somewhere on the free pattern in one of its six orientations;
  // the piece keeps its orientation.
  std::int32_t IsElementFit(const CElementPtr& piece);
  void Save(TStream& stream) const;
  // Reads the grid block into a grid laid out for the same level. False, with the grid
  // left unchanged, when the block holds counts the game never writes or ends early.
  bool Load(TStream& stream);

  // The anchor a dropped piece snaps to and how far its left-up point lies from the
  // anchor's corner (before the tolerance is applied).
  struct Snap {
    std::int32_t col = 0, row = 0;
    float dx = 0, dy = 0;
  };
  Snap SnapPoint(const TVector2& leftUp) const;

 private:
  bool IsFreePatternCell(std::int32_t c, std::int32_t r) const;
  bool FitsAt(const GridT& mask, std::int32_t col, std::int32_t row) const;
};
