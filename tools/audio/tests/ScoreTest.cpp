// The song format: notes, chord-relative styles, ties and grooves land on the right keys
// and beats, and faults in a score are reported with their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Loudness.h"
#include "Render.h"
#include "Score.h"

namespace {

struct Note {
  double beat;
  int key;
  double length;
};

// The notes of one track, in time order, with their lengths.
std::vector<Note> NotesOf(const Song& song, const std::string& track) {
  int index = -1;
  for (size_t i = 0; i < song.tracks.size(); ++i)
    if (song.tracks[i].name == track) index = static_cast<int>(i);
  std::vector<Note> notes;
  for (size_t i = 0; i < song.events.size(); ++i) {
    const ScoreEvent& on = song.events[i];
    if (on.track != index || on.kind != ScoreEvent::kNoteOn) continue;
    for (size_t j = i + 1; j < song.events.size(); ++j) {
      const ScoreEvent& off = song.events[j];
      if (off.track == index && off.kind == ScoreEvent::kNoteOff && off.a == on.a) {
        notes.push_back({on.beat, on.a, off.beat - on.beat});
        break;
      }
    }
  }
  return notes;
}

std::string SongWith(const std::string& tracks, const std::string& section) {
  return "tempo 120\nmeter 4\noutput music/x.ogg\n" + tracks + "\nsection S\n" + section +
         "\nend\nform S\n";
}

}  // namespace

TEST(Score, NotesTakeTheirBeatsAndKeys) {
  Song song = ParseSong(SongWith("track m gate=1", "m | c4/4 d#4/8 eb4 f4/2 | g4/8. a4/16 r/4 c5/2 |"), "t");
  std::vector<Note> notes = NotesOf(song, "m");
  const std::vector<std::pair<double, int>> expected = {{0, 60}, {1, 63}, {1.5, 63}, {2, 65},
                                                        {4, 67}, {4.75, 69}, {6, 72}};
  ASSERT_EQ(notes.size(), expected.size());
  for (size_t i = 0; i < notes.size(); ++i) {
    EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].first) << i;
    EXPECT_EQ(notes[i].key, expected[i].second) << i;
  }
  EXPECT_EQ(song.bars, 2);
  EXPECT_DOUBLE_EQ(song.Seconds(), 4.0);
}

TEST(Score, ChordDegreesFollowTheChordsAroundTheCentre) {
  const std::string tracks =
      "track a center=c4 gate=1\ntrack p center=c4 near gate=1\ntrack b center=e2 gate=1\n"
      "style arp 1/4 3 5 8\nstyle low 0/1";
  Song song = ParseSong(SongWith(tracks,
                                 "chords | Am | C/E | G7 F |\n"
                                 "a *arp\np | 1+3+5/1 | 1+3+5/1 | 7/2 1/2 |\nb *low"),
                        "t");
  struct Case {
    const char* track;
    std::vector<int> keys;
  };
  const Case cases[] = {
      // Root nearest the centre, chord tones above it.
      {"a", {57, 60, 64, 69, 60, 64, 67, 72, 55, 59, 72, 77}},
      // Every tone on its own nearest the centre; the seventh of G7 is F.
      {"p", {57, 60, 64, 55, 60, 64, 65, 65}},
      // Degree 0 is the bass note, the slash note where there is one.
      {"b", {45, 40, 43}},
  };
  for (const Case& c : cases) {
    std::vector<int> keys;
    for (const Note& n : NotesOf(song, c.track)) keys.push_back(n.key);
    std::sort(keys.begin(), keys.end());
    std::vector<int> want = c.keys;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(keys, want) << c.track;
  }
}

TEST(Score, TiesHoldOneNoteAcrossBars) {
  Song song = ParseSong(SongWith("track m gate=0.5", "m | c4/2 e4/2~ | e4/1 | e4/1 |"), "t");
  std::vector<Note> notes = NotesOf(song, "m");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_DOUBLE_EQ(notes[1].beat, 2);
  EXPECT_DOUBLE_EQ(notes[1].length, 2 + 4 * 0.5);  // the gate shortens the last part only
  EXPECT_DOUBLE_EQ(notes[2].beat, 8);
}

TEST(Score, GroovesPlaceDrumsOnTheirSteps) {
  Song song = ParseSong(
      SongWith("track d drums velocity=80 humanize=0\ngroove g kick=x...X... snare=..o.",
               "d | *g | - |"),
      "t");
  std::vector<std::pair<double, int>> hits;
  for (const ScoreEvent& e : song.events)
    if (e.kind == ScoreEvent::kNoteOn) hits.push_back({e.beat, e.a * 1000 + e.b});
  const std::vector<std::pair<double, int>> expected = {{0, 36080}, {2, 36105}, {2, 38050}};
  EXPECT_EQ(hits, expected);
  EXPECT_EQ(song.tracks[0].channel, 9);
}

