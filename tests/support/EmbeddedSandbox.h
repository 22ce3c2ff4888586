#pragma once
// Files put into the embedded store while this lives; at its end the store is as it was: a
// replaced file has its old bytes back, a new one is gone.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class EmbeddedSandbox {
 public:
  EmbeddedSandbox() = default;
  ~EmbeddedSandbox();
  EmbeddedSandbox(const EmbeddedSandbox&) = delete;
  EmbeddedSandbox& operator=(const EmbeddedSandbox&) = delete;

  // Adds (or replaces) the file under that path.
  void Put(const std::string& path, std::vector<std::uint8_t> bytes);
  void Put(const std::string& path, const std::string& text);

 private:
  // What each path held before the first Put, by its lower-case key; empty when nothing.
  std::map<std::string, std::optional<std::vector<std::uint8_t>>> before_;
};
