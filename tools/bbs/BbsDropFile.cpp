#include "tools/bbs/BbsDropFile.h"

#include <fstream>
#include <vector>

#include "tools/bbs/BbsDevDropFile.h"

namespace bbs {

namespace {

std::string handleLine(const BbsProfile& profile, const CallInfo& call) {
  switch (profile.handleLine) {
    case HandleLine::socket: return std::to_string(call.handle);
    case HandleLine::zero: return "0";
    case HandleLine::minusOne: return "-1";
  }
  return "0";
}

std::string timeLine(const BbsProfile& profile, const CallInfo& call) {
  switch (profile.timeLine) {
    case TimeLine::minutes: return std::to_string(call.minutes);
    // WWIV's count keeps back one minute: 30 minutes give 60 x 29 = 1740. Zero minutes give 0
    // instead of a negative number.
    case TimeLine::seconds: return std::to_string(60 * (call.minutes > 0 ? call.minutes - 1 : 0));
    case TimeLine::always546: return "546";
  }
  return std::to_string(call.minutes);
}

}  // namespace

fs::path bbsDropFolder(const BbsProfile& profile, const fs::path& base, int node) {
  std::string folder = profile.dropFolder;
  const std::string token = "{N}";
  // Every "{N}" is replaced, so "e/{N}/temp" with node 3 gives "e/3/temp". The search restarts
  // from the front, which ends because a node number holds no "{N}".
  for (std::size_t at; (at = folder.find(token)) != std::string::npos;)
    folder.replace(at, token.size(), std::to_string(node));
  return base / folder;
}

fs::path bbsDropPath(const BbsProfile& profile, const fs::path& base, int node) {
  return bbsDropFolder(profile, base, node) / profile.dropName;
}

std::optional<std::string> writeBbsDropFile(const BbsProfile& profile, const fs::path& base, const CallInfo& call) {
  const fs::path folder = bbsDropFolder(profile, base, call.node);
  std::error_code ec;
  // An existing folder is not an error; only a real failure sets ec.
  fs::create_directories(folder, ec);
  if (ec) return "cannot make " + folder.string() + ": " + ec.message();
  // The BBSDEV writer takes the same folder and name, so the lines below are not written.
  if (profile.bbsDev) return writeBbsDevFile(profile, folder / profile.dropName, call);
  const std::vector<std::string> lines = {std::to_string(profile.commType),
                                          handleLine(profile, call),
                                          "115200",
                                          profile.bbs,
                                          std::to_string(call.callerNumber),
                                          call.name,
                                          call.name,
                                          std::to_string(call.securityLevel),
                                          timeLine(profile, call),
                                          std::to_string(call.emulation),
                                          std::to_string(call.node)};
  std::ofstream out(folder / profile.dropName, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << profile.lineEnd;
  // The stream is checked once, after every line. A file that failed to open also lands here,
  // since writes to it fail.
  if (!out) return "cannot write " + (folder / profile.dropName).string();
  return std::nullopt;
}

}  // namespace bbs
