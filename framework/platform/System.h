#pragma once
// System services behind swappable interfaces, so tests can substitute fakes
// (see tests/support). The SDL-backed implementations are installed by default.
#include <cstdint>
#include <functional>
#include <string>

class IClock {
 public:
  virtual ~IClock() = default;
  virtual std::int64_t Millisecs() = 0;  // since program start, monotonic
  virtual void Delay(int ms) = 0;        // sleep (a fake clock just advances)
};

class IRandom {
 public:
  virtual ~IRandom() = default;
  virtual void Seed(std::uint32_t seed) = 0;
  virtual int Rand(int low, int high) = 0;          // inclusive; order of bounds does not matter
  virtual double Rnd(double low, double high) = 0;  // low <= r < high
};

class INotice {
 public:
  virtual ~INotice() = default;
  // A modal notice to the player (the SDL message box). Blocks until dismissed.
  virtual void Notify(const std::string& text, bool serious) = 0;
};

// Installing null restores the default implementation. The caller keeps ownership.
void SetClock(IClock* clock);
void SetRandom(IRandom* random);
void SetNotice(INotice* notice);
IClock& Clock();
IRandom& Random();
INotice& Notice();

std::int64_t Millisecs();
void Delay(int ms);
void Notify(const std::string& text, bool serious = false);

// Ends the program. The handler (default: std::exit) can be swapped by tests, which
// throw instead; when the handler returns, std::exit runs anyway.
using EndHandler = std::function<void(int code)>;
void SetEndHandler(EndHandler handler);
[[noreturn]] void EndProgram(int code = 0);
// Shows the text as a serious notice, then ends the program.
[[noreturn]] void RuntimeError(const std::string& text);

// Console line: progress on stdout, problems (PrintError) on stderr. Tests can capture
// both through the handler.
void Print(const std::string& line);
void PrintError(const std::string& line);
using PrintHandler = std::function<void(const std::string&)>;
void SetPrintHandler(PrintHandler handler);  // null = the standard streams
// Debug log: discarded by the program.
void DebugLog(const std::string& line);

void SeedRnd(std::uint32_t seed);
int Rand(int low, int high);
double Rnd(double low = 0.0, double high = 1.0);

// Trigonometry in degrees.
double SinDeg(double degrees);
double CosDeg(double degrees);
