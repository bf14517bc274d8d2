/*
 * Reads a PNG through libpng's simplified API as three bytes a pixel. If either read step fails,
 * it returns the library's message in error, with no pixels and zero size.
 */
#include "PngImage.h"

#include <png.h>

namespace screens {

PngImage readPng(const std::filesystem::path& path) {
  PngImage out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    out.error = image.message;
    return out;
  }
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    out.error = image.message;
    out.rgb.clear();
    return out;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

}  // namespace screens
