// A small stand-in for a BBS on this machine: it takes telnet callers on a
// loopback port and starts the door for each, the way a BBS does. For every
// caller it makes a node folder with node.cfg and door32.sys and runs the door
// in the door folder with
//   /H<socket> /N<node> /C<path to node.cfg>
// the accepted socket staying open across exec.
//
//   door-launcher --door PATH [--door-dir DIR] [--base DIR] [--port N]
//                 [--once] [--console] [--name TEXT] [--minutes N]
//                 [-- more door arguments]
//
// --port 0 takes any free port; the port in use is printed on the first line
// of standard output ("listening on 127.0.0.1:PORT"). With --once it serves
// one caller, then exits with the door's exit code. Without --console the
// door's standard input is /dev/null and its output goes to door.log in the
// node folder, as a BBS that starts doors without a console would have it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The door keeps these texts in fields of fixed width.
constexpr std::size_t kMaxDirectory = 80;   // drop-file and door directories
constexpr std::size_t kMaxConfigName = 60;  // the /C value

struct Options {
  fs::path door;
  fs::path doorDir;
  fs::path base = "nodes";
  int port = 2323;
  bool once = false;
  bool console = false;
  std::string name;  // empty: "Guest N"
  int minutes = 60;
  std::vector<std::string> extra;
};

int childPipe[2] = {-1, -1};

extern "C" void onChild(int) {
  const int saved = errno;
  const char token = 1;
  [[maybe_unused]] ssize_t ignored = write(childPipe[1], &token, 1);
  errno = saved;
}

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "door-launcher: %s\n"
               "usage: door-launcher --door PATH [--door-dir DIR] [--base DIR] [--port N]\n"
               "                     [--once] [--console] [--name TEXT] [--minutes N] [-- door arguments]\n",
               why);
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
    if (arg == "--door") o.door = value();
    else if (arg == "--door-dir") o.doorDir = value();
    else if (arg == "--base") o.base = value();
    else if (arg == "--port") o.port = number(value(), "--port");
    else if (arg == "--once") o.once = true;
    else if (arg == "--console") o.console = true;
    else if (arg == "--name") o.name = value();
    else if (arg == "--minutes") o.minutes = number(value(), "--minutes");
    else if (arg == "--") {
      o.extra.assign(argv + i + 1, argv + argc);
      break;
    } else {
      usage(("unknown argument " + arg).c_str());
    }
  }
  if (o.door.empty()) usage("--door is required");
  std::error_code ec;
  o.door = fs::absolute(o.door, ec);
  if (access(o.door.c_str(), X_OK) != 0) usage(("cannot run " + o.door.string()).c_str());
  if (o.doorDir.empty()) o.doorDir = o.door.parent_path();
  o.doorDir = fs::weakly_canonical(fs::absolute(o.doorDir, ec), ec);
  if (!fs::is_directory(o.doorDir)) usage(("no door folder " + o.doorDir.string()).c_str());
  fs::create_directories(o.base, ec);
  o.base = fs::weakly_canonical(fs::absolute(o.base, ec), ec);
  if (!fs::is_directory(o.base)) usage(("cannot make the base folder " + o.base.string()).c_str());
  return o;
}

int listenOnLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0) {
    std::fprintf(stderr, "door-launcher: cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
    std::exit(1);
  }
  return fd;
}

int boundPort(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

// Lines as a DOS BBS writes them.
bool writeLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  return static_cast<bool>(out);
}

