// A small stand-in for a BBS on this machine: it takes telnet callers on a
// loopback port and starts the door for each, the way a BBS does. For every
// caller it makes a node folder with node.cfg and door32.sys and runs the door
// (put into the door folder first, a hard link or a copy, since a door's
// folder is the one that holds its program) in the door folder with
//   /H<socket> /N<node> /C<path to node.cfg>
// the accepted socket staying open across exec. Other BBSes start doors
// other ways, and --mode plays each of them (the launcher then does the
// telnet side itself and relays):
//   descriptor    /H<socket>, as above (the default)
//   stdio         /I, the door's standard input and output two pipes
//   pty           /I, the door's standard input and output a pseudo-terminal
//   connect-back  /P<port>: the launcher listens on a fresh loopback port
//                 and waits for the door to connect to it
// --utf8 writes UTF8 on node.cfg line 7, for a caller with a UTF-8 terminal.
// --no-ansi writes 0 for the caller's emulation (DOOR32.SYS line 10), as
// WWIV does for a chain whose ANSI is Optional.
// --bbs NAME plays one BBS of today as its own source shows it (see
// tools/bbs/BbsProfile.cpp): its command line, its way of handing over the
// caller, its drop file and its way of ending a door. No node.cfg is
// written then; --base is the BBS's own folder: the drop file goes where that
// BBS puts it below it, and a BBS that starts doors in its own folder
// (WWIV, Mystic, Talisman) starts the door there.
//
//   door-launcher --door PATH [--door-dir DIR] [--base DIR] [--port N]
//                 [--mode NAME | --bbs NAME] [--utf8] [--no-ansi]
//                 [--once] [--console] [--keep-nodes] [--name TEXT]
//                 [--minutes N] [--level N] [-- more door arguments]
//   door-launcher --help
//
// --help prints this usage. --port 0 takes any free port; the port in use is printed on the first line
// of standard output ("listening on 127.0.0.1:PORT"). With --once it serves
// one caller, then exits with the door's exit code. Without --console the
// door's standard input is /dev/null and its output goes to door.log in the
// node folder, as a BBS that starts doors without a console would have it.
// The door folder is made when missing. A node folder goes when its caller
// leaves (what the door wrote in door.log is passed on to standard error
// first) unless --keep-nodes keeps it for a look.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/bbs/BbsLaunch.h"
#include "tools/bbs/BbsProfile.h"
#include "tools/node/DoorInstall.h"
#include "tools/node/DoorProcess.h"
#include "tools/bbs/HangUpSignals.h"
#include "tools/node/LaunchMode.h"
#include "tools/bbs/LoopbackListener.h"
#include "tools/node/NodeFolder.h"
#include "tools/bbs/PseudoTerminal.h"
#include "tools/bbs/TelnetRelay.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path door;
  fs::path doorDir;
  fs::path base = "nodes";
  int port = 2323;
  bool once = false;
  bool console = false;
  bool keepNodes = false;
  std::string name;  // empty: "Guest N"
  int minutes = 60;
  // An ordinary caller's: a trial caller must not be the guest book's sysop.
  int level = bbs::kOrdinaryCallerLevel;
  bbs::LaunchMode mode = bbs::LaunchMode::descriptor;
  const bbs::BbsProfile* profile = nullptr;
  bool utf8 = false;
  bool noAnsi = false;
  std::vector<std::string> extra;
};

// How long a connect-back launch waits for the door to connect.
constexpr int kConnectBackWaitMs = 15000;
// How long the caller's end stays open for the door's last screen.
constexpr int kLastScreenMs = 3000;
// How often a BBS that signals doors looks for callers who left.
constexpr int kHangUpLookMs = 100;

