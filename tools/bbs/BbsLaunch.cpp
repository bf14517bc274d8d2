/*
 * Starts one door for one caller the way a profile says. openLine makes the descriptors the
 * profile calls for. startBbsDoor writes the drop file, builds the door's command line or a
 * wrapper script, and starts the process on the door's ends. It then closes the launcher's copies
 * of those ends and starts the relay on the BBS's end. Any failure before the start closes
 * everything opened so far, the caller's socket included, and returns a door with only its problem
 * set.
 */
#include "tools/bbs/BbsLaunch.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "tools/bbs/BbsCommandLine.h"
#include "tools/bbs/BbsDropFile.h"
#include "tools/bbs/LoopbackConnection.h"
#include "tools/bbs/LoopbackListener.h"
#include "tools/bbs/PseudoTerminal.h"

namespace bbs {

namespace {

// Resetting to -1 keeps a second call from closing a number the system may have reused.
void closeIf(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The ends of the line, the door's and the BBS's.
struct Line {
  int doorHandle = -1;  // the socket the door is told of (/H, DOOR32.SYS line 2)
  int doorIn = -1, doorOut = -1;
  int bbsEnd = -1;    // the BBS's end of a passthru socket or pseudo-terminal
  int listener = -1;  // connect-back
  int port = 0;
  int droppedPty = -1;
  bool pty = false;
  std::string problem;
};

// On failure the problem is set, and descriptors already opened stay in the Line for the fail path
// to close.
Line openLine(const BbsProfile& profile, int caller) {
  Line line;
  // WWIV forks its door with the caller's socket open and names it on
  // DOOR32.SYS line 2 whatever the exec mode.
  if (profile.handleLine == HandleLine::socket) line.doorHandle = caller;
  switch (profile.way) {
    case CallerWay::telnetSocket:
      line.doorHandle = caller;
      break;
    case CallerWay::passthruSocket: {
      const LoopbackConnection pair = openLoopbackConnection();
      // When this fails, doorHandle and bbsEnd are both -1, because openLoopbackConnection closes
      // its half-made end.
      if (pair.accepted < 0) line.problem = "cannot make the passthru socket";
      line.doorHandle = pair.accepted;
      line.bbsEnd = pair.caller;
      break;
    }
    case CallerWay::cookedPty: {
      const PseudoTerminal pty = openPseudoTerminal(profile.ptyRows);
      if (pty.master < 0) line.problem = "no pseudo-terminal";
      line.bbsEnd = pty.master;
      line.doorIn = line.doorOut = pty.slave;
      line.pty = true;
      break;
    }
    case CallerWay::connectBack: {
      LoopbackListener listener(0, 1);
      if (!listener.ok()) {
        line.problem = "cannot listen for the door: " + listener.error();
        break;
      }
      line.port = listener.port();
      // The duplicate is close-on-exec and numbered 3 or higher, so the door's standard streams
      // are left free and the door does not inherit the listener. It is kept in line.listener past
      // this block.
      line.listener = fcntl(listener.fd(), F_DUPFD_CLOEXEC, 3);
      if (profile.droppedPty) {
        const PseudoTerminal pty = openPseudoTerminal(profile.ptyRows);
        line.droppedPty = pty.master;
        line.doorIn = line.doorOut = pty.slave;
        // A failed pseudo-terminal sets no problem; the door then starts with no terminal and its
        // ends stay -1.
        line.pty = pty.master >= 0;
      }
      break;
    }
  }
  return line;
}

}  // namespace

// Only droppedPty is owned by raw descriptor, so it is the only thing closed here.
BbsDoor::~BbsDoor() { closeIf(droppedPty); }

BbsDoor::BbsDoor(BbsDoor&& other) noexcept
    : process(std::move(other.process)),
      relay(std::move(other.relay)),
      droppedPty(other.droppedPty),
      dropFolder(std::move(other.dropFolder)),
      problem(std::move(other.problem)) {
  // The moved-from door gives up the descriptor, so it is closed exactly once.
  other.droppedPty = -1;
}

BbsDoor& BbsDoor::operator=(BbsDoor&& other) noexcept {
  if (this != &other) {
    // Closing the current descriptor before taking the other's keeps it from leaking.
    closeIf(droppedPty);
    process = std::move(other.process);
    relay = std::move(other.relay);
    droppedPty = other.droppedPty;
    other.droppedPty = -1;
    dropFolder = std::move(other.dropFolder);
    problem = std::move(other.problem);
  }
  return *this;
}

BbsDoor startBbsDoor(const BbsDoorRequest& request) {
  const BbsProfile& profile = *request.profile;
  BbsDoor result;
  result.dropFolder = bbsDropFolder(profile, request.base, request.call.node);
  int caller = request.caller;
  Line line = openLine(profile, caller);
  // A pseudo-terminal slave serves as both doorIn and doorOut, so doorOut is closed only when it
  // is distinct. doorHandle is closed only when it is not the caller, which is always closed last.
  auto fail = [&](std::string why) {
    for (int fd : {line.doorIn, line.bbsEnd, line.listener, line.droppedPty})
      if (fd >= 0) close(fd);
    if (line.doorOut >= 0 && line.doorOut != line.doorIn) close(line.doorOut);
    if (line.doorHandle >= 0 && line.doorHandle != caller) close(line.doorHandle);
    close(caller);
    result.problem = std::move(why);
    return std::move(result);
  };
  if (!line.problem.empty()) return fail(line.problem);

  CallInfo call = request.call;
  call.handle = line.doorHandle;
  if (auto problem = writeBbsDropFile(profile, request.base, call)) return fail(*problem);

  CodeValues values;
  values.dropPath = bbsDropPath(profile, request.base, call.node);
  values.base = request.base;
  values.handle = line.doorHandle;
  values.node = call.node;
  values.port = line.port;
  values.minutes = call.minutes;

  DoorStart start;
  start.folder = profile.startIn == StartIn::bbsRoot ? request.base : request.doorDir;
  if (profile.wrapperScript) {
    const fs::path script = result.dropFolder / "rundoor.sh";
    // The script's write is not checked. /bin/sh runs it with the node as its first argument, as
    // the wrapper profile expects.
    std::ofstream(script, std::ios::binary | std::ios::trunc) << bbsWrapperScript(profile, request.door, values);
    start.binary = "/bin/sh";
    start.args = {script.string(), std::to_string(call.node)};
  } else {
    start.binary = request.door;
    start.args = bbsDoorArguments(profile, values);
  }
  // Extra arguments follow the profile's arguments, or the script and node.
  start.args.insert(start.args.end(), request.extra.begin(), request.extra.end());
  start.log = result.dropFolder / "door.log";
  start.in = line.doorIn;
  start.out = line.doorOut;
  start.controllingTty = line.pty;
  start.errorsToOut = line.pty && profile.errors == ErrorStream::callerLine;
  start.keepOpen = line.doorHandle;
  if (profile.bbsDev) start.environment.push_back("BBSDEV_DRP=" + values.dropPath.string());
  // The BBS's own ends stay with the BBS.
  for (int fd : {caller, line.bbsEnd})
    if (fd >= 0 && fd != line.doorHandle) fcntl(fd, F_SETFD, FD_CLOEXEC);
  result.process = DoorProcess::start(start);

  // The door has its own copies of its ends.
  closeIf(line.doorIn);
  if (line.doorOut != line.doorIn) closeIf(line.doorOut);
  line.doorOut = -1;
  // When the handle is the caller's socket it is not closed here; the relay or the telnetSocket
  // case below deals with it.
  if (line.doorHandle != caller) closeIf(line.doorHandle);
  // The door now owns the dropped pseudo-terminal, so the fail path's copy must not be closed
  // again.
  result.droppedPty = line.droppedPty;

  RelayOptions options;
  options.lfToCrLf = profile.lfToCrLf;
  // A BBS that signals the door keeps its side open until the signal.
  options.holdDoorSide = profile.end == DoorEnd::hupTermKill || profile.end == DoorEnd::kill;
  options.doubleIac = profile.doublesIac;
  options.skipIacThree = profile.callerBytes == CallerBytes::skipIacThree;
  // -1 when there is no dropped pseudo-terminal.
  options.drain = result.droppedPty;
  switch (profile.way) {
    case CallerWay::telnetSocket:
      // The door has its own copy of the socket, and the BBS keeps no connection here.
      close(caller);
      break;
    case CallerWay::passthruSocket:
    case CallerWay::cookedPty:
      result.relay = TelnetRelay::start(caller, line.bbsEnd, line.bbsEnd, options);
      break;
    case CallerWay::connectBack:
      result.relay = TelnetRelay::startConnectBack(
          caller, line.listener, profile.connectWaitMs > 0 ? profile.connectWaitMs : request.connectBackWaitMs, options);
      break;
  }
  // The relay may already be running, so problem is only a note and the result is returned as is.
  if (!result.process.running()) result.problem = "cannot start the door";
  return result;
}

}  // namespace bbs
