/*
 * Makes a randomly named scratch folder under the system temporary folder and works in it as the
 * current directory; destruction restores the old directory and deletes the folder.
 */
#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

TempDir::TempDir() {
  std::random_device random;
  std::filesystem::path made;
  // create_directory returns false when the name already exists, so another name is drawn, up to
  // 100 tries.
  for (int tries = 0; made.empty(); ++tries) {
    if (tries == 100) throw std::runtime_error("no scratch folder could be made");
    std::filesystem::path p = std::filesystem::temp_directory_path() / ("doors-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(p)) made = p;
  }
  path_ = made.generic_string() + "/";
  oldCwd_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code forms keep the destructor from throwing when the old folder or the files cannot
  // be handled.
  std::filesystem::current_path(oldCwd_, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::filesystem::path p = std::filesystem::path(path_) / std::string(name);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
