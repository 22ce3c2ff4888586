#pragma once
// HOME points into a fresh temporary folder while this lives, so no test ever touches the
// real home folder; the old value comes back after.
#include <cstdlib>
#include <optional>
#include <string>

#include "support/TempDir.h"

class TempHome {
 public:
  // The home folder is `sub` inside the temporary folder ("" = the folder itself); it is
  // not created.
  explicit TempHome(const std::string& sub = "") {
    if (const char* old = std::getenv("HOME")) saved_ = old;
    home_ = sub.empty() ? dir_.Path() : dir_.File(sub);
    ::setenv("HOME", home_.c_str(), 1);
  }
  ~TempHome() {
    if (saved_) ::setenv("HOME", saved_->c_str(), 1);
    else ::unsetenv("HOME");
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& Home() const { return home_; }
  std::string UserFolder() const { return home_ + "/.kelvoVantorel/"; }
  const TempDir& Dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string home_;
  std::optional<std::string> saved_;
};
