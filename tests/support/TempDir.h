#pragma once
// A fresh folder in the system's temporary folder that a test works in: it becomes the current
// directory while the object lives; the old one is restored and the folder
// removed afterwards.
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder's path, ending in '/'.
  const std::string& path() const { return path_; }
  // Writes bytes to a file relative to the folder (folders made as needed).
  void write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path_;
  std::string oldCwd_;
};
