#pragma once
// Files and folders on disk, by name.
#include <string_view>

namespace engine {

bool fileExists(std::string_view name);
bool dirExists(std::string_view name);
void deleteIfExists(std::string_view name);

}  // namespace engine