constexpr const char* kUsage =
    "usage: door-launcher --door PATH [--door-dir DIR] [--base DIR] [--port N]\n"
    "                     [--mode NAME | --bbs NAME] [--utf8] [--no-ansi]\n"
    "                     [--once] [--console] [--keep-nodes] [--name TEXT] [--minutes N]\n"
    "                     [--level N]\n"
    "                     [-- door arguments]\n"
    "\n"
    "Takes telnet callers on 127.0.0.1:PORT (default 2323, 0 any free port) and starts the\n"
    "door for each in DIR (default: the door's folder; made when missing; the door program is\n"
    "linked or copied into it, as the door's folder is the one that holds its program) with /H<socket>\n"
    "/N<node> /C<node.cfg>, after writing node.cfg and door32.sys in BASE/nodeN (default:\n"
    "nodes). A node's folder is removed when its caller leaves.\n"
    "  --mode NAME   how the door gets the caller: descriptor (/H<socket>, the default),\n"
    "                stdio (/I on pipes), pty (/I on a pseudo-terminal) or connect-back\n"
    "                (/P<port>: the door connects to a loopback port); all but descriptor\n"
    "                have the launcher answer the telnet side\n"
    "  --bbs NAME    start the door as that BBS does: its command line, drop file, line and\n"
    "                hang-up (no node.cfg); NAME is one of the profiles listed below\n"
    "  --utf8        node.cfg line 7 UTF8: the door talks UTF-8 to the caller\n"
    "  --no-ansi     the drop file says the caller has no ANSI (DOOR32.SYS line 10 0)\n"
    "  --once        serve one caller, then exit with the door's exit code\n"
    "  --console     the door keeps this terminal (else its output goes to door.log)\n"
    "  --keep-nodes  keep each node's folder and door.log after its caller leaves\n"
    "  --name TEXT   the caller's name (default: Guest N)\n"
    "  --minutes N   the caller's time left (default 60)\n"
    "  --level N     the caller's security level (default 10, an ordinary caller)\n";

int childPipe[2] = {-1, -1};

extern "C" void onChild(int) {
  const int saved = errno;
  const char token = 1;
  [[maybe_unused]] ssize_t ignored = write(childPipe[1], &token, 1);
  errno = saved;
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "door-launcher: %s\n%sprofiles: %s\n", why, kUsage, bbs::bbsProfileNames().c_str());
  std::exit(2);
}

int number(const char* text, const char* what) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 0 || value > 65535)
    usage((std::string("not a number for ") + what + ": " + text).c_str());
  return static_cast<int>(value);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage((arg + " needs a value").c_str());
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::printf("%sprofiles: %s\n", kUsage, bbs::bbsProfileNames().c_str());
      std::exit(0);
    } else if (arg == "--door") o.door = value();
    else if (arg == "--door-dir") o.doorDir = value();
    else if (arg == "--base") o.base = value();
    else if (arg == "--port") o.port = number(value(), "--port");
    else if (arg == "--mode") {
      const char* name = value();
      const std::optional<bbs::LaunchMode> mode = bbs::launchModeNamed(name);
      if (!mode) usage((std::string("--mode is one of ") + bbs::launchModeNames() + ", not " + name).c_str());
      o.mode = *mode;
    } else if (arg == "--bbs") {
      const char* name = value();
      o.profile = bbs::bbsProfileNamed(name);
      if (!o.profile) usage((std::string("--bbs is one of ") + bbs::bbsProfileNames() + ", not " + name).c_str());
    } else if (arg == "--utf8") o.utf8 = true;
    else if (arg == "--no-ansi") o.noAnsi = true;
    else if (arg == "--once") o.once = true;
    else if (arg == "--console") o.console = true;
    else if (arg == "--keep-nodes") o.keepNodes = true;
    else if (arg == "--name") o.name = value();
    else if (arg == "--minutes") o.minutes = number(value(), "--minutes");
    else if (arg == "--level") o.level = number(value(), "--level");
    else if (arg == "--") {
      o.extra.assign(argv + i + 1, argv + argc);
      break;
    } else {
      usage(("unknown argument " + arg).c_str());
    }
  }
  if (o.door.empty()) usage("--door is required");
  if (o.profile && o.console) usage("--console and --bbs: the BBS decides the door's streams");
  if (o.console && (o.mode == bbs::LaunchMode::stdio || o.mode == bbs::LaunchMode::pty))
    usage("--console needs the door's standard streams, which --mode stdio and pty give to the caller");
  std::error_code ec;
  o.door = fs::absolute(o.door, ec);
  if (access(o.door.c_str(), X_OK) != 0) usage(("cannot run " + o.door.string()).c_str());
  if (o.doorDir.empty()) o.doorDir = o.door.parent_path();
  o.doorDir = fs::weakly_canonical(fs::absolute(o.doorDir, ec), ec);
  fs::create_directories(o.doorDir, ec);
  if (!fs::is_directory(o.doorDir)) usage(("cannot make the door folder " + o.doorDir.string()).c_str());
  // The door takes the folder of its program for its own, as installed.
  const bbs::InstalledDoor installed = bbs::installDoor(o.door, o.doorDir);
  if (installed.program.empty()) usage(installed.problem.c_str());
  o.door = installed.program;
  fs::create_directories(o.base, ec);
  o.base = fs::weakly_canonical(fs::absolute(o.base, ec), ec);
  if (!fs::is_directory(o.base)) usage(("cannot make the base folder " + o.base.string()).c_str());
  return o;
}

