// The profile file ("saves.dat") on any bytes, with the shipped campaign: the reader checks it
// whole, and only a file it accepts reaches the high-score table and is written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    SetPrintHandler([](const std::string&) {});
    // The levels a profile names are checked against the shipped campaign.
    RegisterEmbeddedFiles();
    Constants::Load();
    CCampaign::LoadData();
    return true;
  }();
  (void)quiet;
  const std::vector<std::uint8_t> bytes(data, data + size);
  ProfilesFile file;
  if (!ParseProfilesFile(bytes, file)) return 0;
  RecordTable = std::make_shared<CRecordTable>();
  TStreamPtr stream = CreateMemoryStream(bytes);
  stream->littleEndian = true;
  RecordTable->Load(*stream);
  CProfileManager manager;
  manager.profiles = file.profiles;
  if (file.currentIndex >= 0) manager.current = file.profiles[static_cast<std::size_t>(file.currentIndex)];
  const std::vector<std::uint8_t> again = manager.ProfilesFileBytes();
  // Written back it has the same length: every count and length was read as it stands.
  if (again.size() != bytes.size()) __builtin_trap();
  RecordTable.reset();
  return 0;
}
