#pragma once
// Where the programs of this build are, for the tools and tests that run
// them: a door by its target name, and the launcher.
#include <filesystem>
#include <optional>
#include <string_view>

namespace bbs {

namespace fs = std::filesystem;

// The build folder: DOORS_BUILD_DIR, else the folder above the one holding
// the running program (tests/, bench/ and tools/ sit below it).
fs::path buildDir();
// The door named door: <DOOR>_BIN (e.g. GALLOP_BIN for gallop, as ctest
// sets it), else the program of that name in the build folder. Empty when
// it is not there.
std::optional<fs::path> doorBinary(std::string_view door);
std::optional<fs::path> launcherBinary();

}  // namespace bbs
