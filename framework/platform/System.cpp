#include "framework/platform/System.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <thread>
#include <utility>

#include "framework/platform/Graphics.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

SteadyClock::time_point StartTime() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}
// Fixes the start as early as static initialisation allows.
[[maybe_unused]] const SteadyClock::time_point kStartedAt = StartTime();

class SteadyClockService : public IClock {
 public:
  std::int64_t Millisecs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - StartTime())
        .count();
  }
  void Delay(int ms) override {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

class TwisterRandom : public IRandom {
 public:
  TwisterRandom() : engine_(std::random_device{}()) {}
  void Seed(std::uint32_t seed) override { engine_.seed(seed); }
  int Rand(int low, int high) override {
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(engine_);
  }
  double Rnd(double low, double high) override {
    double u = std::generate_canonical<double, 53>(engine_);
    double r = low + (high - low) * u;
    return r == high ? low : r;  // rounding may reach the upper bound, which is excluded
  }

 private:
  std::mt19937 engine_;
};

// Our strings are Latin-1; SDL wants UTF-8.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// The text already went to standard error; a box that cannot open (no display, no fonts on
// the X server) leaves it at that.
class MessageBoxNotice : public INotice {
 public:
  void Notify(const std::string& text, bool serious) override {
    Uint32 kind = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(kind, "Vantorel", Latin1ToUtf8(WrapNotice(text)).c_str(), nullptr);
  }
};

// Where a word too long for a line may break: after a path's separators.
bool BreaksAfter(char c) { return c == '/' || c == '\\'; }

void WrapParagraph(const std::string& paragraph, std::size_t columns, std::string& out) {
  std::string line;
  const auto flush = [&] {
    out += line;
    out += '\n';
    line.clear();
  };
  std::size_t at = 0;
  while (at < paragraph.size()) {
    if (paragraph[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = paragraph.find(' ', at);
    if (end == std::string::npos) end = paragraph.size();
    std::string word = paragraph.substr(at, end - at);
    at = end;
    if (!line.empty() && line.size() + 1 + word.size() > columns) flush();
    if (!line.empty()) line += ' ';
    // A word longer than the room left goes on in pieces, each ending at a separator where
    // one lies in reach.
    while (line.size() + word.size() > columns) {
      const std::size_t room = columns - line.size();
      std::size_t cut = room;
      for (std::size_t k = room; k > 1; --k)
        if (BreaksAfter(word[k - 1])) {
          cut = k;
          break;
        }
      line += word.substr(0, cut);
      word.erase(0, cut);
      flush();
    }
    line += word;
  }
  out += line;
}

}  // namespace

std::string WrapNotice(const std::string& text, std::size_t columns) {
  if (columns == 0) return text;
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = text.find('\n', from);
    WrapParagraph(text.substr(from, end == std::string::npos ? std::string::npos : end - from), columns, out);
    if (end == std::string::npos) break;
    out += '\n';
    from = end + 1;
  }
  return out;
}

namespace {

SteadyClockService gDefaultClock;
TwisterRandom gDefaultRandom;
MessageBoxNotice gDefaultNotice;
IClock* gClock = &gDefaultClock;
IRandom* gRandom = &gDefaultRandom;
INotice* gNotice = &gDefaultNotice;
EndHandler gEndHandler;
PrintHandler gPrintHandler;

}  // namespace

void SetClock(IClock* clock) { gClock = clock ? clock : &gDefaultClock; }
void SetRandom(IRandom* random) { gRandom = random ? random : &gDefaultRandom; }
void SetNotice(INotice* notice) { gNotice = notice ? notice : &gDefaultNotice; }
IClock& Clock() { return *gClock; }
IRandom& Random() { return *gRandom; }
INotice& Notice() { return *gNotice; }

std::int64_t Millisecs() { return gClock->Millisecs(); }
void Delay(int ms) { gClock->Delay(ms); }
void Notify(const std::string& text, bool serious) {
  PrintError(text);
  gNotice->Notify(text, serious);
}

void SetEndHandler(EndHandler handler) { gEndHandler = std::move(handler); }

void EndProgram(int code) {
  if (gEndHandler) gEndHandler(code);
  // Static destructors and exit handlers release textures after exit begins, when the GL
  // driver's own objects may be gone: the screen closes first, so they find none.
  CloseGraphicsAtEnd();
  std::exit(code);
}

void RuntimeError(const std::string& text) {
  Notify(text, true);
  EndProgram(1);
}

namespace {
void WriteLine(const std::string& line, std::FILE* stream) {
  if (gPrintHandler) {
    gPrintHandler(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}
}  // namespace

void Print(const std::string& line) { WriteLine(line, stdout); }
void PrintError(const std::string& line) { WriteLine(line, stderr); }

void SetPrintHandler(PrintHandler handler) { gPrintHandler = std::move(handler); }

void DebugLog(const std::string&) {}

void SeedRnd(std::uint32_t seed) { gRandom->Seed(seed); }
int Rand(int low, int high) { return gRandom->Rand(low, high); }
double Rnd(double low, double high) { return gRandom->Rnd(low, high); }

double SinDeg(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }
double CosDeg(double degrees) { return std::cos(degrees * std::numbers::pi / 180.0); }
