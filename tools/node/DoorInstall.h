#pragma once
// A door program put into its folder the way a sysop installs it: the door
// takes the folder that holds its program for its own, so the program must
// be there, not in the build folder.
#include <filesystem>
#include <string>

namespace bbs {

namespace fs = std::filesystem;

struct InstalledDoor {
  fs::path program;     // the program in the folder; empty on failure
  std::string problem;  // why it could not be put there
};

// The program in folder under its own name: as it is when it is there
// already, else a hard link (a copy where no link can be made) that replaces
// whatever had the name, so a rebuilt door is the one run.
InstalledDoor installDoor(const fs::path& program, const fs::path& folder);

}  // namespace bbs
