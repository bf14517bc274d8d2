#pragma once
// The readers under fuzz find their files in the current directory: each
// target works in a fresh folder of its own, removed when the process ends.
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz {

// Made at start-up, removed by atexit; a fuzz process has one.
inline std::filesystem::path& scratchFolder() {
  static std::filesystem::path folder;
  return folder;
}

inline void leaveScratchFolder() {
  std::error_code ignored;
  std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
  std::filesystem::remove_all(scratchFolder(), ignored);
}

// Makes <temp>/<prefix>-<random>, enters it and removes it at exit; aborts
// when no folder can be made, since no input could then be read.
inline void enterScratchFolder(std::string_view prefix) {
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    const std::filesystem::path p =
        std::filesystem::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(random()));
    std::error_code failed;
    if (std::filesystem::create_directory(p, failed)) {
      scratchFolder() = p;
      std::filesystem::current_path(p, failed);
      if (failed) break;
      std::atexit(leaveScratchFolder);
      return;
    }
  }
  std::abort();
}

}  // namespace fuzz
