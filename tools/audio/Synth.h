#pragma once
// Our own little synthesiser for effects no instrument plays: tones with glides and
// inharmonic partials, filtered noise, crackle. Mono at 44100 Hz; a fixed seed per layer.
#include <map>
#include <string>
#include <vector>

// One line of an effect recipe: "tone f=880 len=0.2 decay=0.05", "noise ...", "crackle ...".
struct SynthLayer {
  std::string kind;
  std::map<std::string, std::string> params;
};

// Reads "kind key=value ..."; throws std::runtime_error on an unknown kind or key.
SynthLayer ParseLayer(const std::string& line);
// Adds the layer into `out` (grown as needed); `seed` makes its noise.
void RenderLayer(const SynthLayer& layer, unsigned seed, std::vector<float>& out);