TEST(Score, FaultsNameTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"bar too long", SongWith("track m", "m | c4/1 d4/4 |"), ":6:"},
      {"unknown chord", SongWith("track m", "chords | Cxyz |\nm | c4/1 |"), "Cxyz"},
      {"no such style", SongWith("track m", "chords | C |\nm *nothing"), "no style nothing"},
      {"no such track", SongWith("track m", "x | c4/1 |"), "no track x"},
      {"bars disagree", SongWith("track m\ntrack n", "m | c4/1 | c4/1 |\nn | c4/1 |"), "n has 1 bars"},
      {"not a note", SongWith("track m", "m | h4/1 |"), "not a note"},
      {"odd duration", SongWith("track m", "m | c4/3 c4/3 c4/3 |"), "odd duration"},
      {"section left open", "track m\nsection S\nm | c4/1 |\n", "no end"},
  };
  for (const Case& c : cases) {
    try {
      ParseSong(c.text, "song.txt");
      ADD_FAILURE() << c.name << ": no fault reported";
    } catch (const ScoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("song.txt", 0), 0u) << c.name << ": " << e.what();
    }
  }
}

TEST(Loudness, MeasuresAFullScaleToneAsTheMetersDo) {
  // A full-scale 1 kHz sine in one channel reads -3 on loudness meters.
  Pcm pcm;
  for (int i = 0; i < 44100 * 2; ++i) pcm.samples.push_back(static_cast<float>(std::sin(2 * M_PI * 1000 * i / 44100.0)));
  EXPECT_NEAR(WholeLoudness(pcm), -3.0, 0.15);
  EXPECT_NEAR(ShortLoudness(pcm), -3.0, 0.15);
  Scale(pcm, 0.1);
  EXPECT_NEAR(WholeLoudness(pcm), -23.0, 0.15);
  // Silence around a sound does not lower what the whole measure reads.
  pcm.samples.insert(pcm.samples.end(), 44100 * 4, 0.0f);
  EXPECT_NEAR(WholeLoudness(pcm), -23.0, 0.5);
}

TEST(Loudness, LimitingLowersOnlyTheSharpPeak) {
  Pcm pcm;
  for (int i = 0; i < 44100; ++i) pcm.samples.push_back(static_cast<float>(0.3 * std::sin(2 * M_PI * 440 * i / 44100.0)));
  pcm.samples[20000] = 1.0f;
  LimitPeaks(pcm, 0.8f);
  EXPECT_LE(Peak(pcm), 0.8f);
  EXPECT_NEAR(pcm.samples[10000], 0.3 * std::sin(2 * M_PI * 440 * 10000 / 44100.0), 1e-6);
}

TEST(Render, SoundRingingPastTheEndComesBackAtTheStart) {
  // One bar; a single piano note in its last beat rings over the end of the loop.
  Song song = ParseSong("tempo 120\nmeter 4\noutput music/x.ogg\ntrack p program=0 gate=1\n"
                        "section S\np | r/2. c5/4 |\nend\nform S\n",
                        "t");
  Renderer renderer(VANTOREL_SOUNDFONT);
  Stereo loop = renderer.RenderLoop(song, "");
  ASSERT_EQ(loop.Frames(), Renderer::LoopFrames(song));
  EXPECT_EQ(loop.Frames(), 88200u);
  float start = 0;
  for (size_t i = 0; i < 2000; ++i) start = std::max(start, std::fabs(loop.samples[i]));
  EXPECT_GT(start, 0.001f) << "the note's release is missing from the start";
  // Two arrangements of one song come out frame for frame as long.
  EXPECT_EQ(renderer.RenderLoop(song, "calm").Frames(), loop.Frames());
}

TEST(Score, APedalledTrackTakesThePedalAgainEveryBar) {
  Song song = ParseSong(SongWith("track h pedal", "h | c4/1 | d4/1 |"), "t");
  std::vector<std::pair<double, int>> pedal;
  for (const ScoreEvent& e : song.events)
    if (e.kind == ScoreEvent::kControl && e.a == 64) pedal.push_back({e.beat, e.b});
  // Up as each bar starts (before its notes), down just after them, up at the end.
  const std::vector<std::pair<double, int>> expected = {{0, 0}, {0.02, 127}, {4, 0}, {4.02, 127}, {8, 0}};
  EXPECT_EQ(pedal, expected);
  // Note-offs, then the pedal, then note-ons at the same beat.
  for (size_t i = 1; i < song.events.size(); ++i) {
    if (song.events[i].beat == song.events[i - 1].beat) {
      EXPECT_LE(song.events[i - 1].kind, song.events[i].kind);
    }
  }
}
