/*
 * Reads the server's INI configuration with inih into a ServerConfig: [server] settings, one [door
 * NAME] per door and one [bbs TAG] per calling board. inih pulls lines through readLine and passes
 * every key to onKey. onKey opens a new door or board entry when the section changes and hands the
 * key to serverKey, doorKey or bbsKey; a door or board key goes to the entry last opened. Only the
 * first error is kept, with its line. After a clean parse, missing checks what whole sections
 * need. Relative paths are taken from the configuration file's folder.
 */
#include "server/ServerConfig.h"

#include <ini.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "server/Addresses.h"
#include "server/LeagueName.h"
#include "tools/node/NodeFolder.h"

namespace doorserver {

namespace {

constexpr std::size_t kMaxTag = 8;
constexpr std::size_t kMaxDoorName = 20;

// Compares with bit 0x20 set on both sides, so door names and tags match whatever the case of
// their letters.
bool sameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return (x | 0x20) == (y | 0x20) || x == y; });
}

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool isName(std::string_view text, std::size_t most) {
  return !text.empty() && text.size() <= most && std::all_of(text.begin(), text.end(), isNameChar);
}

// The whole text must be a decimal number from low to high: "12x", "", " 12" and "+12" all fail.
std::optional<int> numberIn(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// inih reads one line per call of the reader, so counting the calls gives
// the line the handler is on.
struct Reading {
  std::istringstream text;
  fs::path folder;
  ServerConfig config;
  // Lines handed to inih so far, which is the line a handler is on when it reports an error.
  int line = 0;
  std::string error;
  int errorLine = 0;
  std::string section;
  std::vector<std::string> seen;  // "section/key" already given

  // A later error does not replace the first. fail returns false so that a handler can return it
  // as its result.
  bool fail(std::string why) {
    if (error.empty()) {
      error = std::move(why);
      errorLine = line;
    }
    return false;
  }
};

// Feeds inih one line at a time, counting lines; nullptr at the end of the text ends the stream.
char* readLine(char* out, int room, void* stream) {
  Reading& r = *static_cast<Reading*>(stream);
  std::string line;
  if (!std::getline(r.text, line)) return nullptr;
  ++r.line;
  // room must hold the line plus its newline and NUL, so with room 200 a line may have 198
  // characters; a longer one is reported and handed over empty.
  if (line.size() + 2 > static_cast<std::size_t>(room)) {
    r.fail("the line is longer than " + std::to_string(room - 2) + " characters");
    line.clear();
  }
  std::copy(line.begin(), line.end(), out);
  out[line.size()] = '\n';
  out[line.size() + 1] = '\0';
  return out;
}

bool serverKey(Reading& r, std::string_view key, std::string_view value) {
  ServerConfig& c = r.config;
  auto number = [&](int& into, int low, int high) {
    if (auto n = numberIn(value, low, high)) {
      into = *n;
      return true;
    }
    return r.fail(std::string(key) + " must be a number from " + std::to_string(low) + " to " + std::to_string(high));
  };
  if (key == "listen") {
    if (!numericAddress(value)) return r.fail("listen must be a numeric IPv4 or IPv6 address");
    // Stored as written, once numericAddress has accepted it.
    c.listen = value;
    return true;
  }
  // Port 0 passes here; missing treats only a port below 0 as not given.
  if (key == "port") return number(c.port, 0, 65535);
  if (key == "nodes") return number(c.nodes, 1, 999);
  if (key == "login_seconds") return number(c.loginSeconds, 1, 600);
  if (key == "per_address_per_minute") return number(c.perAddressPerMinute, 1, 100000);
  if (key == "name") {
    if (value.empty() || value.size() > 30) return r.fail("name must be 1 to 30 characters");
    c.name = value;
    return true;
  }
  if (key == "node_dir") {
    // Relative to the configuration's folder; an absolute value replaces that folder, as
    // fs::path's / does.
    c.nodeDir = r.folder / fs::path(value);
    return true;
  }
  if (key == "log") {
    c.log = r.folder / fs::path(value);
    return true;
  }
  return r.fail("unknown key '" + std::string(key) + "' in [server]");
}

bool doorKey(Reading& r, DoorEntry& door, std::string_view key, std::string_view value) {
  if (key == "program") {
    door.program = r.folder / fs::path(value);
    std::error_code ec;
    // The program must exist as a regular file and be executable by this process; the error_code
    // overload keeps is_regular_file from throwing.
    if (!fs::is_regular_file(door.program, ec) || access(door.program.c_str(), X_OK) != 0)
      return r.fail("program " + door.program.string() + " is not a program file");
    return true;
  }
  if (key == "minutes") {
    if (auto n = numberIn(value, 1, 1440)) {
      door.minutes = *n;
      return true;
    }
    return r.fail("minutes must be a number from 1 to 1440");
  }
  return r.fail("unknown key '" + std::string(key) + "' in [door " + door.name + "]");
}

bool bbsKey(Reading& r, BbsEntry& bbs, std::string_view key, std::string_view value) {
  if (key == "hosts") {
    std::string list(value);
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream words(list);
    for (std::string host; words >> host;) {
      const std::optional<std::string> address = numericAddress(host);
      if (!address) return r.fail("hosts: '" + host + "' is not a numeric IPv4 or IPv6 address");
      // Stored in numericAddress's spelling, so admit can compare them as text with a caller's
      // address.
      bbs.hosts.push_back(*address);
    }
    return true;
  }
  if (key == "secret") {
    // An empty secret is refused; a board with no secret key has none, and admit then skips the
    // secret check.
    if (value.empty()) return r.fail("secret is empty: leave the key out for none");
    bbs.secret = std::string(value);
    return true;
  }
  if (key == "door") {
    if (!isName(value, kMaxDoorName)) return r.fail("door must name a [door NAME] section");
    bbs.door = value;
    return true;
  }
  // One parser for both keys: level takes 0 to 65535, max_callers 1 to 999.
  if (key == "max_callers" || key == "level") {
    int& into = key == "level" ? bbs.level : bbs.maxCallers;
    const int low = key == "level" ? 0 : 1;
    if (auto n = numberIn(value, low, key == "level" ? 65535 : 999)) {
      into = *n;
      return true;
    }
    return r.fail(std::string(key) + " must be a number from " + std::to_string(low) + " to " +
                  (key == "level" ? "65535" : "999"));
  }
  return r.fail("unknown key '" + std::string(key) + "' in [bbs " + bbs.tag + "]");
}

int onKey(void* user, const char* sectionText, const char* keyText, const char* valueText) {
  Reading& r = *static_cast<Reading*>(user);
  const std::string section = sectionText, key = keyText, value = valueText;
  // A section is set up when its first key arrives, so a section with no keys is never opened; a
  // door or tag that appears again under a later header is reported as a second one.
  if (section != r.section) {
    r.section = section;
    const std::size_t blank = section.find(' ');
    const std::string kind = section.substr(0, blank);
    const std::string name = blank == std::string::npos ? "" : section.substr(blank + 1);
    if (section == "server") {
      // Its keys are checked one by one below.
    } else if (kind == "door" && isName(name, kMaxDoorName)) {
      if (r.config.door(name)) return r.fail("a second [door " + name + "]");
      // Added before its keys are read, so doorKey below finds it as doors.back().
      r.config.doors.push_back({name, {}, 60});
    } else if (kind == "bbs" && isName(name, kMaxTag)) {
      if (r.config.board(name)) return r.fail("a second [bbs " + name + "]");
      r.config.boards.push_back({name, {}, std::nullopt, 0, bbs::kOrdinaryCallerLevel, {}});
    } else {
      return r.fail("[" + section + "] is not [server], [door NAME] or [bbs TAG] (names: letters, digits, - and _; " +
                    "a door's up to 20, a tag up to 8)");
    }
  }
  // Every key but hosts may appear once per section; repeated hosts lines add to the board's list.
  const std::string once = section + "/" + key;
  if (key != "hosts") {
    if (std::find(r.seen.begin(), r.seen.end(), once) != r.seen.end())
      return r.fail(key + " is given twice in [" + section + "]");
    r.seen.push_back(once);
  }
  if (section == "server") return serverKey(r, key, value);
  // rfind at position 0 tests for the "door " prefix.
  if (section.rfind("door ", 0) == 0) return doorKey(r, r.config.doors.back(), key, value);
  return bbsKey(r, r.config.boards.back(), key, value);
}

// What each section needs as a whole, once every key is read.
std::string missing(const ServerConfig& c) {
  // Returns the first unmet need found, in this order, or empty when there is none.
  if (c.port < 0) return "[server] needs a port";
  if (c.doors.empty()) return "no [door NAME] section";
  if (c.boards.empty()) return "no [bbs TAG] section";
  for (const DoorEntry& d : c.doors)
    if (d.program.empty()) return "[door " + d.name + "] needs a program";
  for (const BbsEntry& b : c.boards) {
    if (b.hosts.empty()) return "[bbs " + b.tag + "] needs hosts, the addresses it connects from";
    // A board may not be allowed more callers than the server has nodes.
    if (b.maxCallers > c.nodes) return "[bbs " + b.tag + "] max_callers is more than the server's nodes";
    if (!b.door.empty() && !c.door(b.door)) return "[bbs " + b.tag + "] door " + b.door + " has no [door " + b.door + "]";
  }
  // The doors read node folders from fixed-width fields.
  for (const DoorEntry& d : c.doors) {
    // Built for the highest node number, whose folder name has the most digits: with 12 nodes,
    // node12 is checked for each door's program folder.
    const bbs::NodeFolder widest(c.nodeDir / ("node" + std::to_string(c.nodes)), d.program.parent_path());
    if (widest.dir().string().size() + 1 > 80 || widest.configSwitch().size() - 2 > 60)
      return "node_dir " + c.nodeDir.string() + " is too long a path for the doors (node.cfg's path at most 60)";
  }
  return {};
}

}  // namespace

