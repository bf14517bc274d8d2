/*
 * Writes a caller's node folder and builds the switches a door is started with. write() checks the
 * lengths against the door's fixed fields, then writes node.cfg and door32.sys with CRLF line
 * ends. configSwitch() gives the /C path that both write() and doorArguments() use, so the length
 * check covers the text the door receives.
 */
#include "tools/node/NodeFolder.h"

#include <fstream>

namespace bbs {

namespace {

// The door keeps these texts in fields of fixed width.
constexpr std::size_t kMaxDirectory = 80;   // drop-file and door folders
constexpr std::size_t kMaxConfigName = 60;  // the /C value

// Returns the stream state after the last line, so a file that could not be opened or a failed
// write gives false.
bool writeLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

// The trailing '/' is counted in the 80-character limit.
std::string asDirectory(const fs::path& dir) {
  std::string text = dir.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

std::optional<std::string> NodeFolder::write(const CallInfo& call) const {
  std::error_code ec;
  // A folder that already exists is not an error.
  fs::create_directories(dir_, ec);
  if (ec) return "cannot make " + dir_.string() + ": " + ec.message();
  const std::string dropDir = asDirectory(dir_);
  const std::string doorDir = asDirectory(doorDir_);
  if (dropDir.size() > kMaxDirectory || doorDir.size() > kMaxDirectory)
    return "folder names longer than 80 characters do not fit the door's node.cfg fields";
  // Subtracts the 2 characters of "/C", so the limit applies to the path alone.
  if (configSwitch().size() - 2 > kMaxConfigName)
    return "the path to node.cfg is longer than the door's 60-character /C field";
  // node.cfg lines: the signature, drop-file folder, BBS name, sysop, line, door folder, then an
  // optional "UTF8".
  std::vector<std::string> lines = {"DOOR32", dropDir, call.bbs, "Sysop", call.line, doorDir};
  if (call.utf8) lines.push_back("UTF8");
  if (!writeLines(config(), lines)) return "cannot write node.cfg";
  // The baud field is always "115200". An empty alias is replaced by the real name.
  if (!writeLines(dir_ / "door32.sys",
                  {std::to_string(call.commType), std::to_string(call.handle), "115200", call.bbs,
                   std::to_string(call.callerNumber), call.name, call.alias.empty() ? call.name : call.alias,
                   std::to_string(call.securityLevel), std::to_string(call.minutes),
                   std::to_string(call.emulation), std::to_string(call.node)}))
    return "cannot write door32.sys";
  return std::nullopt;
}

std::string NodeFolder::configSwitch() const {
  std::error_code ec;
  // Relative to the door's folder, because the door runs there. With a door in /bbs/doors/ledger,
  // "../../nodes/1/node.cfg" (22 characters) loses to "/bbs/nodes/1/node.cfg" (21). When
  // fs::relative fails, the absolute path is used.
  const std::string relative = fs::relative(config(), doorDir_, ec).string();
  const std::string absolute = config().string();
  return "/C" + (!ec && !relative.empty() && relative.size() < absolute.size() ? relative : absolute);
}

std::vector<std::string> NodeFolder::doorArguments(const CallInfo& call) const {
  return doorArguments(call, LaunchMode::descriptor);
}

std::vector<std::string> NodeFolder::doorArguments(const CallInfo& call, LaunchMode mode, int connectPort) const {
  std::string line;
  switch (mode) {
    case LaunchMode::descriptor:
      line = "/H" + std::to_string(call.handle);
      break;
    case LaunchMode::stdio:
    case LaunchMode::pty:
      line = "/I";
      break;
    case LaunchMode::connectBack:
      // connectPort is read only in this mode.
      line = "/P" + std::to_string(connectPort);
      break;
  }
  // The mode switch comes first, then the node and the config path.
  return {line, "/N" + std::to_string(call.node), configSwitch()};
}

}  // namespace bbs
