#pragma once
// The drop file a BBS writes for a call, where and as that BBS writes it
// (see BbsProfile): DOOR32.SYS with the BBS's lines 1, 2 and 9, its name's
// letter case and its line ends.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/bbs/BbsProfile.h"
#include "tools/node/NodeFolder.h"

namespace bbs {

// The drop file's folder for the node, below the BBS's base folder.
fs::path bbsDropFolder(const BbsProfile& profile, const fs::path& base, int node);
fs::path bbsDropPath(const BbsProfile& profile, const fs::path& base, int node);

// Makes the folder and writes the file; what went wrong, if anything.
// call.handle is the socket the BBS names on line 2 where it names one.
std::optional<std::string> writeBbsDropFile(const BbsProfile& profile, const fs::path& base, const CallInfo& call);

}  // namespace bbs
