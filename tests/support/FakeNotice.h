#pragma once
// Records the notices the game shows instead of opening a message box. Installs itself;
// the notice it replaced is back once it goes.
#include <string>
#include <vector>

#include "framework/platform/System.h"

class FakeNotice : public INotice {
 public:
  FakeNotice() : previous_(&Notice()) { SetNotice(this); }
  ~FakeNotice() override { SetNotice(previous_); }
  FakeNotice(const FakeNotice&) = delete;
  FakeNotice& operator=(const FakeNotice&) = delete;

  void Notify(const std::string& text, bool serious) override { notices.push_back({text, serious}); }

  struct Entry {
    std::string text;
    bool serious;
  };
  std::vector<Entry> notices;
  std::vector<std::string> Texts() const;

 private:
  INotice* previous_;
};
