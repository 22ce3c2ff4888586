#include "framework/platform/AudioMixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "framework/platform/Stream.h"
#include "framework/platform/System.h"

namespace {

constexpr int kOutChannels = 2;
constexpr int kFrameBytes = kOutChannels * static_cast<int>(sizeof(float));
constexpr int kScratchFrames = 1024;

// vorbisfile reads through the stream layer, so embedded files need no copy.
size_t StreamRead(void* buffer, size_t size, size_t count, void* source) {
  if (size == 0) return 0;
  return static_cast<TStream*>(source)->Read(buffer, size * count) / size;
}

int StreamSeek(void* source, ogg_int64_t offset, int whence) {
  auto* stream = static_cast<TStream*>(source);
  std::int64_t base = 0;
  if (whence == SEEK_CUR) base = stream->Pos();
  else if (whence == SEEK_END) base = stream->Size();
  else if (whence != SEEK_SET) return -1;
  return stream->Seek(base + offset) ? 0 : -1;
}

long StreamTell(void* source) { return static_cast<long>(static_cast<TStream*>(source)->Pos()); }

const ov_callbacks kStreamCallbacks = {StreamRead, StreamSeek, nullptr, StreamTell};

// One Ogg Vorbis decoder over a stream, giving stereo float frames at the mixer's rate.
class Decoder {
 public:
  Decoder() = default;
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  ~Decoder() {
    if (convert_) SDL_FreeAudioStream(convert_);
    if (open_) ov_clear(&file_);
  }

  // Reads the headers. False when the stream is not a usable Ogg Vorbis file.
  bool Open(TStreamPtr stream, int rate) {
    stream_ = std::move(stream);
    if (ov_open_callbacks(stream_.get(), &file_, nullptr, 0, kStreamCallbacks) != 0) return false;
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info || info->channels < 1 || info->rate < 1) return false;
    channels_ = info->channels;
    sourceRate_ = static_cast<int>(info->rate);
    convert_ = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels_), sourceRate_,
                                  AUDIO_F32SYS, kOutChannels, rate);
    return convert_ != nullptr;
  }

  int SourceRate() const { return sourceRate_; }
  // Length in source frames; negative when unknown.
  std::int64_t SourceFrames() { return ov_pcm_total(&file_, -1); }

  // Up to `frames` stereo frames into `out`; fewer only at the end of the sound. A looping
  // sound rewinds at its end (the resampler runs on across the seam).
  int Read(float* out, int frames, bool loop) {
    const int wanted = frames * kFrameBytes;
    while (!flushed_ && SDL_AudioStreamAvailable(convert_) < wanted) {
      float** pcm = nullptr;
      int link = 0;
      long count = ov_read_float(&file_, &pcm, 1024, &link);
      if (count == OV_HOLE) continue;  // damaged page: vorbisfile resynchronises
      if (count > 0) {
        const vorbis_info* info = ov_info(&file_, link);
        if (info && info->channels == channels_ && info->rate == sourceRate_) {
          Put(pcm, static_cast<int>(count));
          continue;
        }
        // a chained part in another layout ends the sound
      }
      if (loop && producedSinceRewind_ && ov_pcm_seek(&file_, 0) == 0) {
        producedSinceRewind_ = false;
        continue;
      }
      SDL_AudioStreamFlush(convert_);
      flushed_ = true;
    }
    int got = SDL_AudioStreamGet(convert_, out, wanted);
    return got > 0 ? got / kFrameBytes : 0;
  }

 private:
  void Put(float** pcm, int count) {
    interleaved_.resize(static_cast<size_t>(count) * channels_);
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < channels_; ++c) interleaved_[static_cast<size_t>(i) * channels_ + c] = pcm[c][i];
    SDL_AudioStreamPut(convert_, interleaved_.data(),
                       static_cast<int>(interleaved_.size() * sizeof(float)));
    producedSinceRewind_ = true;
  }

  TStreamPtr stream_;
  OggVorbis_File file_{};
  bool open_ = false;
  SDL_AudioStream* convert_ = nullptr;
  int channels_ = 0;
  int sourceRate_ = 0;
  bool flushed_ = false;
  bool producedSinceRewind_ = false;
  std::vector<float> interleaved_;
};

class MixerSound : public TSound {
 public:
  bool streamed = false;
  std::string path;           // a streamed sound opens its file again for every channel
  std::vector<float> frames;  // a whole sound: stereo frames at the mixer's rate
};

}  // namespace

