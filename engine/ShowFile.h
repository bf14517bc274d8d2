#pragma once
// A text file shown to both sides, line by line, with its colour codes.
#include <string_view>

namespace engine {

// False when there is no such file.
bool showFile(std::string_view fileName);

}  // namespace engine
