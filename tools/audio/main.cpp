// The sound tool: "vantorel_audio --scores DIR --soundfont FILE --out DIR" renders every
// effect and piece of music into DIR/sound and DIR/music. "--recipe NAME" makes only the
// products of one recipe file (effects.txt or a .song); "--stamp FILE" notes the run.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "Products.h"

int main(int argc, char** argv) {
  AudioJob job;
  std::string stamp;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--quiet") {
      quiet = true;
      continue;
    }
    if (i + 1 >= argc) {
      job.out.clear();
      break;
    }
    std::string value = argv[++i];
    if (flag == "--scores") job.scores = value;
    else if (flag == "--soundfont") job.soundFont = value;
    else if (flag == "--out") job.out = value;
    else if (flag == "--recipe") job.recipe = value;
    else if (flag == "--stamp") stamp = value;
    else job.out.clear();
  }
  if (job.scores.empty() || job.soundFont.empty() || job.out.empty()) {
    std::fprintf(stderr,
                 "usage: %s --scores DIR --soundfont FILE --out DIR [--recipe NAME] [--stamp FILE] [--quiet]\n",
                 argv[0]);
    return 2;
  }
  try {
    auto start = std::chrono::steady_clock::now();
    auto made = MakeAudio(job);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!quiet) {
      for (const Made& m : made)
        std::printf("%-34s %7.2f s  %6.1f LUFS  peak %5.1f dB  gain %+5.1f dB\n", m.path.c_str(),
                    m.seconds, m.loudness, 20 * std::log10(std::max(m.peak, 1e-6f)), m.gain);
      std::printf("%zu sounds in %.1f s\n", made.size(), seconds);
    }
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << made.size() << " sounds\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "audio: %s\n", e.what());
    return 1;
  }
  return 0;
}
