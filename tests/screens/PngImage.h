#pragma once
// A PNG file read back as RGB pixels, for tests that look at pictures.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace screens {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row
  std::string error;              // why it could not be read; empty when it was

  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
  }
};

PngImage readPng(const std::filesystem::path& path);

}  // namespace screens
