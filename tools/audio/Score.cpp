/*
 * Reads the text of a song score into a Song: tracks plus note-on, note-off and controller events
 * placed on beats. Parse strips comments, passes top-level lines to SongLine and lines between
 * "section NAME" and "end" to SectionLine, then checks each section with Close. Build walks the
 * form in order, gives tracks their channels, and turns each bar's text into events through Bar,
 * Notes and Drums, with chord degrees resolved against the section's chords. Events are sorted
 * only at the end, because ties move note-offs found by index. Errors become ScoreError prefixed
 * with origin and line.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace {

// Strips spaces, tabs and carriage returns at both ends; an all-blank line gives an empty string.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Keeps empty parts: "a||b" split on '|' gives a, an empty part, then b, and an empty text gives
// one empty part. Callers that want to skip blanks do so themselves.
std::vector<std::string> Split(const std::string& s, char by) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : s) {
    if (c == by) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// Small deterministic generator for the players' little unevenness.
struct Lcg {
  std::uint32_t state;
  // Hashes the seed text byte by byte into the start state, so each seed (a track name in Build)
  // replays the same sequence on every run.
  explicit Lcg(const std::string& seed) : state(2166136261u) {
    for (unsigned char c : seed) state = (state ^ c) * 16777619u;
  }
  int Spread(int range) {  // -range..range
    // The state advances on every call, including when range is 0.
    state = state * 1664525u + 1013904223u;
    if (range <= 0) return 0;
    // Drops the low 8 bits and folds the rest into 2·range+1 values; range 3 gives -3..3.
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(2 * range + 1)) - range;
  }
};

struct Chord {
  int root = 0;   // pitch class
  int bass = 0;   // pitch class of the lowest note (slash chords)
  // Offsets are in semitones above the root. A seventh of -1 means the chord has none, and the
  // ninth is 14 except for m7b5, where it is 13.
  int third = 4, fifth = 7, seventh = -1, ninth = 14;
};

// Example: "Bb7/F" gives root 10, bass 5 from the part after '/', and the quality "7" left after
// the root's letter and accidental, so third 4, fifth 7, seventh 10. Letters are upper case A–G,
// and the quality must match a table entry exactly.
Chord ParseChord(const std::string& symbol) {
  std::string s = symbol, over;
  if (auto slash = s.find('/'); slash != std::string::npos) {
    over = s.substr(slash + 1);
    s = s.substr(0, slash);
  }
  auto pitchClass = [&symbol](const std::string& name, size_t& used) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a..g
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
      throw ScoreError("not a chord: " + symbol);
    int pc = base[name[0] - 'A'];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
      pc += name[1] == '#' ? 1 : -1;
      used = 2;
    }
    // Adding 12 keeps flats of C in range: "Cb" is -1 + 12 = 11.
    return (pc + 12) % 12;
  };
  Chord c;
  size_t used = 0;
  c.root = pitchClass(s, used);
  c.bass = c.root;
  if (!over.empty()) {
    size_t overUsed = 0;
    c.bass = pitchClass(over, overUsed);
  }
  const std::string q = s.substr(used);
  struct Quality {
    const char* name;
    int third, fifth, seventh, ninth;
  };
  static const Quality qualities[] = {
      {"", 4, 7, -1, 14},     {"m", 3, 7, -1, 14},     {"7", 4, 7, 10, 14},
      {"maj7", 4, 7, 11, 14}, {"m7", 3, 7, 10, 14},    {"dim", 3, 6, -1, 14},
      {"dim7", 3, 6, 9, 14},  {"m7b5", 3, 6, 10, 13},  {"sus4", 5, 7, -1, 14},
      {"sus2", 2, 7, -1, 14}, {"7sus4", 5, 7, 10, 14}, {"add9", 4, 7, -1, 14},
      {"madd9", 3, 7, -1, 14}, {"6", 4, 7, 9, 14},     {"m6", 3, 7, 9, 14},
      {"aug", 4, 8, -1, 14},  {"9", 4, 7, 10, 14},     {"m9", 3, 7, 10, 14},
      {"maj9", 4, 7, 11, 14},
  };
  for (const Quality& k : qualities) {
    if (q == k.name) {
      c.third = k.third;
      c.fifth = k.fifth;
      c.seventh = k.seventh;
      c.ninth = k.ninth;
      return c;
    }
  }
  throw ScoreError("unknown chord quality: " + symbol);
}

// Semitones above the chord's root for a chord-relative degree (1 root, 3 third, 5 fifth,
// 7 seventh or octave, 2/9 ninth, 4/11 fourth, 6/13 sixth; 8 and up an octave higher).
int DegreeOffset(const Chord& c, int degree) {
  if (degree == 0) return 0;  // handled by the caller: the bass note
  // Degrees above 7 wrap into the next octave. Degree 9 is step 2 one octave up, ninth - 12 + 12 =
  // 14 semitones for most chords, and 8 is the root an octave up. Degrees 4 and 6 are always 5 and
  // 9, whatever the chord.
  int octave = (degree - 1) / 7;
  int step = (degree - 1) % 7 + 1;
  int offset = 0;
  switch (step) {
    case 1: offset = 0; break;
    case 2: offset = c.ninth - 12; break;
    case 3: offset = c.third; break;
    case 4: offset = 5; break;
    case 5: offset = c.fifth; break;
    case 6: offset = 9; break;
    case 7: offset = c.seventh >= 0 ? c.seventh : 12; break;
  }
  return offset + 12 * octave;
}

// The key of pitch class pc nearest to centre (the lower one on a tie).
int Nearest(int pc, int center) {
  // Example: pc 4 near 60 gives below = 60 - 8 = 52, which is 8 away, against 4 away for 64, so
  // the result is 64. For pc 6, 54 and 66 are both 6 away and 54 wins.
  int below = center - ((center - pc) % 12 + 12) % 12;
  return center - below <= below + 12 - center ? below : below + 12;
}

double ParseDuration(const std::string& text, const std::string& token) {
  size_t i = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == 0) throw ScoreError("no duration in " + token);
  int denominator = std::stoi(text.substr(0, i));
  if (denominator <= 0 || 64 % denominator != 0) throw ScoreError("odd duration in " + token);
  double beats = 4.0 / denominator;
  for (; i < text.size(); ++i) {
    if (text[i] == '.') beats *= 1.5;
    else if (text[i] == 't') beats *= 2.0 / 3.0;
    else throw ScoreError("odd duration in " + token);
  }
  return beats;
}

struct ChordAt {
  double beat;  // from the section's start
  Chord chord;
};

struct Section {
  std::vector<ChordAt> chords;
  // Set by a chords line; when a section has none, Close takes the count from its bar lines.
  int bars = 0;
  // target -> bar contents with the line each was written on
  std::map<std::string, std::vector<std::pair<std::string, int>>> lines;
  std::map<std::string, std::pair<std::string, int>> whole;  // target -> content for every bar
};

struct Groove {
  // Each lane's steps are spread evenly over one bar, so lanes of different lengths each keep
  // their own grid.
  std::vector<std::pair<int, std::string>> lanes;  // drum key, one bar of steps
};

// Names map to General MIDI percussion keys. "n" followed by a number gives the key directly, so
// "n57" is 57.
int DrumKey(const std::string& name) {
  static const std::map<std::string, int> keys = {
      {"kick", 36},    {"kick2", 35},   {"rim", 37},     {"snare", 38},   {"clap", 39},
      {"snare2", 40},  {"tomlow", 41},  {"chh", 42},     {"tom3", 43},    {"phh", 44},
      {"tom2", 45},    {"ohh", 46},     {"tom1", 48},    {"crash", 49},   {"ride", 51},
      {"china", 52},   {"bell", 53},    {"tamb", 54},    {"splash", 55},  {"cowbell", 56},
      {"bongohi", 60}, {"bongolo", 61}, {"congamute", 62}, {"congahi", 63}, {"congalo", 64},
      {"timbhi", 65},  {"timblo", 66},  {"agogohi", 67}, {"agogolo", 68}, {"cabasa", 69},
      {"shaker", 70},  {"guiro", 73},   {"clave", 75},   {"blockhi", 76}, {"blocklo", 77},
      {"trimute", 80}, {"triangle", 81}, {"shaker2", 82}, {"chimes", 84},
  };
  auto it = keys.find(name);
  if (it != keys.end()) return it->second;
  if (name.size() > 1 && name[0] == 'n') return std::stoi(name.substr(1));
  throw ScoreError("unknown drum: " + name);
}

class Parser {
 public:
  explicit Parser(std::string origin) : origin_(std::move(origin)) {}

  Song Parse(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    Section* open = nullptr;
    std::string openName;
    for (size_t n = 0; n < lines.size(); ++n) {
      line_ = static_cast<int>(n + 1);
      std::string line = lines[n];
      if (auto hash = line.find('#'); hash != std::string::npos) {
        // '#' also sharpens notes: a comment starts only at a '#' after a blank or at the start.
        size_t at = hash;
        // In "F#4 # held", the first '#' follows 'F' and is skipped; the second follows a blank
        // and cuts the line there.
        while (at != std::string::npos && at > 0 && line[at - 1] != ' ' && line[at - 1] != '\t')
          at = line.find('#', at + 1);
        if (at != std::string::npos) line = line.substr(0, at);
      }
      line = Trim(line);
      if (line.empty()) continue;
      std::vector<std::string> words = Words(line);
      const std::string& head = words[0];
      try {
        if (open) {
          if (head == "end") {
            Close(*open, openName);
            open = nullptr;
          } else {
            SectionLine(*open, line);
          }
        } else if (head == "section") {
          if (words.size() != 2) Fail("section wants a name");
          openName = words[1];
          // A repeated section name replaces the earlier contents. The pointer into the map stays
          // valid while other sections are added.
          open = &sections_[openName];
          *open = Section{};
        } else {
          SongLine(words, line);
        }
      } catch (const ScoreError& e) {
        // Errors raised through Fail already carry origin and line, so they pass unchanged; other
        // errors get them added here.
        if (std::string(e.what()).rfind(origin_, 0) == 0) throw;
        Fail(e.what());
      } catch (const std::logic_error& e) {  // a number that does not read
        Fail(std::string("bad number: ") + e.what());
      }
    }
    // From here on, errors carry no line until Build sets one for each form entry.
    line_ = 0;
    if (open) Fail("section " + openName + " has no end");
    if (form_.empty()) Fail("no form");
    Build();
    return song_;
  }

  Song ParseMotifText(const std::string& text) {
    // A motif is one line: key=value settings up to the first '|', then notes. The bars only
    // separate and are joined into one stream.
    std::string head = text, body;
    if (auto bar = text.find('|'); bar != std::string::npos) {
      head = text.substr(0, bar);
      body = text.substr(bar);
    }
    Track t;
    t.name = "motif";
    t.humanize = 0;
    t.reverb = 30;
    for (const std::string& w : Words(head)) {
      auto eq = w.find('=');
      if (eq == std::string::npos) Fail("motif setting without '=': " + w);
      std::string key = w.substr(0, eq), value = w.substr(eq + 1);
      if (key == "tempo") song_.tempo = std::stod(value);
      else TrackSetting(t, key, value);
    }
    song_.tracks.push_back(t);
    std::string joined;
    for (const std::string& part : Split(body, '|')) joined += " " + part;
    Chord none;
    // A default Chord (C major) stands for the whole motif, so degrees read as steps of C.
    std::vector<ChordAt> chords = {{0, none}};
    State state;
    // Track 0 is the motif's own track. Notes get no bar-position accent and no humanising, and
    // the single bar is as long as the notes add up to.
    double end = Notes(0, joined, 0, 0, chords, state, false);
    song_.beatsPerBar = end;
    song_.bars = 1;
    Sort();
    return song_;
  }

 private:
  struct State {
    // Durations are sticky: a token without "/dur" takes the last one given, starting at one beat.
    double duration = 1.0;
    std::map<int, size_t> tied;  // key -> index of the note-off to extend
  };

  [[noreturn]] void Fail(const std::string& what) const {
    // Gives "origin:line: what", or "origin: what" while line_ is 0.
    throw ScoreError(origin_ + (line_ ? ":" + std::to_string(line_) : "") + ": " + what);
  }

  void TrackSetting(Track& t, const std::string& key, const std::string& value) {
    if (key == "program") t.program = std::stoi(value);
    else if (key == "bank") t.bank = std::stoi(value);
    else if (key == "volume") t.volume = std::stoi(value);
    else if (key == "pan") t.pan = std::stoi(value);
    else if (key == "reverb") t.reverb = std::stoi(value);
    else if (key == "chorus") t.chorus = std::stoi(value);
    else if (key == "velocity") t.velocity = std::stoi(value);
    else if (key == "humanize") t.humanize = std::stoi(value);
    else if (key == "transpose") t.transpose = std::stoi(value);
    else if (key == "gate") t.gate = std::stod(value);
    else if (key == "center") {
      t.center = NoteNumber(value);
      if (t.center < 0) throw ScoreError("centre is not a note: " + value);
    } else if (key == "arr") {
      for (const std::string& a : Split(value, ',')) t.arrangements.insert(a);
    } else {
      throw ScoreError("unknown track setting: " + key);
    }
  }

  void SongLine(const std::vector<std::string>& words, const std::string& line) {
    const std::string& head = words[0];
    // Takes everything after the first word, so a title or key may contain blanks.
    auto rest = [&line, &head] { return Trim(line.substr(head.size())); };
    if (head == "title") song_.title = rest();
    else if (head == "key") song_.key = rest();
    else if (head == "tempo" && words.size() == 2) song_.tempo = std::stod(words[1]);
    else if (head == "meter" && words.size() == 2) song_.beatsPerBar = std::stod(words[1]);
    else if (head == "output" && (words.size() == 2 || words.size() == 3)) {
      SongOutput out{words[1], ""};
      if (words.size() == 3) {
        if (words[2].rfind("arr=", 0) != 0) Fail("output takes arr=NAME");
        out.arrangement = words[2].substr(4);
      }
      song_.outputs.push_back(out);
    } else if (head == "track" && words.size() >= 2) {
      Track t;
      t.name = words[1];
      for (size_t i = 2; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "drums") t.drums = true;
        else if (w == "near") t.nearVoicing = true;
        else if (w == "pedal") t.pedal = true;
        else if (auto eq = w.find('='); eq != std::string::npos)
          TrackSetting(t, w.substr(0, eq), w.substr(eq + 1));
        else Fail("unknown track flag: " + w);
      }
      for (const Track& other : song_.tracks)
        if (other.name == t.name) Fail("track " + t.name + " twice");
      song_.tracks.push_back(t);
    } else if (head == "style" && words.size() >= 3) {
      // The style body stays text; Bar plays it through Notes each time a bar says *NAME.
      styles_[words[1]] = Trim(line.substr(line.find(words[1]) + words[1].size()));
    } else if (head == "groove" && words.size() >= 3) {
      Groove g;
      for (size_t i = 2; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq == std::string::npos) Fail("groove lanes are drum=steps");
        g.lanes.push_back({DrumKey(words[i].substr(0, eq)), words[i].substr(eq + 1)});
      }
      grooves_[words[1]] = g;
    } else if (head == "form") {
      // Each entry keeps its line so Build can report a missing section where the form names it.
      // Several form lines append to one form.
      for (size_t i = 1; i < words.size(); ++i) form_.push_back({words[i], line_});
    } else {
      // Known heads with the wrong word count also end up here.
      Fail("cannot read: " + line);
    }
  }

  void SectionLine(Section& s, const std::string& line) {
    auto bar = line.find('|');
    // The target ends at the first '|' or blank, so "bass | 1/4 5 | 3/2 |" has target "bass". A
    // comma list such as "piano,organ" writes the same bars for each name.
    std::string target = Trim(line.substr(0, std::min(bar, line.find(' '))));
    std::string body = Trim(line.substr(target.size()));
    if (bar == std::string::npos) {
      // Without '|', the rest of the line holds for every bar of the section, as in "drums *rock".
      if (target == "chords" || body.empty()) Fail("a line of bars wants '|'");
      for (const std::string& t : Split(target, ',')) s.whole[t] = {body, line_};
      return;
    }
    std::vector<std::string> bars;
    for (const std::string& part : Split(body, '|'))
      if (!Trim(part).empty()) bars.push_back(Trim(part));
    if (target == "chords") {
      for (const std::string& b : bars) {
        std::vector<std::string> symbols = Words(b);
        // Symbols share the bar evenly, and '.' leaves the previous chord sounding. With meter 4,
        // "C . G7 ." puts C at beat 0 and G7 at beat 2 of the bar.
        double share = song_.beatsPerBar / static_cast<double>(symbols.size());
        for (size_t i = 0; i < symbols.size(); ++i) {
          if (symbols[i] == ".") continue;
          s.chords.push_back({s.bars * song_.beatsPerBar + static_cast<double>(i) * share,
                              ParseChord(symbols[i])});
        }
        ++s.bars;
      }
      return;
    }
    for (const std::string& t : Split(target, ','))
      for (const std::string& b : bars) s.lines[t].push_back({b, line_});
  }

  void Close(Section& s, const std::string& name) {
    // Without a chords line, the bar count comes from the target first in name order, and every
    // other target must match it.
    if (s.bars == 0 && !s.lines.empty()) s.bars = static_cast<int>(s.lines.begin()->second.size());
    if (s.bars == 0) Fail("section " + name + " has no bars");
    for (const auto& [target, bars] : s.lines)
      if (static_cast<int>(bars.size()) != s.bars)
        Fail("section " + name + ": " + target + " has " + std::to_string(bars.size()) +
             " bars, the section " + std::to_string(s.bars));
    // A target may be given either as whole-section content or as bars, not both.
    for (const auto& [target, body] : s.whole)
      if (s.lines.count(target)) Fail("section " + name + ": " + target + " is given twice");
  }

  int TrackIndex(const std::string& name) {
    for (size_t i = 0; i < song_.tracks.size(); ++i)
      if (song_.tracks[i].name == name) return static_cast<int>(i);
    Fail("no track " + name);
  }

  void Build() {
    // Channels in track order, the drum channel kept for drum tracks.
    int next = 0;
    // Melodic tracks take channels 0, 1, 2… in order, skipping 9, and all drum tracks share 9.
    // Tracks piano, drums, bass get 0, 9, 1, and a sixteenth melodic track fails.
    for (Track& t : song_.tracks) {
      if (t.drums) {
        t.channel = 9;
        continue;
      }
      if (next == 9) ++next;
      if (next > 15) Fail("too many tracks");
      t.channel = next++;
    }
    // Both are kept per target across the whole form. Sticky durations and ties run on from one
    // section into the next, and each target's humanising draws from its own sequence.
    std::map<std::string, State> states;
    std::map<std::string, Lcg> humans;
    double start = 0;
    for (const auto& [name, line] : form_) {
      line_ = line;
      auto it = sections_.find(name);
      if (it == sections_.end()) Fail("no section " + name);
      const Section& s = it->second;
      auto bars = s.lines;
      // Whole-section content becomes one copy per bar and then goes through the same path as
      // written bars.
      for (const auto& [target, body] : s.whole) bars[target].assign(s.bars, body);
      for (const auto& [target, list] : bars) {
        line_ = list[0].second;
        int track = TrackIndex(target);
        State& state = states[target];
        std::string previous = "-";
        for (int b = 0; b < s.bars; ++b) {
          line_ = list[b].second;
          // "%" repeats the previous bar's content; in a section's first bar it means the rest
          // "-".
          std::string content = list[b].first == "%" ? previous : list[b].first;
          previous = content;
          double barStart = start + b * song_.beatsPerBar;
          double sectionBeat = b * song_.beatsPerBar;
          try {
            Bar(track, content, barStart, sectionBeat, s.chords, state,
                humans.try_emplace(target, target).first->second);
          } catch (const ScoreError& e) {
            // e.what() here is the bare message from Bar and the helpers it calls, which throw
            // ScoreError without a place.
            Fail("section " + name + ", bar " + std::to_string(b + 1) + " of " + target + ": " +
                 e.what());
          }
        }
      }
      start += s.bars * song_.beatsPerBar;
      song_.bars += s.bars;
    }
    for (size_t i = 0; i < song_.tracks.size(); ++i) {
      if (!song_.tracks[i].pedal) continue;
      // Sustain (controller 64) is lifted at each bar line and pressed again 0.02 beats later, so
      // one bar's notes do not hold into the next. The last lift is at the song's end.
      for (int b = 0; b < song_.bars; ++b) {
        double at = b * song_.beatsPerBar;
        Add({at, ScoreEvent::kControl, static_cast<int>(i), 64, 0});
        Add({at + 0.02, ScoreEvent::kControl, static_cast<int>(i), 64, 127});
      }
      Add({song_.Beats(), ScoreEvent::kControl, static_cast<int>(i), 64, 0});
    }
    Sort();
  }

  void Sort() {
    // The sort is stable: at the same beat, events go by their kind's value and otherwise keep the
    // order they were added in. It is called only once the events are final, because State::tied
    // holds indices into this vector.
    std::stable_sort(song_.events.begin(), song_.events.end(),
                     [](const ScoreEvent& x, const ScoreEvent& y) {
                       if (x.beat != y.beat) return x.beat < y.beat;
                       return x.kind < y.kind;
                     });
  }

  void Add(const ScoreEvent& e) { song_.events.push_back(e); }

  void Bar(int track, const std::string& content, double barStart, double sectionBeat,
           const std::vector<ChordAt>& chords, State& state, Lcg& human) {
    // "-" is a silent bar; the track's state, ties included, is left as it was.
    if (content == "-") return;
    const Track& t = song_.tracks[track];
    if (content[0] == '*') {
      const std::string name = content.substr(1);
      if (t.drums) {
        auto g = grooves_.find(name);
        if (g == grooves_.end()) throw ScoreError("no groove " + name);
        Drums(track, g->second, barStart, human);
        return;
      }
      auto st = styles_.find(name);
      if (st == styles_.end()) throw ScoreError("no style " + name);
      // A style starts with its own state, so its durations and ties do not leak into written
      // bars. It follows the chords at this bar's place in the section.
      State fresh;
      double end = Notes(track, st->second, barStart, sectionBeat, chords, fresh, true, &human);
      // Floating sums such as three triplets may miss the bar length by a rounding error, hence
      // the tolerance.
      if (std::fabs(end - song_.beatsPerBar) > 1e-6)
        throw ScoreError("style " + name + " lasts " + std::to_string(end) + " beats");
      return;
    }
    if (t.drums) throw ScoreError("a drum track plays grooves (*name) only");
    double end = Notes(track, content, barStart, sectionBeat, chords, state, true, &human);
    if (std::fabs(end - song_.beatsPerBar) > 1e-6)
      throw ScoreError("the bar lasts " + std::to_string(end) + " beats, not " +
                       std::to_string(song_.beatsPerBar));
  }

  void Drums(int track, const Groove& g, double barStart, Lcg& human) {
    const Track& t = song_.tracks[track];
    for (const auto& [key, steps] : g.lanes) {
      // Meter 4 with 16 steps gives a step of 0.25 beats. Each hit ends one step later, at most a
      // quarter beat.
      double step = song_.beatsPerBar / static_cast<double>(steps.size());
      for (size_t i = 0; i < steps.size(); ++i) {
        int v = 0;
        switch (steps[i]) {
          // Step letters set loudness around the track's velocity: X +25, x unchanged, o -30, g
          // -50; '.' and '-' are silent.
          case 'X': v = t.velocity + 25; break;
          case 'x': v = t.velocity; break;
          case 'o': v = t.velocity - 30; break;
          case 'g': v = t.velocity - 50; break;
          case '.': case '-': continue;
          default: throw ScoreError(std::string("unknown drum step '") + steps[i] + "'");
        }
        v = std::clamp(v + human.Spread(t.humanize), 1, 127);
        double at = barStart + static_cast<double>(i) * step;
        Add({at, ScoreEvent::kNoteOn, track, key, v});
        Add({at + std::min(step, 0.25), ScoreEvent::kNoteOff, track, key, 0});
      }
    }
  }

  // Plays the note tokens of `text` from `at`; returns the beats they take.
  double Notes(int track, const std::string& text, double at, double sectionBeat,
               const std::vector<ChordAt>& chords, State& state, bool metric,
               Lcg* human = nullptr) {
    const Track& t = song_.tracks[track];
    double pos = 0;
    for (const std::string& token : Words(text)) {
      // A token is members joined by '+', an optional "/dur", then marks: '~' ties, '^' is 18
      // louder, '_' is 25 softer, '!' sets the gate to 0.45. "1+3+5/8^" is an accented eighth-note
      // triad.
      std::string members = token, tail;
      if (auto slash = token.find('/'); slash != std::string::npos) {
        members = token.substr(0, slash);
        tail = token.substr(slash + 1);
        size_t mods = tail.find_first_of("~^_!");
        std::string dur = tail.substr(0, mods);
        tail = mods == std::string::npos ? "" : tail.substr(mods);
        state.duration = ParseDuration(dur, token);
      } else {
        size_t mods = members.find_first_of("~^_!");
        if (mods != std::string::npos) {
          tail = members.substr(mods);
          members = members.substr(0, mods);
        }
      }
      if (tail.find_first_not_of("~^_!") != std::string::npos)
        throw ScoreError("cannot read " + token);
      const double length = state.duration;
      if (members == "r") {
        pos += length;
        continue;
      }
      const bool tie = tail.find('~') != std::string::npos;
      double gate = tail.find('!') != std::string::npos ? 0.45 : t.gate;
      int velocity = t.velocity;
      if (tail.find('^') != std::string::npos) velocity += 18;
      if (tail.find('_') != std::string::npos) velocity -= 25;
      if (metric) {
        // pos counts from the start of the text, which Bar places at a bar start. A note on the
        // bar's first beat gains 6, and one off the beat loses 3.
        double inBar = std::fmod(pos, song_.beatsPerBar);
        if (std::fabs(inBar) < 1e-6) velocity += 6;
        else if (std::fabs(inBar - std::round(inBar)) > 1e-6) velocity -= 3;
      }
      if (human) velocity += human->Spread(t.humanize);
      velocity = std::clamp(velocity, 1, 127);
      const Chord chord = ChordAtBeat(chords, sectionBeat + pos);
      std::map<int, size_t> stillTied;
      for (const std::string& m : Split(members, '+')) {
        int key = Key(m, chord, t, token);
        double on = at + pos, off = at + pos + length * gate;
        // A key still tied from the last token moves its earlier note-off to this note's end
        // instead of striking again, and stays tied only if this token also carries '~'. Tied keys
        // not played here keep their note-off and are dropped.
        auto held = state.tied.find(key);
        if (held != state.tied.end()) {
          song_.events[held->second].beat = off;  // continue the tied note
          if (tie) stillTied[key] = held->second;
          continue;
        }
        Add({on, ScoreEvent::kNoteOn, track, key, velocity});
        Add({off, ScoreEvent::kNoteOff, track, key, 0});
        // The note-off just added is the last event, and its index is what a later tie moves.
        if (tie) stillTied[key] = song_.events.size() - 1;
      }
      state.tied = stillTied;
      pos += length;
    }
    return pos;
  }

  static Chord ChordAtBeat(const std::vector<ChordAt>& chords, double beat) {
    Chord c;
    for (const ChordAt& k : chords) {
      // Picks the last chord at or before beat, with a small slack for rounding; before the first
      // chord, the result is a default C major.
      if (k.beat > beat + 1e-9) break;
      c = k.chord;
    }
    return c;
  }

  int Key(const std::string& member, const Chord& chord, const Track& t,
          const std::string& token) {
    if (member.empty()) throw ScoreError("empty note in " + token);
    int key = -1;
    // Leading digits are a chord degree, followed by ' (octave up) or , (octave down) marks;
    // otherwise the member is a note name such as c4.
    if (std::isdigit(static_cast<unsigned char>(member[0]))) {
      size_t i = 0;
      while (i < member.size() && std::isdigit(static_cast<unsigned char>(member[i]))) ++i;
      int degree = std::stoi(member.substr(0, i));
      int shift = 0;
      for (; i < member.size(); ++i) {
        if (member[i] == '\'') shift += 12;
        else if (member[i] == ',') shift -= 12;
        else throw ScoreError("cannot read " + token);
      }
      if (degree == 0) {
        // Degree 0 is the chord's bass, a slash chord's lower note included, placed nearest the
        // track's centre.
        key = Nearest(chord.bass, t.center);
      } else if (t.nearVoicing) {
        // Near voicing places each degree's pitch class nearest the centre on its own, so chord
        // tones cluster there. Otherwise the root is placed nearest and the degrees stack above
        // it. On C with centre 60, degree 5 gives 55 near and 67 stacked.
        int offset = DegreeOffset(chord, degree);
        key = Nearest((chord.root + offset) % 12, t.center) + 12 * ((degree - 1) / 7);
      } else {
        key = Nearest(chord.root, t.center) + DegreeOffset(chord, degree);
      }
      key += shift;
    } else {
      key = NoteNumber(member);
      if (key < 0) throw ScoreError("not a note: " + member + " in " + token);
    }
    key += t.transpose;
    // Transpose is applied after the degree or name, and the final key must still fit MIDI's
    // 0..127.
    if (key < 0 || key > 127) throw ScoreError("note out of range in " + token);
    return key;
  }

  std::string origin_;
  int line_ = 0;
  Song song_;
  std::map<std::string, Section> sections_;
  std::map<std::string, std::string> styles_;
  std::map<std::string, Groove> grooves_;
  std::vector<std::pair<std::string, int>> form_;
};

}  // namespace

// A name is a lower-case letter, an optional '#' or 'b', then the octave, with c4 = 60 and a4 =
// 69. A 'b' counts as a flat only when something follows it, so "bb3" is 58 and "b3" is 59.
// Returns -1 when the name does not read.
int NoteNumber(const std::string& name) {
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a..g
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return -1;
  int key = base[name[0] - 'a'];
  size_t i = 1;
  if (name[i] == '#' || (name[i] == 'b' && i + 1 < name.size())) {
    key += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size()) return -1;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  return key + 12 * (octave + 1);
}

Song ParseSong(const std::string& text, const std::string& origin) {
  // Each call uses a fresh Parser, so nothing carries over between songs.
  return Parser(origin).Parse(text);
}

Song ParseMotif(const std::string& text, const std::string& origin) {
  return Parser(origin).ParseMotifText(text);
}
