/*
 * Turns a parsed Song into float stereo samples with FluidSynth. The constructor loads the sound
 * font once into a long-lived synthesiser kept in Holder. Each call to Render builds a fresh
 * synthesiser, sets up every track of the chosen arrangement, and walks the song's events in
 * order, rendering up to each event's frame before applying it. RenderLoop and RenderOnce both go
 * through Render and then shape its end: the loop folds its ring-out back onto its start, while
 * the one-shot trims trailing silence.
 */
#include "Render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kTailSeconds = 6.0;  // reverb and releases ring on this long at most

struct SynthDeleter {
  void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct SettingsDeleter {
  void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};

void NoLog(int, const char*, void*) {}

// Converts beats to frames at the song's tempo, rounded once. At tempo 120, beat 4 is 4 × 0.5 s ×
// 44100 = 88200 frames.
size_t FrameOf(const Song& song, double beat) {
  return static_cast<size_t>(std::llround(beat * 60.0 / song.tempo * kSampleRate));
}

}  // namespace

struct Renderer::Holder {
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings{new_fluid_settings()};
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth;
};

Renderer::Renderer(std::string soundFont) : soundFont_(std::move(soundFont)), holder_(new Holder) {
  // FluidSynth warns about sound-font details on stderr; the build log stays quiet.
  fluid_set_log_function(FLUID_WARN, NoLog, nullptr);
  fluid_set_log_function(FLUID_INFO, NoLog, nullptr);
  fluid_set_log_function(FLUID_DBG, NoLog, nullptr);
  holder_->synth.reset(new_fluid_synth(holder_->settings.get()));
  if (!holder_->synth || fluid_synth_sfload(holder_->synth.get(), soundFont_.c_str(), 0) == FLUID_FAILED)
    throw std::runtime_error("cannot load the sound font " + soundFont_);
}

Renderer::~Renderer() = default;

size_t Renderer::LoopFrames(const Song& song) { return FrameOf(song, song.Beats()); }

Stereo Renderer::Render(const Song& song, const std::string& arrangement, size_t frames) {
  // Each render gets its own synthesiser, so no voice, controller or reverb state carries over
  // from an earlier song. A single core keeps the output the same on every run.
  std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
  fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
  fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
  fluid_settings_setint(settings.get(), "synth.polyphony", 256);
  fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
  fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
  fluid_settings_setnum(settings.get(), "synth.gain", 0.4);
  fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
  fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.35);
  fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
  fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.7);
  std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
  if (!synth) throw std::runtime_error("FluidSynth does not start");
  if (fluid_synth_sfload(synth.get(), soundFont_.c_str(), 1) == FLUID_FAILED)
    throw std::runtime_error("cannot load the sound font " + soundFont_);

  for (const Track& t : song.tracks) {
    if (!t.In(arrangement)) continue;
    // Bank 128 selects the sound font's percussion kits; other tracks use their own bank.
    if (t.drums) {
      fluid_synth_bank_select(synth.get(), t.channel, 128);
      fluid_synth_program_change(synth.get(), t.channel, t.program);
    } else {
      fluid_synth_bank_select(synth.get(), t.channel, static_cast<unsigned>(t.bank));
      fluid_synth_program_change(synth.get(), t.channel, t.program);
    }
    // These are standard MIDI controllers (7 volume, 10 pan, 91 reverb send, 93 chorus send), set
    // before any note plays.
    fluid_synth_cc(synth.get(), t.channel, 7, t.volume);
    fluid_synth_cc(synth.get(), t.channel, 10, t.pan);
    fluid_synth_cc(synth.get(), t.channel, 91, t.reverb);
    fluid_synth_cc(synth.get(), t.channel, 93, t.chorus);
  }

  Stereo out;
  out.samples.assign(frames * 2, 0.0f);
  size_t done = 0;
  // Renders from the last rendered frame up to frame, never past frames, in blocks of at most 4096
  // frames with left and right interleaved. done only moves forward, so events must come sorted by
  // beat.
  auto renderTo = [&](size_t frame) {
    frame = std::min(frame, frames);
    while (done < frame) {
      int n = static_cast<int>(std::min<size_t>(frame - done, 4096));
      float* at = out.samples.data() + done * 2;
      fluid_synth_write_float(synth.get(), n, at, 0, 2, at, 1, 2);
      done += static_cast<size_t>(n);
    }
  };
  for (const ScoreEvent& e : song.events) {
    const Track& t = song.tracks[static_cast<size_t>(e.track)];
    if (!t.In(arrangement)) continue;
    // An event whose frame lies past frames is still applied but adds no samples.
    renderTo(FrameOf(song, e.beat));
    switch (e.kind) {
      case ScoreEvent::kNoteOn: fluid_synth_noteon(synth.get(), t.channel, e.a, e.b); break;
      case ScoreEvent::kNoteOff: fluid_synth_noteoff(synth.get(), t.channel, e.a); break;
      case ScoreEvent::kControl: fluid_synth_cc(synth.get(), t.channel, e.a, e.b); break;
    }
  }
  renderTo(frames);
  return out;
}

Stereo Renderer::RenderLoop(const Song& song, const std::string& arrangement) {
  const size_t loop = LoopFrames(song);
  const size_t tail = static_cast<size_t>(kTailSeconds * kSampleRate);
  Stereo full = Render(song, arrangement, loop + tail);
  // Overlap-add: the tail rendered after the loop's end is added onto its first frames, so the
  // last bar's ring-out sounds under the first bar. A loop shorter than the tail takes only its
  // own length of the tail.
  for (size_t i = 0; i < tail * 2 && i < loop * 2; ++i) full.samples[i] += full.samples[loop * 2 + i];
  full.samples.resize(loop * 2);
  return full;
}

Stereo Renderer::RenderOnce(const Song& song) {
  double lastBeat = 0;
  for (const ScoreEvent& e : song.events) lastBeat = std::max(lastBeat, e.beat);
  const size_t frames = FrameOf(song, lastBeat) + static_cast<size_t>(kTailSeconds * kSampleRate);
  Stereo s = Render(song, "", frames);
  // Cut where the sound has fallen 60 dB below its peak, with a short fade.
  float peak = 0;
  for (float v : s.samples) peak = std::max(peak, std::fabs(v));
  // 0.001 of the peak is 60 dB down. A silent render has peak and floor 0, and no sample lies
  // below 0, so nothing is cut.
  const float floor = peak * 0.001f;
  size_t end = s.Frames();
  while (end > 0 && std::fabs(s.samples[end * 2 - 1]) < floor && std::fabs(s.samples[end * 2 - 2]) < floor)
    --end;
  // kSampleRate / 50 is 882 frames (20 ms), or fewer when fewer frames remain. The gain falls
  // linearly from 1 to 1/fade at the last kept frame.
  const size_t fade = std::min<size_t>(end, kSampleRate / 50);
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(fade - i) / static_cast<float>(fade);
    s.samples[(end - fade + i) * 2] *= g;
    s.samples[(end - fade + i) * 2 + 1] *= g;
  }
  s.samples.resize(end * 2);
  return s;
}
