#pragma once
// System services behind swappable interfaces, so tests can substitute fakes
// (see tests/support). The SDL-backed implementations are installed by default.
#include <cstddef>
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
// The notice goes to standard error as one line and to the installed notice (the player's
// message box), so callers print nothing of their own.
void Notify(const std::string& text, bool serious = false);

// The message box shows each line of its text at full length. A notice is broken into lines
// of at most this many characters, which keeps the box inside the 1024-pixel screen even in
// a font of 10 pixels a character.
constexpr std::size_t kNoticeColumns = 80;
// The text in lines of at most `columns` characters: broken at blanks, a word too long for a
// line (a path) after one of its slashes, else where the line is full. Its own line breaks
// stay; no character but the blanks the lines break at is lost.
std::string WrapNotice(const std::string& text, std::size_t columns = kNoticeColumns);

// Ends the program: the screen is closed, then std::exit. The handler can be swapped by
// tests, which throw instead, their screen kept; when the handler returns, the program ends
// anyway.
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