struct Node {
  int number = 0;
  bbs::BbsDoor door;
  fs::path folder;  // the node's folder, door.log in it
  bool hangUpSeen = false;
  bbs::HangUpSignals signals;  // the BBS's signals once the caller left
};

fs::path nodeDir(const Options& o, int node) { return o.base / ("node" + std::to_string(node)); }

// The caller has gone: the door's log is passed on, then the folder goes.
void clearNode(const Options& o, const fs::path& dir) {
  if (o.keepNodes) return;
  if (FILE* log = std::fopen((dir / "door.log").c_str(), "rb")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, log)) > 0) std::fwrite(buffer, 1, n, stderr);
    std::fclose(log);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// The door's ends of the line and the launcher's, for a mode that relays.
struct DoorLine {
  int doorIn = -1, doorOut = -1;      // the door's standard streams
  int toDoor = -1, fromDoor = -1;     // the relay's ends
  int listener = -1, port = 0;        // connect-back
  std::string problem;
};

DoorLine failedLine(std::string why) {
  DoorLine line;
  line.problem = std::move(why);
  return line;
}

DoorLine openDoorLine(bbs::LaunchMode mode) {
  DoorLine line;
  if (mode == bbs::LaunchMode::stdio) {
    int keys[2], screen[2];
    if (pipe2(keys, O_CLOEXEC) != 0) return failedLine("no pipe");
    if (pipe2(screen, O_CLOEXEC) != 0) {
      close(keys[0]);
      close(keys[1]);
      return failedLine("no pipe");
    }
    line.doorIn = keys[0];
    line.toDoor = keys[1];
    line.fromDoor = screen[0];
    line.doorOut = screen[1];
  } else if (mode == bbs::LaunchMode::pty) {
    const bbs::PseudoTerminal pty = bbs::openPseudoTerminal();
    if (pty.master < 0) return failedLine("no pseudo-terminal");
    line.toDoor = line.fromDoor = pty.master;
    line.doorIn = line.doorOut = pty.slave;
  } else if (mode == bbs::LaunchMode::connectBack) {
    // A fresh port per caller, as the BBSes that work this way do.
    bbs::LoopbackListener listener(0, 1);
    if (!listener.ok()) return failedLine("cannot listen for the door: " + listener.error());
    line.port = listener.port();
    line.listener = fcntl(listener.fd(), F_DUPFD_CLOEXEC, 3);
    if (line.listener < 0) return failedLine("cannot keep the listener for the door");
  }
  return line;
}

void closeDoorSide(DoorLine& line) {
  if (line.doorIn >= 0) close(line.doorIn);
  if (line.doorOut >= 0 && line.doorOut != line.doorIn) close(line.doorOut);
  line.doorIn = line.doorOut = -1;
}

