// What the door's key wait costs: one readKey with the real clock, as the
// door waits at a prompt, then the process's CPU time over the wait.
//   idle_wait local [seconds]   the sysop's terminal is the keyboard; the
//                               key comes from whoever types (bench script)
//   idle_wait telnet [seconds]  a caller on a telnet link over a socket
//                               pair, who types a key after the seconds
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "comm/CommLink.h"
#include "console/Clock.h"
#include "engine/DoorContext.h"
#include "engine/KeyInput.h"
#include "engine/LinkSetup.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/StatusBar.h"
#include "engine/SysopTerminal.h"

using namespace engine;

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void setUpSession(bool local) {
  session().door.minutesAllowed = 60;
  session().door.node = 1;
  session().user.userName = "Bench Caller";
  session().line.kind = local ? CallerLineKind::Local : CallerLineKind::Telnet;
  session().engine.statusFore = 15;
  session().engine.statusBack = 1;
  session().engine.idleLimit = 4;
  session().engine.programName = "idle_wait";
  console::LocalTime t = doorContext().clock().now();
  session().engine.startHour = static_cast<std::uint16_t>(t.hour);
  session().engine.startMinute = static_cast<std::uint16_t>(t.minute);
  session().engine.startSecond = static_cast<std::uint16_t>(t.second);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "local";
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 30;
  const bool local = mode != "telnet";
  int callerEnd = -1;
  std::thread caller;
  DoorContextScope context;  // the session this benchmark runs in

  try {
    setUpSession(local);
    if (local) {
      wantSysopTerminal(true);
      showSysopTerminal();
    } else {
      int ends[2];
      if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        std::perror("socketpair");
        return 1;
      }
      session().line.handle = ends[0];
      callerEnd = ends[1];
      openSessionLink(session().line);
      caller = std::thread([callerEnd, seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        [[maybe_unused]] ssize_t n = write(callerEnd, "k", 1);
      });
    }
    refreshStatusBar(0);

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    readKey();
    const double cpu = cpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (caller.joinable()) caller.join();
    releaseSessionLink();
    leaveSysopTerminal({});
    std::fprintf(stderr, "readKey (%s): waited %.1f s, CPU %.2f ms = %.4f %% of one core\n", mode.c_str(), wall,
                 cpu * 1000, 100.0 * cpu / wall);
  } catch (const SessionExit& e) {
    if (caller.joinable()) caller.join();
    leaveSysopTerminal({});
    std::fprintf(stderr, "the session ended with code %d\n", e.code);
    return 1;
  }
  if (callerEnd >= 0) close(callerEnd);
  return 0;
}
