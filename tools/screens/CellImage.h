#pragma once
// A caller's screen as a PC's text-mode memory holds it: for each cell the
// code page 437 character, then its colour (foreground 0-15 in the low
// nibble, background 0-7 above). Renderers of "binary" screen files read it.
#include <filesystem>
#include <string>

class VtermScreen;

namespace screens {

constexpr int kRows = 25;
constexpr int kColumns = 80;

std::string cellImage(const VtermScreen& screen);
// False when the file could not be written.
bool writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace screens
