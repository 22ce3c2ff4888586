// The content generator. "--out DIR" draws every product into DIR under the paths the
// game opens; "--contact DIR" draws the contact sheets instead.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "ContactSheet.h"
#include "Content.h"
#include "Output.h"

int main(int argc, char** argv) {
  std::string out, stamp, contact;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--out") out = argv[i + 1];
    else if (flag == "--stamp") stamp = argv[i + 1];
    else if (flag == "--contact") contact = argv[i + 1];
  }
  if (out.empty() == contact.empty() || argc % 2 == 0) {
    std::fprintf(stderr, "usage: %s --out DIR [--stamp FILE] | --contact DIR\n", argv[0]);
    return 2;
  }
  try {
    Output made(out);
    MakeContent(made);
    if (!contact.empty()) WriteContactSheets(made, contact);
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << made.Written().size() << " files\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "content: %s\n", e.what());
    return 1;
  }
  return 0;
}