struct AudioMixer::Channel {
  std::shared_ptr<MixerSound> sound;
  std::unique_ptr<Decoder> decoder;  // streamed sounds only
  std::size_t position = 0;          // next frame of a whole sound
  float volume = 1.0f;               // what the game set
  float gain = 1.0f;                 // what plays now, on its way to `volume`
  float step = 0.0f;                 // gain change a frame while ramping
  int rampLeft = 0;
  float copyShare = 1.0f;            // below 1 for a copy started in phase with others
  bool paused = true;
  bool held = false;                 // resumed while starts are held
  bool started = false;              // has sounded
  long played = 0;                   // frames sounded
  bool finished = false;

  bool Sounding() const { return !paused && !held && !finished; }

  void SetVolume(float v) {
    volume = v;
    if (!started) {
      gain = v;
      rampLeft = 0;
      return;
    }
    step = (volume - gain) / kRampFrames;
    rampLeft = kRampFrames;
  }

  void Start() {
    started = true;
    if (!sound->loop) return;
    gain = 0.0f;
    SetVolume(volume);
  }

  // Up to `count` frames; fewer only when the sound has ended.
  int Pull(float* out, int count) {
    if (decoder) return decoder->Read(out, count, sound->loop);
    const std::size_t total = sound->frames.size() / kOutChannels;
    int produced = 0;
    while (produced < count) {
      if (position >= total) {
        if (!sound->loop || total == 0) break;
        position = 0;
      }
      std::size_t n = std::min<std::size_t>(count - produced, total - position);
      std::copy_n(sound->frames.data() + position * kOutChannels, n * kOutChannels,
                  out + static_cast<std::size_t>(produced) * kOutChannels);
      position += n;
      produced += static_cast<int>(n);
    }
    return produced;
  }
};

// A peak limiter with a short look-ahead: each frame's gain is the mean, over the look-ahead,
// of the least gain any frame within reach needs, so the gain bends down smoothly before a
// peak and the peak itself stays under the ceiling; it then recovers slowly.
class AudioMixer::Limiter {
 public:
  explicit Limiter(int rate)
      : recovery_(1.0 / (kRecoverySeconds * rate)),
        delayed_(static_cast<std::size_t>(kSpan) * kOutChannels, 0.0f),
        need_(kSpan, 1.0),
        least_(kSpan, 1.0),
        sum_(kSpan) {}

  // Limits `frames` stereo frames in place (they come out kLimiterLookahead frames late).
  void Run(float* samples, int frames) {
    for (int i = 0; i < frames; ++i) {
      float* frame = samples + static_cast<std::size_t>(i) * kOutChannels;
      const double peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
      need_[at_] = peak > kCeiling ? kCeiling / peak : 1.0;
      sum_ -= least_[at_];
      least_[at_] = *std::min_element(need_.begin(), need_.end());
      sum_ += least_[at_];
      gain_ = std::min(sum_ / kSpan, gain_ + recovery_);
      // The oldest frame leaves, the new one takes its place.
      float* old = delayed_.data() + static_cast<std::size_t>(at_ + 1 == kSpan ? 0 : at_ + 1) * kOutChannels;
      float* slot = delayed_.data() + static_cast<std::size_t>(at_) * kOutChannels;
      const float left = old[0], right = old[1];
      slot[0] = frame[0];
      slot[1] = frame[1];
      frame[0] = static_cast<float>(left * gain_);
      frame[1] = static_cast<float>(right * gain_);
      at_ = at_ + 1 == kSpan ? 0 : at_ + 1;
    }
  }

 private:
  static constexpr int kSpan = kLimiterLookahead + 1;
  static constexpr double kRecoverySeconds = 0.08;  // from no gain back to full

  double recovery_;
  std::vector<float> delayed_;  // the last kSpan frames in, a ring
  std::vector<double> need_;    // the gain each of them needs
  std::vector<double> least_;   // the least need within reach, for each
  double sum_;                  // of least_
  double gain_ = 1.0;
  int at_ = 0;
};

AudioMixer::AudioMixer(int rate, double decodeWholeSeconds)
    : rate_(rate), decodeWholeSeconds_(decodeWholeSeconds),
      scratch_(static_cast<std::size_t>(kScratchFrames) * kOutChannels),
      limiter_(std::make_unique<Limiter>(rate)) {}

