// door-server: runs the doors for the callers of many BBSes over RLogin
// (RFC 1282). A board's BBS connects with server-user "[TAG]alias" and
// terminal "xtrn=DOOR"; the server checks the board and starts the door on a
// node folder of its own, the connection handed over as a raw socket.
//
//   door-server --config FILE [--check]
//
// --check reads the configuration, says what is wrong with it, if anything,
// and exits (0 when it is good). Without it the server listens until
// SIGTERM or SIGINT; "listening on ADDRESS port N" is the first line on
// standard output. One line per connection goes to the configured log, or
// to standard error.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "server/ServerConfig.h"
#include "server/posix/DoorServer.h"

namespace {

constexpr const char* kUsage =
    "usage: door-server --config FILE [--check]\n"
    "  --config FILE  the server's INI file ([server], [door NAME], [bbs TAG])\n"
    "  --check        check the file, say what is wrong and exit\n";

}  // namespace

int main(int argc, char** argv) {
  std::string config;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--config" && i + 1 < argc) {
      config = argv[++i];
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "door-server: unknown argument '%s'\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (config.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  doorserver::ConfigRead read = doorserver::readServerConfig(config);
  if (!read.error.empty()) {
    std::fprintf(stderr, "door-server: %s\n", read.error.c_str());
    return 1;
  }
  if (check) {
    std::printf("door-server: %s is good: %zu doors, %zu boards, %d nodes\n", config.c_str(),
                read.config.doors.size(), read.config.boards.size(), read.config.nodes);
    return 0;
  }
  int logFd = 2;
  if (!read.config.log.empty()) {
    logFd = open(read.config.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (logFd < 0) {
      std::fprintf(stderr, "door-server: cannot open the log %s: %s\n", read.config.log.c_str(), std::strerror(errno));
      return 1;
    }
  }
  const std::string listen = read.config.listen;
  doorserver::DoorServer server(std::move(read.config), logFd);
  if (const std::string problem = server.open(); !problem.empty()) {
    std::fprintf(stderr, "door-server: %s\n", problem.c_str());
    return 1;
  }
  std::printf("listening on %s port %d\n", listen.c_str(), server.port());
  std::fflush(stdout);
  return server.run();
}
