// Decoding ahead: worker threads decode the pictures a loader is about to ask for, in the
// order it will ask, while the program thread draws and uploads. Only decoding happens on
// the workers (the decoders share no state); everything GL stays on the program thread.
#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "framework/platform/Pixmap.h"

namespace {

// Decoded pixels waiting to be taken; past this the workers wait, so a list of pictures
// never taken cannot fill the memory.
constexpr std::size_t kWaitingBytesLimit = std::size_t{24} << 20;
constexpr unsigned kMostWorkers = 4;

struct Entry {
  enum State { kWaiting, kDecoding, kDone };
  std::string path;
  State state = kWaiting;
  TPixmapPtr pixmap;
  std::size_t bytes = 0;
};

struct Ahead {
  std::mutex mutex;
  std::condition_variable workFor;  // a worker may start another picture, or must stop
  std::condition_variable decoded;  // a picture is done
  std::list<Entry> entries;         // in the order asked for; a taken one goes
  std::size_t doneBytes = 0;
  bool stopping = false;
  std::vector<std::thread> workers;

  std::list<Entry>::iterator NextWaiting() {
    return std::find_if(entries.begin(), entries.end(),
                        [](const Entry& e) { return e.state == Entry::kWaiting; });
  }

  void Work() {
    std::unique_lock lock(mutex);
    for (;;) {
      workFor.wait(lock, [this] {
        return stopping || (doneBytes < kWaitingBytesLimit && NextWaiting() != entries.end());
      });
      if (stopping) return;
      // Entries stay where they are while decoding: only the taker removes a done one.
      const auto entry = NextWaiting();
      entry->state = Entry::kDecoding;
      const std::string path = entry->path;
      lock.unlock();
      TPixmapPtr pixmap = DecodePixmapFile(path);
      lock.lock();
      entry->pixmap = std::move(pixmap);
      entry->bytes = entry->pixmap ? static_cast<std::size_t>(entry->pixmap->Pitch()) *
                                         static_cast<std::size_t>(entry->pixmap->Height()) * 4
                                   : 0;
      entry->state = Entry::kDone;
      doneBytes += entry->bytes;
      decoded.notify_all();
    }
  }
};

std::mutex gAheadMutex;  // guards gAhead itself
std::unique_ptr<Ahead> gAhead;

// A program that ends while pictures decode stops its workers before the objects they use
// go away.
void StopAtExit() {
  static const bool registered = std::atexit(StopDecodingAhead) == 0;
  (void)registered;
}

}  // namespace

void DecodeAhead(const std::vector<std::string>& paths) {
  StopDecodingAhead();
  if (paths.empty()) return;
  auto ahead = std::make_unique<Ahead>();
  for (const std::string& path : paths) ahead->entries.emplace_back().path = path;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned workers = std::clamp(cores - 1, 1u, kMostWorkers);
  for (unsigned i = 0; i < workers; ++i)
    ahead->workers.emplace_back([raw = ahead.get()] { raw->Work(); });
  StopAtExit();
  std::lock_guard guard(gAheadMutex);
  gAhead = std::move(ahead);
}

void StopDecodingAhead() {
  std::unique_ptr<Ahead> ahead;
  {
    std::lock_guard guard(gAheadMutex);
    ahead = std::move(gAhead);
  }
  if (!ahead) return;
  {
    std::lock_guard lock(ahead->mutex);
    ahead->stopping = true;
  }
  ahead->workFor.notify_all();
  for (std::thread& worker : ahead->workers) worker.join();
}

bool TakeDecodedAhead(const std::string& path, TPixmapPtr& pixmap) {
  std::lock_guard guard(gAheadMutex);
  if (!gAhead) return false;
  Ahead& ahead = *gAhead;
  std::unique_lock lock(ahead.mutex);
  const auto entry = std::find_if(ahead.entries.begin(), ahead.entries.end(),
                                  [&](const Entry& e) { return e.path == path; });
  if (entry == ahead.entries.end()) return false;
  if (entry->state == Entry::kWaiting) {
    // Not started: the caller decodes it now rather than wait for a worker.
    ahead.entries.erase(entry);
    return false;
  }
  ahead.decoded.wait(lock, [&] { return entry->state == Entry::kDone; });
  pixmap = std::move(entry->pixmap);
  ahead.doneBytes -= entry->bytes;
  ahead.entries.erase(entry);
  ahead.workFor.notify_all();
  return true;
}
