// The rendered sounds and music as the game gets them: every record of the manifest's
// "Sound" and "Music" scopes decodes, effects are short, nothing clips or carries an offset,
// loudness is what the recipes ask, no two effects sound alike, the calm and tense songs of
// a level pair are equally long, and every song loops without a click. The build renders
// the files before the tests run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "Loudness.h"
#include "Ogg.h"
#include "Products.h"
#include "SoundPrint.h"
#include "Synth.h"

namespace fs = std::filesystem;

namespace {

struct Record {
  std::string id, path;
  int loop = 0;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The Sound elements of one scope of the manifest, prefixes applied, in document order.
std::vector<Record> ScopeRecords(const std::string& scope) {
  const std::string xml = ReadFile(VANTOREL_RES_XML);
  const std::string open = "<Resources id=\"" + scope + "\">";
  auto start = xml.find(open);
  if (start == std::string::npos) return {};
  const std::string body = xml.substr(start, xml.find("</Resources>", start) - start);
  std::vector<Record> records;
  std::string pathPrefix, idPrefix;
  const std::regex element(R"(<(SetDefaults|Sound)\s([^>]*)/>)");
  const std::regex attribute(R"re((\w+)="([^"]*)")re");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), element); it != std::sregex_iterator(); ++it) {
    std::map<std::string, std::string> attrs;
    const std::string text = (*it)[2];
    for (auto a = std::sregex_iterator(text.begin(), text.end(), attribute); a != std::sregex_iterator(); ++a)
      attrs[(*a)[1]] = (*a)[2];
    if ((*it)[1] == "SetDefaults") {
      if (attrs.count("path")) pathPrefix = attrs["path"];
      if (attrs.count("idprefix")) idPrefix = attrs["idprefix"];
      continue;
    }
    records.push_back({idPrefix + attrs["id"], pathPrefix + attrs["path"],
                       attrs.count("loop") ? std::atoi(attrs["loop"].c_str()) : 0});
  }
  return records;
}

std::vector<std::string> Ids(const std::vector<Record>& records) {
  std::vector<std::string> ids;
  for (const Record& r : records) ids.push_back(r.id);
  return ids;
}

Pcm Decode(const Record& r) { return DecodeOgg((fs::path(VANTOREL_GEN_DIR) / r.path).string()); }

double Seconds(const Pcm& pcm) { return static_cast<double>(pcm.Frames()) / 44100.0; }

float Sample(const Pcm& pcm, size_t frame, int channel) {
  return pcm.samples[frame * static_cast<size_t>(pcm.channels) + static_cast<size_t>(channel)];
}

// Root mean square of the step from one sample to the next over [from, to).
double StepRms(const Pcm& pcm, int channel, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from + 1; i < to; ++i) {
    double d = Sample(pcm, i, channel) - Sample(pcm, i - 1, channel);
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(to - from - 1));
}

}  // namespace

TEST(SoundProducts, TheManifestDeclaresEverySoundOfTheGame) {
  const std::vector<std::string> sounds = {
      "SOUND_BUTTON_CLICK", "SOUND_BUTTON_DISABLED", "SOUND_VOLUME_SAMPLE",
      "SOUND_CONNECTION_ERROR", "SOUND_BONUS_BUTTON_CLICK", "SOUND_MAP_BUTTON_ON",
      "SOUND_ELEMENT_ROTATION", "SOUND_BONUS_OFF", "SOUND_BONUS_SNAIL", "SOUND_BONUS_PUFFERFISH",
      "SOUND_BONUS_OCTOPUS", "SOUND_BONUS_HAMMERFISH", "SOUND_BONUS_CRAB", "SOUND_NEXTICE_CLICK",
      "SOUND_BUY_BONUS", "SOUND_BURN_ELEMENT", "SOUND_FIRE_CLICK", "SOUND_WOOD_CLICK",
      "SOUND_DROP_ELEMENT1", "SOUND_DROP_ELEMENT2", "SOUND_DROP_ELEMENT3",
      "SOUND_ELEMENT_INSERTED1", "SOUND_ELEMENT_INSERTED2", "SOUND_ELEMENT_INSERTED3",
      "SOUND_PICKUP_ELEMENT1", "SOUND_PICKUP_ELEMENT2", "SOUND_PICKUP_ELEMENT3",
      "SOUND_ELEMENT_CANNOT_INSERT", "SOUND_BIRD_CLICK1", "SOUND_BIRD_CLICK2", "SOUND_SHARK_EAT",
      "SOUND_MELT", "SOUND_PAUSE_HINT_CREATED", "SOUND_PICKUP_ELEMENT_IN_SKY",
      "SOUND_PEARL_ADDED_FROM_SCORE", "SOUND_PEARL_ADDED_FROM_GRID", "SOUND_LOSE_LEVEL",
      "SOUND_WIN_LEVEL", "SOUND_WIN_GAME", "SOUND_DROP_OBJECT", "SOUND_WOOD",
      "SOUND_ELEMENT_WITH_BONUS", "SOUND_BLIZZARD", "SOUND_MEDAL1", "SOUND_MEDAL2", "SOUND_MEDAL3",
      "SOUND_BUTTON_DROP", "SOUND_COUNT", "SOUND_DANGER"};
  EXPECT_EQ(Ids(ScopeRecords("Sound")), sounds);
  for (const Record& r : ScopeRecords("Sound"))
    EXPECT_EQ(r.loop, 0) << r.id << ": effects are started again by the game, never looped";

  // The music slots and their files; every song loops.
  const std::vector<std::pair<std::string, std::string>> music = {
      {"MUSIC_0", "music/mainmenu.ogg"},   {"MUSIC_1", "music/music1day.ogg"},
      {"MUSIC_2", "music/music1night.ogg"}, {"MUSIC_3", "music/music2day.ogg"},
      {"MUSIC_4", "music/music2night.ogg"}, {"MUSIC_5", "music/bonus.ogg"}};
  std::vector<Record> records = ScopeRecords("Music");
  ASSERT_EQ(records.size(), music.size());
  for (size_t i = 0; i < music.size(); ++i) {
    EXPECT_EQ(records[i].id, music[i].first);
    EXPECT_EQ(records[i].path, music[i].second);
    EXPECT_EQ(records[i].loop, 1) << records[i].id;
  }
}

TEST(SoundProducts, EffectsAreShortCleanAndAtTheLoudnessOfTheirRecipe) {
  std::map<std::string, double> loudness;
  for (const EffectRecipe& e : ReadEffects(std::string(VANTOREL_AUDIO_SCORES) + "/effects.txt"))
    loudness[e.path] = e.loudness;
  std::vector<Record> records = ScopeRecords("Sound");
  ASSERT_FALSE(records.empty());
  for (const Record& r : records) {
    SCOPED_TRACE(r.id + " " + r.path);
    Pcm pcm = Decode(r);
    ASSERT_GT(pcm.Frames(), 0u);
    // The blizzard is a gust that the game sounds again every one to three seconds.
    EXPECT_LE(Seconds(pcm), r.id == "SOUND_BLIZZARD" ? 4.0 : 6.0);
    EXPECT_LT(Peak(pcm), 0.98f);
    ASSERT_EQ(loudness.count(r.path), 1u) << "no recipe";
    EXPECT_NEAR(ShortLoudness(pcm), loudness[r.path], 2.5);
    // No click as the sound starts or stops.
    for (int c = 0; c < pcm.channels; ++c) {
      EXPECT_LT(std::fabs(Sample(pcm, 0, c)), 0.03f);
      EXPECT_LT(std::fabs(Sample(pcm, pcm.Frames() - 1, c)), 0.03f);
    }
  }
  // What sounds over and over, or many times at once, sits well under the music.
  for (const char* quiet : {"sound/blizzard.ogg", "sound/count.ogg", "sound/button_drop.ogg"})
    EXPECT_LE(loudness[quiet], kMusicLoudness - 6) << quiet;
}

TEST(SoundProducts, NothingCarriesAnOffset) {
  for (const char* scope : {"Sound", "Music"}) {
    for (const Record& r : ScopeRecords(scope)) {
      SCOPED_TRACE(r.path);
      for (double offset : Offsets(Decode(r))) EXPECT_LT(std::fabs(offset), 0.002);
    }
  }
}

TEST(SoundProducts, EveryEffectSoundsUnlikeEveryOther) {
  // The floor lies above what two chirps in one register (the birds as they were) or a
  // chime and itself with one note more (the first two medals as they were) measure.
  constexpr double kFloor = 8.0;
  std::vector<Record> records = ScopeRecords("Sound");
  std::vector<SoundPrint> prints;
  for (const Record& r : records) prints.emplace_back(Decode(r));
  for (std::size_t i = 0; i < records.size(); ++i)
    for (std::size_t j = i + 1; j < records.size(); ++j)
      EXPECT_GE(prints[i].DistanceTo(prints[j]), kFloor) << records[i].id << " and " << records[j].id;
}

TEST(SoundProducts, TheSoundDistanceTellsApartWhatTheEarDoes) {
  // Made here with the synthesiser: a sound lies at no distance from itself, close to itself
  // with one note more or with its chirps turned, far from another instrument or contour.
  auto make = [](std::vector<std::string> layers) {
    std::vector<float> mono;
    unsigned seed = 1;
    for (const std::string& line : layers) RenderLayer(ParseLayer(line), seed++, mono);
    Pcm pcm;
    pcm.samples = mono;
    return SoundPrint(pcm);
  };
  const SoundPrint chime = make({"tone f=1568 len=0.5 decay=0.15 harm=1:1,2.76:0.3",
                                 "tone f=2093 len=0.6 decay=0.2 harm=1:1,2.76:0.3 at=0.08"});
  const SoundPrint moreNotes = make({"tone f=1319 len=0.5 decay=0.15 harm=1:1,2.76:0.3",
                                     "tone f=1568 len=0.5 decay=0.15 harm=1:1,2.76:0.3 at=0.08",
                                     "tone f=2093 len=0.6 decay=0.2 harm=1:1,2.76:0.3 at=0.16"});
  const SoundPrint rising = make({"tone f=2900 f2=4200 len=0.07 decay=0.03", "tone f=3100 f2=4600 len=0.08 decay=0.03 at=0.1"});
  const SoundPrint falling = make({"tone f=4200 f2=2900 len=0.07 decay=0.03", "tone f=4600 f2=3100 len=0.08 decay=0.03 at=0.1"});
  const SoundPrint thud = make({"tone f=140 f2=80 len=0.2 decay=0.05", "noise lp=600 len=0.1 decay=0.03"});
  const SoundPrint swoosh = make({"noise bp=1200 f2=4000 q=1.2 len=0.3 attack=0.1 decay=0.08"});
  EXPECT_EQ(chime.DistanceTo(chime), 0.0);
  EXPECT_NEAR(chime.DistanceTo(moreNotes), moreNotes.DistanceTo(chime), 1e-9);
  EXPECT_LT(chime.DistanceTo(moreNotes), 8.0);
  EXPECT_LT(rising.DistanceTo(falling), 8.0);
  for (const SoundPrint* other : {&rising, &thud, &swoosh}) EXPECT_GT(chime.DistanceTo(*other), 12.0);
  EXPECT_GT(thud.DistanceTo(swoosh), 12.0);
}

TEST(SoundProducts, SongsLoopSeamlesslyAtMatchedLoudness) {
  std::vector<Record> records = ScopeRecords("Music");
  ASSERT_EQ(records.size(), 6u);
  std::vector<size_t> frames;
  for (const Record& r : records) {
    SCOPED_TRACE(r.id + " " + r.path);
    Pcm pcm = Decode(r);
    frames.push_back(pcm.Frames());
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_GE(Seconds(pcm), 60.0);
    EXPECT_LE(Seconds(pcm), 180.0);
    EXPECT_LT(Peak(pcm), 0.98f);
    EXPECT_NEAR(WholeLoudness(pcm), kMusicLoudness, 1.5);
    // Where the end runs into the start, the step between the samples is no bigger than
    // the steps the music takes around it.
    const size_t n = pcm.Frames(), span = 2048;
    for (int c = 0; c < pcm.channels; ++c) {
      const double seam = std::fabs(Sample(pcm, 0, c) - Sample(pcm, n - 1, c));
      const double around = std::max(StepRms(pcm, c, n - span, n), StepRms(pcm, c, 0, span));
      EXPECT_LE(seam, 4 * around + 0.002) << "channel " << c;
    }
  }
  ASSERT_EQ(frames.size(), 6u);
  // The calm and the tense song of a pair play together and cross-fade: same length.
  EXPECT_EQ(frames[1], frames[2]);
  EXPECT_EQ(frames[3], frames[4]);
  // Music sits under the effects.
  EXPECT_LE(kMusicLoudness + 2, kEffectLoudness);
}

TEST(SoundProducts, RenderingAgainGivesTheSameBytesAsTheBuild) {
  // The build's run and this one: the effects and the shortest song are enough to show
  // the whole chain is pure.
  const fs::path dir = fs::temp_directory_path() / ("vantorel_audio_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (const char* recipe : {"effects.txt", "bonus.song"}) {
    std::string command = std::string("'") + VANTOREL_AUDIO_TOOL + "' --quiet --scores '" +
                          VANTOREL_AUDIO_SCORES + "' --soundfont '" + VANTOREL_SOUNDFONT +
                          "' --out '" + dir.string() + "' --recipe " + recipe;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), dir);
    EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(fs::path(VANTOREL_GEN_DIR) / relative))
        << relative << " differs from the build's";
    ++compared;
  }
  fs::remove_all(dir);
  EXPECT_EQ(compared, 50u);  // 49 effects and the bonus song
}
