#pragma once
// A BBS's door command line with its codes filled in, as the BBS runs it:
// split at spaces into the door's arguments (paths with spaces are not
// supported, as on the BBSes themselves), or, for a BBS that runs a script,
// the script's text.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bbs/BbsProfile.h"

namespace bbs {

namespace fs = std::filesystem;

struct CodeValues {
  fs::path dropPath;
  fs::path base;
  int handle = -1;
  int node = 1;
  int port = 0;
  int minutes = 60;
};

std::string expandBbsCommand(const BbsProfile& profile, const CodeValues& values);
std::vector<std::string> bbsDoorArguments(const BbsProfile& profile, const CodeValues& values);
// The two-line wrapper a sysop writes for a BBS that runs a script with the
// node number appended.
std::string bbsWrapperScript(const BbsProfile& profile, const fs::path& door, const CodeValues& values);

}  // namespace bbs
