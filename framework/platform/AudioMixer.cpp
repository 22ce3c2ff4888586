#include "framework/platform/AudioMixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
  float volume = 1.0f;
  bool paused = true;
  bool finished = false;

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

AudioMixer::AudioMixer(int rate, double decodeWholeSeconds)
    : rate_(rate), decodeWholeSeconds_(decodeWholeSeconds),
      scratch_(static_cast<std::size_t>(kScratchFrames) * kOutChannels) {}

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
  if (it != channels_.end()) it->second->paused = false;
}

void AudioMixer::StopChannel(int channel) {
  std::vector<std::unique_ptr<Channel>> dead;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished(dead);
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  dead.push_back(std::move(it->second));
  channels_.erase(it);
}

void AudioMixer::SetChannelVolume(int channel, float volume) {
  std::vector<std::unique_ptr<Channel>> dead;
  std::lock_guard<std::mutex> lock(mutex_);
  ReapFinished(dead);
  auto it = channels_.find(channel);
  if (it != channels_.end()) it->second->volume = std::clamp(volume, 0.0f, 1.0f);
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

void AudioMixer::ReapFinished(std::vector<std::unique_ptr<Channel>>& dead) {
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (it->second->finished) {
      dead.push_back(std::move(it->second));
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  const std::size_t samples = static_cast<std::size_t>(frames) * kOutChannels;
  std::fill_n(out, samples, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [id, channel] : channels_) {
    if (channel->paused || channel->finished) continue;
    const float volume = channel->volume;
    int done = 0;
    while (done < frames) {
      const int wanted = std::min(frames - done, kScratchFrames);
      const int got = channel->Pull(scratch_.data(), wanted);
      float* target = out + static_cast<std::size_t>(done) * kOutChannels;
      for (int i = 0; i < got * kOutChannels; ++i) target[i] += scratch_[i] * volume;
      done += got;
      if (got < wanted) {
        channel->finished = true;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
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
