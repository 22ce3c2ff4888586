#pragma once
// The song format: a small text score of tracks, chord-relative styles, drum grooves and
// sections, read into timed MIDI-like events. See README.md beside this file.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

struct ScoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Track {
  std::string name;
  int channel = 0;
  int program = 0;
  int bank = 0;
  int volume = 100;
  int pan = 64;
  int reverb = 40;
  int chorus = 0;
  int velocity = 90;
  int center = 60;      // chord-relative notes are placed around this key
  int transpose = 0;
  int humanize = 6;     // velocity spread, +-
  double gate = 0.92;   // how much of a note's length it holds
  bool drums = false;
  bool nearVoicing = false;  // every chord tone on its own nearest the centre
  bool pedal = false;        // sustain pedal taken again at every bar
  std::set<std::string> arrangements;  // empty: in every arrangement

  bool In(const std::string& arrangement) const {
    return arrangements.empty() || arrangements.count(arrangement) > 0;
  }
};

// One MIDI event at a time in beats; note-offs sort before note-ons of the same time.
struct ScoreEvent {
  enum Kind { kNoteOff = 0, kControl = 1, kNoteOn = 2 };
  double beat = 0;
  Kind kind = kNoteOn;
  int track = 0;  // index into Song::tracks
  int a = 0;      // key or controller
  int b = 0;      // velocity or value
};

struct SongOutput {
  std::string path;         // relative, e.g. "music/bonus.ogg"
  std::string arrangement;  // "" renders every track
};

struct Song {
  std::string title, key;
  double tempo = 120;
  double beatsPerBar = 4;
  int bars = 0;
  std::vector<SongOutput> outputs;
  std::vector<Track> tracks;
  std::vector<ScoreEvent> events;  // sorted

  double Beats() const { return bars * beatsPerBar; }
  double Seconds() const { return Beats() * 60.0 / tempo; }
};

// Reads a song; `origin` names it in error messages. Throws ScoreError.
Song ParseSong(const std::string& text, const std::string& origin);

// A short score for one effect: "tempo=N program=N [bank=N] [velocity=N] | notes | notes |"
// (bars of any length). Gives a song with one track and no outputs.
Song ParseMotif(const std::string& text, const std::string& origin);

// "c4" = 60, "a#3", "bb2"; -1 when the text is not a note name.
int NoteNumber(const std::string& name);
