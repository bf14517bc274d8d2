#pragma once
// A door run the way a BBS runs it, for end-to-end tests of any door: a
// scratch folder with the door's folder and one node folder, the door
// started from its binary (the test names it, e.g. doorBinary("gallop")),
// the launcher, and a caller whose screen is a libvterm terminal.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/VtermScreen.h"
#include "tools/bbs/BuildOutputs.h"
#include "tools/node/DoorProcess.h"
#include "tools/node/NodeFolder.h"
#include "tools/bbs/TelnetCaller.h"

namespace e2e {

namespace fs = std::filesystem;
using bbs::CallInfo;
using bbs::DoorProcess;
using bbs::DoorStart;
using bbs::doorBinary;
using bbs::launcherBinary;

std::int64_t nowMs();

// The doors a test starts run their own time kDoorClockSpeed times as fast
// as real time (DOORS_CLOCK_SPEED in this program's environment, which the
// launcher and the doors inherit), so that the race and the doors' pauses
// take seconds; the harness's own waits stay real time. A test that must
// see a door at its real pace (how soon it ends after a hang-up, a caller's
// answer within the door's wait, the real race) holds a RealDoorTime while
// it starts that door.
constexpr int kDoorClockSpeed = 20;
class RealDoorTime {
 public:
  RealDoorTime();
  ~RealDoorTime();
  RealDoorTime(const RealDoorTime&) = delete;
  RealDoorTime& operator=(const RealDoorTime&) = delete;
};

// A fresh folder under /tmp holding the door's folder ("door") and one node
// folder ("node1"); removed with everything in it afterwards.
class DoorFolders {
 public:
  DoorFolders();
  ~DoorFolders();
  DoorFolders(const DoorFolders&) = delete;
  DoorFolders& operator=(const DoorFolders&) = delete;

  const fs::path& root() const { return root_; }
  fs::path door() const { return root_ / "door"; }
  fs::path node() const { return root_ / "node1"; }
  fs::path data() const { return door() / "data"; }
  bbs::NodeFolder nodeFolder() const { return bbs::NodeFolder(node(), door()); }

  // node.cfg and door32.sys for the call; false (with a test failure) when
  // they could not be written.
  bool writeCall(const CallInfo& call) const;
  // How the door is started in its folder, its errors going to door.log in
  // the node folder; the streams are the test's to fill in.
  DoorStart doorStart(const fs::path& binary, std::vector<std::string> args) const;

 private:
  fs::path root_;
};

// A caller whose screen shows what the door sent, as a terminal would.
class Caller : public bbs::TelnetCaller {
 public:
  // utf8: the caller's terminal decodes UTF-8 instead of code page 437.
  Caller(int readFd, int writeFd, bool telnet, bool utf8 = false);
  // Reads until the screen shows text; false when ms passed first.
  bool expect(std::string_view text, int ms = 10000);
  const VtermScreen& screen() const { return screen_; }

 private:
  VtermScreen screen_;
};

// The door started as a BBS starts it for a telnet caller: node.cfg and
// door32.sys written, the accepted socket passed with /H; line is node.cfg
// line 5 and more switches may follow the BBS's.
struct TelnetDoor {
  DoorProcess process;
  int caller = -1;  // the caller's end of the connection
};
// prepareLine, when given, sees both ends of the connection before the door
// starts (socket options).
TelnetDoor startTelnetDoor(const fs::path& binary, const DoorFolders& folders, std::string_view name,
                           int minutes = 30, int securityLevel = bbs::kOrdinaryCallerLevel,
                           std::string_view line = "TELNET", const std::vector<std::string>& moreArgs = {},
                           const std::function<void(int doorEnd, int callerEnd)>& prepareLine = {});

// door-launcher with --port 0 --once and the given arguments, its errors in
// launcher.log under root; port is the one it listens on, -1 when it did not
// say within bannerMs.
struct RunningLauncher {
  DoorProcess process;
  int port = -1;
};
RunningLauncher startLauncher(const fs::path& launcher, const fs::path& root, std::vector<std::string> args,
                              int bannerMs = 5000);

}  // namespace e2e

// One step of a scripted caller: wait for a text on the caller's screen, then
// type. A missed text fails the test with the screen as the caller saw it.
#define STEP(caller, text, keys)                                                                          \
  do {                                                                                                    \
    ASSERT_TRUE((caller).expect(text)) << "waiting for " << (text) << "\n" << (caller).screen().dump(); \
    (caller).send(keys);                                                                                  \
  } while (0)
