#pragma once
// One door started for one caller the way a BBS profile says: the line made
// (the caller's socket, a passthru socket, a pseudo-terminal or a port to
// connect back to), the drop file written, the command line filled in, the
// door's streams set up and the BBS's telnet side started where the BBS
// keeps the caller's connection.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/bbs/BbsProfile.h"
#include "tools/node/DoorProcess.h"
#include "tools/node/NodeFolder.h"
#include "tools/bbs/TelnetRelay.h"

namespace bbs {

struct BbsDoorRequest {
  const BbsProfile* profile = nullptr;
  int caller = -1;  // the accepted telnet connection; taken
  CallInfo call;    // node, caller's number, name, level, minutes
  fs::path door;
  fs::path doorDir;
  fs::path base;  // the BBS's folder, below which it writes drop files
  std::vector<std::string> extra;  // further door arguments
  int connectBackWaitMs = 15000;
};

struct BbsDoor {
  BbsDoor() = default;
  ~BbsDoor();
  BbsDoor(BbsDoor&& other) noexcept;
  BbsDoor& operator=(BbsDoor&& other) noexcept;

  DoorProcess process;
  std::unique_ptr<TelnetRelay> relay;  // where the BBS keeps the caller's connection
  int droppedPty = -1;                  // a terminal the BBS reads and throws away (ENiGMA's socket mode)
  fs::path dropFolder;                 // where the drop file and door.log are
  std::string problem;                 // why it did not start
};

BbsDoor startBbsDoor(const BbsDoorRequest& request);

}  // namespace bbs
