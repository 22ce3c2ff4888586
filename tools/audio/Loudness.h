#pragma once
// Loudness as the ear weighs it: the K filter of broadcast loudness meters (a high-pass
// below the bass and a lift of the treble), then mean power in dB.
#include <cstddef>
#include <vector>

// Interleaved samples with `channels` channels at 44100 Hz.
struct Pcm {
  int channels = 1;
  std::vector<float> samples;
  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// The loudest 200 ms of a sound: what a short effect is heard at.
double ShortLoudness(const Pcm& pcm);
// The loudness of a whole piece: 400 ms blocks, quiet ones left out as meters do.
double WholeLoudness(const Pcm& pcm);
float Peak(const Pcm& pcm);
// Multiplies every sample by the gain.
void Scale(Pcm& pcm, double gain);
// Takes out what lies below about 10 Hz, a DC offset above all (some instruments of the sound
// font carry one). A looping piece is filtered as it plays in a loop: its end runs into its
// start, so the seam stays whole.
void CutSubsonic(Pcm& pcm, bool loops);
// Mean of each channel: the DC offset.
std::vector<double> Offsets(const Pcm& pcm);
// Lowers short peaks above the ceiling smoothly (over a few milliseconds); takes at most
// 6 dB off, so a sound that is loud throughout stays above the ceiling.
void LimitPeaks(Pcm& pcm, float ceiling);
