// leveltool: builds the campaign from the silhouettes under tools/levels.
//   leveltool [--repo DIR] write            write the campaign files under DIR/data/properties
//   leveltool [--repo DIR] check            exit 1 when the files differ from the silhouettes
//   leveltool [--repo DIR] sheet OUT.png    the contact sheet of every level
//   leveltool [--repo DIR] show N OUT.png [plain]   level N drawn large with its proof of
//                                           completion, or plain as the player sees it
//   leveltool [--repo DIR] solve [N]        prove every level (or level N) can be completed
//   leveltool [--repo DIR] stats            one line of figures per level
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Campaign.h"
#include "Sheet.h"
#include "Tiling.h"
#include "Words.h"

using namespace levels;

namespace {

int usage() {
  std::cerr << "usage: leveltool [--repo DIR] write | check | sheet OUT.png | show N OUT.png [plain] | solve [N] | stats\n";
  return 2;
}

const Level& levelNumber(const Campaign& c, const std::string& word) {
  double n = 0;
  if (!parseNumber(word, n) || n < 1 || n > static_cast<int>(c.levels().size())) throw std::runtime_error("no level " + word);
  return c.levels()[static_cast<std::size_t>(n - 1)];
}

const char* outcomeName(ExactCover::Outcome o) {
  switch (o) {
    case ExactCover::Outcome::Solved: return "solved";
    case ExactCover::Outcome::Impossible: return "IMPOSSIBLE";
    case ExactCover::Outcome::GaveUp: return "GAVE UP";
  }
  return "?";
}

int solve(const Level& level) {
  const auto start = std::chrono::steady_clock::now();
  const Tiling t = tile(level.pattern, proofPieces(level), kProofSteps);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%2d %-24s %4zu triangles  %-10s %3zu pieces %10llu steps %8.1f ms\n", level.index + 1,
              level.silhouette.name.c_str(), level.pattern.count(), outcomeName(t.outcome), t.pieces.size(),
              static_cast<unsigned long long>(t.steps), ms);
  return t.outcome == ExactCover::Outcome::Solved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string repo = VANTOREL_SOURCE_DIR;
  if (args.size() >= 2 && args[0] == "--repo") {
    repo = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) return usage();
  try {
    const std::string& cmd = args[0];
    // Writing and checking need every level; the pictures and figures show what they can.
    std::vector<std::string> problems;
    const bool strict = cmd == "write" || cmd == "check";
    const Campaign campaign = Campaign::load(repo + "/tools/levels", strict ? nullptr : &problems);
    for (const std::string& p : problems) std::cerr << "leveltool: " << p << "\n";
    if (cmd == "write" || cmd == "check") {
      int differ = 0;
      for (const CampaignFile& f : campaignFiles(campaign, repo)) {
        const std::string path = repo + "/data/properties/" + f.name;
        if (readFile(path) == f.text) continue;
        ++differ;
        if (cmd == "check") {
          std::cout << path << " differs from the silhouettes\n";
          continue;
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << f.text;
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
        std::cout << "wrote " << path << "\n";
      }
      return cmd == "check" && differ ? 1 : 0;
    }
    if (cmd == "sheet" && args.size() == 2) {
      drawContactSheet(campaign, args[1]);
      return 0;
    }
    if (cmd == "show" && (args.size() == 3 || (args.size() == 4 && args[3] == "plain"))) {
      const Level& level = levelNumber(campaign, args[1]);
      if (args.size() == 4) {
        drawLevel(level, nullptr, args[2]);
      } else {
        const Tiling proof = tile(level.pattern, proofPieces(level), kProofSteps);
        drawLevel(level, &proof, args[2]);
      }
      return 0;
    }
    if (cmd == "solve" && args.size() <= 2) {
      if (args.size() == 2) return solve(levelNumber(campaign, args[1]));
      int failed = 0;
      for (const Level& level : campaign.levels()) failed += solve(level);
      return failed ? 1 : 0;
    }
    if (cmd == "stats" && args.size() == 1) {
      for (const Level& l : campaign.levels()) {
        const Bounds b = l.pattern.bounds();
        const Outline o = outlineOf(l.pattern);
        std::printf("%2d loc %d %-24s %4zu tri %2dx%-2d %3d corners %3d edge off %6.0f %5.0f %s\n", l.index + 1,
                    l.location + 1, l.silhouette.name.c_str(), l.pattern.count(), b.maxColumn - b.minColumn + 1,
                    b.maxRow - b.minRow + 1, o.corners, o.edge, l.offsetX, l.offsetY, l.bonus() ? "bonus" : "");
      }
      return 0;
    }
    return usage();
  } catch (const std::exception& e) {
    std::cerr << "leveltool: " << e.what() << "\n";
    return 1;
  }
}
