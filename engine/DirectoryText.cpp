/*
 * Turns backslashes into slashes and adds a final slash: "C:\DOORS" becomes "C:/DOORS/".
 */
#include "engine/DirectoryText.h"

#include <algorithm>

namespace engine {

std::string asDirectory(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.empty()) return "./";
  if (text.back() != '/') text += '/';
  return text;
}

}  // namespace engine
