#pragma once
// BBSDEV.DRP as ENiGMA½ writes it for a call: 19 lines of UTF-8, CR LF.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/bbs/BbsProfile.h"
#include "tools/node/NodeFolder.h"

namespace bbs {

// The file's text; the time of logoff is call.minutes after now (UTC).
std::string bbsDevText(const BbsProfile& profile, const CallInfo& call, std::time_t now);
// Writes it as path; what went wrong, if anything.
std::optional<std::string> writeBbsDevFile(const BbsProfile& profile, const fs::path& path, const CallInfo& call);

}  // namespace bbs
