#pragma once
// How far apart two sounds are to the ear, roughly: each is cut into 50 ms frames from its
// onset, each frame into third-octave bands (in dB under the sound's loudest band), and two
// sounds are compared frame by frame, weighted by how loud either is there. Sounds on
// other instruments, with another contour or another rhythm lie far apart; a sound and
// itself with one note more, or two chirps in one register, lie close. The distance is the
// root mean square difference in dB.
#include <vector>

#include "Loudness.h"

class SoundPrint {
 public:
  explicit SoundPrint(const Pcm& pcm);
  double DistanceTo(const SoundPrint& other) const;

  static constexpr int kBands = 25;           // 50 Hz to 12.7 kHz
  static constexpr double kFloorDb = -50.0;   // quieter counts as silence

 private:
  std::vector<std::vector<double>> levels_;  // per frame, per band, dB
  std::vector<double> weights_;              // per frame, its power over the loudest frame's
};