AudioMixer::~AudioMixer() { CloseDevice(); }

std::unique_ptr<AudioMixer> AudioMixer::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    DebugLog(std::string("No audio: ") + SDL_GetError());
    return nullptr;
  }
  auto mixer = std::make_unique<AudioMixer>();
  SDL_AudioSpec want{};
  want.freq = mixer->rate_;
  want.format = AUDIO_F32SYS;
  want.channels = kOutChannels;
  want.samples = 1024;
  want.callback = DeviceCallback;
  want.userdata = mixer.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device really takes.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    DebugLog(std::string("No audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mixer->device_ = device;
  SDL_PauseAudioDevice(device, 0);
  return mixer;
}

void AudioMixer::CloseDevice() {
  if (device_ == 0) return;
  // Everything ramps down before the device goes, so the output ends in silence, not
  // mid-waveform. The wait is bounded: a device that stopped taking frames is closed anyway.
  long heard = 0;
  {
    std::vector<std::unique_ptr<Channel>> dead;
    std::lock_guard<std::mutex> lock(mutex_);
    while (!channels_.empty()) {
      Retire(std::move(channels_.begin()->second), dead);
      channels_.erase(channels_.begin());
    }
    heard = mixes_;
  }
  for (int i = 0; i < 100; ++i) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Two steps past the last fade: the limiter's look-ahead holds its end back.
      if (fading_.empty() && mixes_ >= heard + 2) break;
      if (!fading_.empty()) heard = mixes_;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  SDL_CloseAudioDevice(device_);  // waits for the audio thread to leave the callback
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL AudioMixer::DeviceCallback(void* userdata, Uint8* stream, int len) {
  static_cast<AudioMixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), len / kFrameBytes);
}

TSoundPtr AudioMixer::LoadSound(const std::string& path, bool loop) {
  TStreamPtr stream = ReadStream(path);
  if (!stream) return nullptr;
  auto decoder = std::make_unique<Decoder>();
  if (!decoder->Open(std::move(stream), rate_)) return nullptr;
  auto sound = std::make_shared<MixerSound>();
  sound->loop = loop;
  const std::int64_t length = decoder->SourceFrames();
  if (length >= 0 && static_cast<double>(length) <= decodeWholeSeconds_ * decoder->SourceRate()) {
    // Room for the whole sound at the mixer's rate (and a little for the resampler), so
    // the frames are written once instead of moved on every growth.
    const double outFrames = static_cast<double>(length) * rate_ / decoder->SourceRate();
    sound->frames.reserve((static_cast<std::size_t>(outFrames) + kScratchFrames) * kOutChannels);
    for (;;) {
      const std::size_t at = sound->frames.size();
      sound->frames.resize(at + static_cast<std::size_t>(kScratchFrames) * kOutChannels);
      const int n = decoder->Read(sound->frames.data() + at, kScratchFrames, false);
      sound->frames.resize(at + static_cast<std::size_t>(n) * kOutChannels);
      if (n < kScratchFrames) break;
    }
    sound->frames.shrink_to_fit();
  } else {
    sound->streamed = true;
    sound->path = path;
  }
  return sound;
}

int AudioMixer::CueSound(const TSoundPtr& sound) {
  auto mixerSound = std::dynamic_pointer_cast<MixerSound>(sound);
  if (!mixerSound) return 0;
  auto channel = std::make_unique<Channel>();
  channel->sound = mixerSound;
  if (mixerSound->streamed) {
    TStreamPtr stream = ReadStream(mixerSound->path);
    channel->decoder = std::make_unique<Decoder>();
    if (!stream || !channel->decoder->Open(std::move(stream), rate_)) return 0;
  }
  std::vector<std::unique_ptr<Channel>> dead;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished(dead);
  if (++lastChannel_ <= 0) lastChannel_ = 1;
  channels_[lastChannel_] = std::move(channel);
  return lastChannel_;
}

void AudioMixer::ResumeChannel(int channel) {
  std::vector<std::unique_ptr<Channel>> dead;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished(dead);
  auto it = channels_.find(channel);
  if (it == channels_.end() || !it->second->paused) return;
  it->second->paused = false;
  it->second->held = holds_ > 0;
}

void AudioMixer::HoldStarts() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++holds_;
}