int lowestFreeNode(const std::vector<Node>& running) {
  for (int node = 1;; ++node) {
    bool taken = false;
    for (const Node& n : running) taken = taken || n.number == node;
    if (!taken) return node;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);

  if (pipe2(childPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  struct sigaction action {};
  action.sa_handler = onChild;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  sigaction(SIGCHLD, &action, nullptr);

  bbs::LoopbackListener listener(o.port, bbs::kCallerBacklog);
  if (!listener.ok()) {
    std::fprintf(stderr, "door-launcher: cannot listen on 127.0.0.1:%d: %s\n", o.port, listener.error().c_str());
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", listener.port());
  std::fflush(stdout);

  std::vector<Node> running;
  int callers = 0;
  int lastExit = 0;
  for (;;) {
    pollfd fds[2] = {{childPipe[0], POLLIN, 0}, {listener.fd(), POLLIN, 0}};
    // A BBS that signals a door whose caller left looks often.
    const bool watching = o.profile && o.profile->end != bbs::DoorEnd::closeLine && !running.empty();
    const int rc = poll(fds, listener.ok() ? 2 : 1, watching ? kHangUpLookMs : -1);
    if (rc < 0 && errno != EINTR) return 1;

    for (Node& node : running) {
      // A BBS that kills its doors kills one that never connected back too.
      const bool noDoor = node.door.relay && o.profile && o.profile->end == bbs::DoorEnd::kill &&
                          node.door.relay->doorNeverCame();
      if (!node.hangUpSeen && node.door.relay && (node.door.relay->callerGone() || noDoor)) {
        node.hangUpSeen = true;
        std::fprintf(stderr, "door-launcher: node %d: %s\n", node.number,
                     noDoor ? "the door did not connect in time" : "the caller hung up");
        if (o.profile) node.signals = bbs::HangUpSignals(o.profile->end);
      }
      node.signals.send(node.door.process.pid());
    }

    if (fds[0].revents) {
      char sink[64];
      while (read(childPipe[0], sink, sizeof sink) > 0) {
      }
      for (auto it = running.begin(); it != running.end();) {
        if (const std::optional<int> code = it->door.process.exited()) {
          lastExit = *code;
          if (it->door.relay) it->door.relay->finish(kLastScreenMs);
          std::fprintf(stderr, "door-launcher: node %d: door ended with code %d\n", it->number, lastExit);
          clearNode(o, it->folder);
          it = running.erase(it);
        } else {
          ++it;
        }
      }
      if (o.once && !listener.ok() && running.empty()) return lastExit;
    }

    if (listener.ok() && (fds[1].revents & POLLIN)) {
      const int client = listener.accept();
      if (client < 0) continue;
      bbs::CallInfo call;
      call.handle = client;
      call.callerNumber = ++callers;
      call.node = lowestFreeNode(running);
      call.name = o.name.empty() ? "Guest " + std::to_string(call.callerNumber) : o.name;
      call.minutes = o.minutes;
      call.securityLevel = o.level;
      call.utf8 = o.utf8;
      if (o.noAnsi) call.emulation = 0;
      if (o.profile) {
        bbs::BbsDoorRequest request;
        request.profile = o.profile;
        request.caller = client;
        request.call = call;
        request.door = o.door;
        request.doorDir = o.doorDir;
        request.base = o.base;
        request.extra = o.extra;
        request.connectBackWaitMs = kConnectBackWaitMs;
        Node node;
        node.number = call.node;
        node.door = bbs::startBbsDoor(request);
        node.folder = node.door.dropFolder;
        if (!node.door.problem.empty()) {
          std::fprintf(stderr, "door-launcher: node %d: %s\n", call.node, node.door.problem.c_str());
          if (!node.door.process.running()) {
            clearNode(o, node.folder);
            if (o.once) return 1;
            continue;
          }
        }
        std::fprintf(stderr, "door-launcher: node %d: caller %d connected as on %s, door pid %d\n", call.node,
                     call.callerNumber, o.profile->name, static_cast<int>(node.door.process.pid()));
        running.push_back(std::move(node));
        if (o.once) listener.close();
        continue;
      }
      if (o.mode != bbs::LaunchMode::descriptor) call.handle = 0;  // the BBS keeps the socket
      const bbs::NodeFolder folder(nodeDir(o, call.node), o.doorDir);
      if (auto problem = folder.write(call)) {
        std::fprintf(stderr, "door-launcher: node %d: %s\n", call.node, problem->c_str());
        close(client);
        clearNode(o, nodeDir(o, call.node));
        if (o.once) return 1;
        continue;
      }
      DoorLine line = openDoorLine(o.mode);
      if (!line.problem.empty()) {
        std::fprintf(stderr, "door-launcher: node %d: %s\n", call.node, line.problem.c_str());
        close(client);
        if (o.once) return 1;
        continue;
      }
      bbs::DoorStart start;
      start.binary = o.door;
      start.folder = o.doorDir;
      start.args = folder.doorArguments(call, o.mode, line.port);
      start.args.insert(start.args.end(), o.extra.begin(), o.extra.end());
      start.console = o.console;
      start.log = folder.dir() / "door.log";
      // In the relaying modes the caller's socket stays with the BBS.
      if (o.mode != bbs::LaunchMode::descriptor) fcntl(client, F_SETFD, FD_CLOEXEC);
      start.in = line.doorIn;
      start.out = line.doorOut;
      bbs::DoorProcess door = bbs::DoorProcess::start(start);
      closeDoorSide(line);  // the door has its own copies
      std::unique_ptr<bbs::TelnetRelay> relay;
      if (o.mode == bbs::LaunchMode::connectBack)
        relay = bbs::TelnetRelay::startConnectBack(client, line.listener, kConnectBackWaitMs);
      else if (o.mode != bbs::LaunchMode::descriptor)
        relay = bbs::TelnetRelay::start(client, line.toDoor, line.fromDoor);
      else
        close(client);  // the door has its own copy
      if (!door.running()) {
        std::fprintf(stderr, "door-launcher: cannot start a door: %s\n", std::strerror(errno));
        clearNode(o, nodeDir(o, call.node));
        if (o.once) return 1;
        continue;
      }
      std::fprintf(stderr, "door-launcher: node %d: caller %d connected, door pid %d\n", call.node,
                   call.callerNumber, static_cast<int>(door.pid()));
      Node node;
      node.number = call.node;
      node.door.process = std::move(door);
      node.door.relay = std::move(relay);
      node.folder = nodeDir(o, call.node);
      running.push_back(std::move(node));
      if (o.once) listener.close();
    }
  }
}