// The first door whose name matches, letters taken in either case; nullptr when none does.
const DoorEntry* ServerConfig::door(std::string_view wanted) const {
  for (const DoorEntry& d : doors)
    if (sameLetters(d.name, wanted)) return &d;
  return nullptr;
}

// The first board whose tag matches, letters taken in either case; nullptr when none does.
const BbsEntry* ServerConfig::board(std::string_view wanted) const {
  for (const BbsEntry& b : boards)
    if (sameLetters(b.tag, wanted)) return &b;
  return nullptr;
}

ConfigRead parseServerConfig(const std::string& text, const fs::path& file) {
  Reading r;
  r.text.str(text);
  // A bare file name means the current folder, made absolute where fs::absolute can, before any
  // relative path is joined to it.
  r.folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  r.folder = fs::absolute(r.folder, ec);
  // The node folder when no node_dir key replaces it.
  r.config.nodeDir = r.folder / "nodes";
  const int bad = ini_parse_stream(readLine, &r, onKey, &r);
  ConfigRead result;
  // A handler's own error wins, with its recorded line; otherwise inih's line for a line it could
  // not parse; otherwise what missing finds.
  if (!r.error.empty()) {
    result.error = file.string() + " line " + std::to_string(r.errorLine) + ": " + r.error;
  } else if (bad != 0) {
    result.error = file.string() + " line " + std::to_string(bad) + ": not a [section] or key = value";
  } else if (std::string why = missing(r.config); !why.empty()) {
    result.error = file.string() + ": " + why;
  }
  // The config comes back even when there is an error, so callers must check error first.
  result.config = std::move(r.config);
  return result;
}

ConfigRead readServerConfig(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable file gives an empty config along with the error.
  if (!in) return {{}, "cannot read " + file.string()};
  std::ostringstream text;
  text << in.rdbuf();
  return parseServerConfig(text.str(), file);
}

}  // namespace doorserver