void AudioMixer::ReleaseStarts() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (holds_ == 0 || --holds_ > 0) return;
  // Under one lock: the next Mix starts them all at its first frame.
  for (auto& [id, channel] : channels_) channel->held = false;
}

void AudioMixer::StopChannel(int channel) {
  std::vector<std::unique_ptr<Channel>> dead;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished(dead);
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  Retire(std::move(it->second), dead);
  channels_.erase(it);
}

void AudioMixer::Retire(std::unique_ptr<Channel> channel, std::vector<std::unique_ptr<Channel>>& dead) {
  if (!channel->started || channel->finished) {
    dead.push_back(std::move(channel));
    return;
  }
  channel->SetVolume(0.0f);
  fading_.push_back(std::move(channel));
}

void AudioMixer::SetChannelVolume(int channel, float volume) {
  std::vector<std::unique_ptr<Channel>> dead;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished(dead);
  auto it = channels_.find(channel);
  if (it != channels_.end()) it->second->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

bool AudioMixer::ChannelPlaying(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = channels_.find(channel);
  return it != channels_.end() && !it->second->paused && !it->second->finished;
}

int AudioMixer::ChannelCount() {
  std::vector<std::unique_ptr<Channel>> dead;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished(dead);
  return static_cast<int>(channels_.size());
}

long AudioMixer::FramesPlayed(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = channels_.find(channel);
  return it == channels_.end() ? 0 : it->second->played;
}

void AudioMixer::ReapFinished(std::vector<std::unique_ptr<Channel>>& dead) {
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (it->second->finished) {
      dead.push_back(std::move(it->second));
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = fading_.begin(); it != fading_.end();) {
    if ((*it)->finished) {
      dead.push_back(std::move(*it));
      it = fading_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioMixer::MarkCopies() {
  // Channels are numbered in the order they were cued, so the first start keeps its level.
  // Nothing is allocated here: this runs on the audio thread.
  auto starting = [](const Channel& c) { return c.Sounding() && !c.started; };
  for (auto it = channels_.begin(); it != channels_.end(); ++it) {
    Channel& channel = *it->second;
    if (!starting(channel)) continue;
    int before = 0;
    for (auto other = channels_.begin(); other != it; ++other)
      if (starting(*other->second) && other->second->sound == channel.sound) ++before;
    // The second start adds an eighth, each further one half as much again: however many,
    // the copies add no more than a quarter of one start.
    channel.copyShare = before == 0 ? 1.0f : 0.125f / static_cast<float>(1 << std::min(before - 1, 20));
  }
}

void AudioMixer::MixChannel(Channel& channel, float* out, int frames) {
  if (!channel.started) channel.Start();
  int done = 0;
  while (done < frames) {
    const int wanted = std::min(frames - done, kScratchFrames);
    const int got = channel.Pull(scratch_.data(), wanted);
    float* target = out + static_cast<std::size_t>(done) * kOutChannels;
    for (int i = 0; i < got; ++i) {
      const float g = channel.gain * channel.copyShare;
      target[2 * i] += scratch_[2 * i] * g;
      target[2 * i + 1] += scratch_[2 * i + 1] * g;
      if (channel.rampLeft > 0) {
        --channel.rampLeft;
        channel.gain = channel.rampLeft == 0 ? channel.volume : channel.gain + channel.step;
      }
    }
    done += got;
    channel.played += got;
    if (got < wanted) {
      channel.finished = true;
      return;
    }
  }
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t samples = static_cast<std::size_t>(frames) * kOutChannels;
  std::fill_n(out, samples, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  ++mixes_;
  MarkCopies();
  for (auto& [id, channel] : channels_)
    if (channel->Sounding()) MixChannel(*channel, out, frames);
  for (auto& channel : fading_) {
    if (channel->finished) continue;
    // Only the ramp's own length is left to play.
    MixChannel(*channel, out, std::min(frames, channel->rampLeft));
    if (channel->rampLeft == 0) channel->finished = true;
  }
  limiter_->Run(out, frames);
}

AudioMixer* SharedAudioMixer() {
  static AudioMixer* mixer = [] {
    // Kept for the whole run; its device closes at exit before the stores it reads go away.
    AudioMixer* opened = AudioMixer::OpenDevice().release();
    if (opened) std::atexit([] { SharedAudioMixer()->CloseDevice(); });
    return opened;
  }();
  return mixer;
}
