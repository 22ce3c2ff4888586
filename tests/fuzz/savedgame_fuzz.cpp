// The saved-game reader on any bytes, with the shipped campaign and piece types: the check
// walks every block; what it passes is read into a player and into the level it names,
// built afresh, which must take exactly those bytes and then run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/hints/Hints.h"
#include "game/scenery/BirdController.h"
#include "game/play/Bonus.h"
#include "game/play/ElementType.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/play/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    SetPrintHandler([](const std::string&) {});
    RegisterEmbeddedFiles();
    Constants::Load();
    CCampaign::LoadData();
    CElementType::LoadData();
    CBonus::LoadData();
    CBirdController::m_BirdInfo = {std::make_shared<bird_info>(), std::make_shared<bird_info>(),
                                   std::make_shared<bird_info>()};
    HintContainer = std::make_shared<CHintContainer>();
    return true;
  }();
  (void)ready;
  std::vector<std::uint8_t> bytes(data, data + size);
  const SavedGameShape shape = CheckSavedGame(bytes);
  if (!shape.sound) return 0;
  Player = std::make_shared<CPlayerInfo>();
  gPlay = std::make_shared<CPlay>();
  TStreamPtr in = CreateMemoryStream(std::move(bytes));
  in->littleEndian = true;
  // What the check passed, the reader must take whole.
  if (!Player->Load(*in, 1)) std::abort();
  if (shape.hasLevel) {
    gPlay->level = std::make_shared<CLevel>();
    gPlay->level->LoadLevel(shape.level);
    gPlay->Load(*in);
    for (int frame = 0; frame < 5; ++frame) gPlay->level->Update(20, 20);
  }
  if (in->Pos() != in->Size()) std::abort();
  gPlay = nullptr;
  Player = nullptr;
  return 0;
}
