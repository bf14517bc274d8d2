#pragma once
// The node folder a BBS prepares for one caller before it starts a door:
// node.cfg, which tells the door where everything is, and the DOOR32 drop
// file describing the call, both written with DOS line ends.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/node/LaunchMode.h"

namespace bbs {

namespace fs = std::filesystem;

// A caller with no special rights: below every sysop level the doors ship.
constexpr int kOrdinaryCallerLevel = 10;

// What the BBS knows about the call.
struct CallInfo {
  int commType = 2;  // 0 local, 1 serial, 2 telnet
  int handle = -1;   // the descriptor the door inherits
  std::string name;   // the caller's real name
  std::string alias;  // empty: the name again
  std::string bbs = "Loopback BBS";
  int minutes = 60;  // time left
  int securityLevel = kOrdinaryCallerLevel;
  int emulation = 1; // 1 ANSI, 0 plain
  int node = 1;
  int callerNumber = 1;       // the caller's record number on the BBS
  std::string line = "TELNET";  // node.cfg line 5: "TELNET" or a locked rate
  bool utf8 = false;            // node.cfg line 7 "UTF8": the caller's terminal speaks UTF-8
};

class NodeFolder {
 public:
  NodeFolder(fs::path dir, fs::path doorDir) : dir_(std::move(dir)), doorDir_(std::move(doorDir)) {}

  const fs::path& dir() const { return dir_; }
  const fs::path& doorDir() const { return doorDir_; }
  fs::path config() const { return dir_ / "node.cfg"; }

  // Makes the folder and writes node.cfg and door32.sys; what went wrong, if
  // anything, including paths too long for the door's fixed-width fields.
  std::optional<std::string> write(const CallInfo& call) const;

  // "/C" and the path to node.cfg as the door, running in its own folder,
  // reads it: the shorter of the relative and the absolute path.
  std::string configSwitch() const;
  // The switches a BBS passes for a call on an inherited descriptor.
  std::vector<std::string> doorArguments(const CallInfo& call) const;
  // The switches for the launch mode: /H with the descriptor, /I for a door
  // on standard I/O, /P with the port the BBS listens on for connect-back.
  std::vector<std::string> doorArguments(const CallInfo& call, LaunchMode mode, int connectPort = 0) const;

 private:
  fs::path dir_;
  fs::path doorDir_;
};

}  // namespace bbs
