#pragma once
// The process's current directory.
#include <string>
#include <string_view>

namespace engine {

std::string currentDirectory();
// Configured paths may use "\" as DOS and Windows BBSes write them.
bool changeDirectory(std::string_view path);

// The directory found at start-up, kept whole (the session record holds only
// its first 80 characters) so the way back never lands somewhere else.
void rememberStartDirectory(std::string_view dir);
void returnToStartDirectory();

}  // namespace engine