std::string asDirectory(const fs::path& dir) {
  std::string text = dir.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// The shorter of the relative and the absolute path, so that it fits the
// door's field where it can.
std::string configArgument(const fs::path& config, const fs::path& doorDir) {
  std::error_code ec;
  const std::string relative = fs::relative(config, doorDir, ec).string();
  const std::string absolute = config.string();
  return !ec && !relative.empty() && relative.size() < absolute.size() ? relative : absolute;
}

struct Caller {
  int node = 0;
  int number = 0;
  fs::path nodeDir;
};

std::optional<std::string> prepareNode(const Options& o, const Caller& c, int socketFd) {
  std::error_code ec;
  fs::create_directories(c.nodeDir, ec);
  if (ec) return "cannot make " + c.nodeDir.string() + ": " + ec.message();
  const std::string dropDir = asDirectory(c.nodeDir);
  const std::string doorDir = asDirectory(o.doorDir);
  if (dropDir.size() > kMaxDirectory || doorDir.size() > kMaxDirectory)
    return "folder names longer than 80 characters do not fit the door's node.cfg fields";
  const std::string name = o.name.empty() ? "Guest " + std::to_string(c.number) : o.name;
  const std::string node = std::to_string(c.node);
  if (!writeLines(c.nodeDir / "node.cfg", {"DOOR32", dropDir, "Loopback BBS", "Sysop", "TELNET", doorDir}))
    return "cannot write node.cfg";
  if (!writeLines(c.nodeDir / "door32.sys",
                  {"2", std::to_string(socketFd), "115200", "Loopback BBS", std::to_string(c.number), name, name,
                   "100", std::to_string(o.minutes), "1", node}))
    return "cannot write door32.sys";
  if (configArgument(c.nodeDir / "node.cfg", o.doorDir).size() > kMaxConfigName)
    return "the path to node.cfg is longer than the door's 60-character /C field";
  return std::nullopt;
}

// In the child: the door's folder, its standard streams, then the door.
[[noreturn]] void runDoor(const Options& o, const Caller& c, const std::vector<std::string>& args) {
  if (chdir(o.doorDir.c_str()) != 0) {
    std::fprintf(stderr, "door-launcher: cannot enter %s: %s\n", o.doorDir.c_str(), std::strerror(errno));
    _exit(127);
  }
  if (!o.console) {
    const int in = open("/dev/null", O_RDONLY);
    const int log = open((c.nodeDir / "door.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in >= 0) dup2(in, 0);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(o.door.c_str(), argv.data());
  std::fprintf(stderr, "door-launcher: cannot start %s: %s\n", o.door.c_str(), std::strerror(errno));
  _exit(127);
}

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

int lowestFreeNode(const std::map<pid_t, Caller>& running) {
  for (int node = 1;; ++node) {
    bool taken = false;
    for (const auto& entry : running) taken = taken || entry.second.node == node;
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

  int listener = listenOnLoopback(o.port);
  std::printf("listening on 127.0.0.1:%d\n", boundPort(listener));
  std::fflush(stdout);

  std::map<pid_t, Caller> running;
  int callers = 0;
  int lastExit = 0;
  for (;;) {
    pollfd fds[2] = {{childPipe[0], POLLIN, 0}, {listener, POLLIN, 0}};
    const int rc = poll(fds, listener >= 0 ? 2 : 1, -1);
    if (rc < 0 && errno != EINTR) return 1;

    if (fds[0].revents) {
      char sink[64];
      while (read(childPipe[0], sink, sizeof sink) > 0) {
      }
      int status = 0;
      pid_t pid;
      while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
        auto found = running.find(pid);
        lastExit = exitCodeOf(status);
        if (found != running.end()) {
          std::fprintf(stderr, "door-launcher: node %d: door ended with code %d\n", found->second.node, lastExit);
          running.erase(found);
        }
      }
      if (o.once && listener < 0 && running.empty()) return lastExit;
    }

    if (listener >= 0 && (fds[1].revents & POLLIN)) {
      // Not close-on-exec: the door inherits the caller's socket.
      int client = accept(listener, nullptr, nullptr);
      if (client < 0) continue;
      if (client <= 2) {  // keep the door's standard streams apart from the caller
        const int moved = fcntl(client, F_DUPFD, 3);
        close(client);
        client = moved;
        if (client < 0) continue;
      }
      Caller c;
      c.number = ++callers;
      c.node = lowestFreeNode(running);
      c.nodeDir = o.base / ("node" + std::to_string(c.node));
      if (auto problem = prepareNode(o, c, client)) {
        std::fprintf(stderr, "door-launcher: node %d: %s\n", c.node, problem->c_str());
        close(client);
        if (o.once) return 1;
        continue;
      }
      std::vector<std::string> args = {o.door.string(), "/H" + std::to_string(client), "/N" + std::to_string(c.node),
                                       "/C" + configArgument(c.nodeDir / "node.cfg", o.doorDir)};
      args.insert(args.end(), o.extra.begin(), o.extra.end());
      const pid_t pid = fork();
      if (pid == 0) {
        runDoor(o, c, args);
      }
      close(client);  // the door has its own copy
      if (pid < 0) {
        std::fprintf(stderr, "door-launcher: cannot start a door: %s\n", std::strerror(errno));
        if (o.once) return 1;
        continue;
      }
      running[pid] = c;
      std::fprintf(stderr, "door-launcher: node %d: caller %d connected, door pid %d\n", c.node, c.number,
                   static_cast<int>(pid));
      if (o.once) {
        close(listener);
        listener = -1;
      }
    }
  }
}
