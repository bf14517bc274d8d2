// Many callers on one BBS: N telnet callers reach a door's main menu
// through one door-launcher on a loopback port, each door its own process
// as on a real BBS, and then it prints what the machine pays for them:
//   - the doors' CPU while every caller sits idle at the menu (utime+stime
//     of /proc/<pid>/stat), all doors together and per door, as % of one core,
//     and how often a door wakes meanwhile (schedstat, every thread);
//   - resident memory per door (VmRSS: median, max, total; PSS total, which
//     counts shared pages once);
//   - key to first byte: each caller in turn, the others idle, sends a key
//     that redraws the menu; median, p95 and worst.
// First for gallop, then for ledger32.
//
//   many_callers [--callers N] [--door gallop|ledger32|both] [--idle-seconds S]
//                [--start-window K] [--launcher PATH] [--build DIR]
//
// Defaults: 500 callers, both doors, 10 s idle, 8 callers on their way to
// the menu at once, the launcher and doors of this build. When something
// limits N (descriptors, processes, memory, ports, a caller who never
// reaches the menu) it says what and stops; every wait has a time limit, and
// the doors and the launcher are ended at the end and on Ctrl-C.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "CallerCrowd.h"
#include "LauncherRun.h"
#include "Percentiles.h"
#include "ProcFigures.h"
#include "RunLimits.h"
#include "tools/bbs/BuildOutputs.h"

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t stopRequested = 0;
extern "C" void onStop(int) { stopRequested = 1; }
bool stopped() { return stopRequested != 0; }

constexpr int kLauncherWaitMs = 10000;
// A door's start-up screens on a machine busy with other doors and builds.
constexpr int kStepMs = 30000;
constexpr int kKeyWaitMs = 5000;
constexpr int kSettleMs = 2000;
constexpr int kEndWaitMs = 20000;

struct Options {
  int callers = 500;
  std::vector<std::string> doors = {"gallop", "ledger32"};
  int idleSeconds = 10;
  int window = 8;
  fs::path build;
  fs::path launcher;
};

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr,
               "many_callers: %s\n"
               "usage: many_callers [--callers N] [--door gallop|ledger32|both] [--idle-seconds S]\n"
               "                    [--start-window K] [--launcher PATH] [--build DIR]\n",
               why.c_str());
  std::exit(2);
}

int positive(const char* text, const char* what) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < 1 || n > 1000000) usage(std::string(what) + " takes a number from 1, not " + text);
  return static_cast<int>(n);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--callers") o.callers = positive(value(), "--callers");
    else if (arg == "--idle-seconds") o.idleSeconds = positive(value(), "--idle-seconds");
    else if (arg == "--start-window") o.window = positive(value(), "--start-window");
    else if (arg == "--build") o.build = value();
    else if (arg == "--launcher") o.launcher = value();
    else if (arg == "--door") {
      const std::string door = value();
      if (door == "both") o.doors = {"gallop", "ledger32"};
      else if (door == "gallop" || door == "ledger32") o.doors = {door};
      else usage("--door is gallop, ledger32 or both, not " + door);
    } else if (arg == "--help" || arg == "-h") usage("many callers at a door's main menu");
    else usage("unknown argument " + arg);
  }
  if (o.build.empty()) o.build = bbs::buildDir();
  if (o.launcher.empty()) o.launcher = o.build / "tools" / "door-launcher";
  return o;
}

bench::Route routeOf(const std::string& door) {
  if (door == "gallop") return {{{"Quillona Software Presents", " "}, {"Quit Racing", ""}}, "?", "Quit Racing"};
  // Any key the menu does not know draws it again.
  return {{{"Copyright (c) Quillona Software", " "}, {"Enter Your Selection", ""}}, " ", "Enter Your Selection"};
}

// The guest book needs its questions, settings and screens in its folder:
// a copy of the build's, so that the run leaves the build's own alone.
bool fillDoorDir(const std::string& door, const fs::path& build, const fs::path& doorDir) {
  std::error_code ec;
  fs::create_directories(doorDir, ec);
  if (door != "ledger32") return !ec;
  for (const auto& entry : fs::directory_iterator(build / "door", ec))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), doorDir / entry.path().filename(), ec);
  return fs::exists(doorDir / "vl.que");
}

struct Idle {
  double wallS = 0;
  std::vector<double> perDoor;  // % of one core
  double totalTicks = 0, totalNs = 0, launcherPct = 0;
  std::vector<double> wakesPerSecond;  // per door
  int gone = 0;
};

Idle measureIdle(bench::CallerCrowd& crowd, const std::vector<pid_t>& doors, pid_t launcher, int seconds) {
  Idle idle;
  const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  std::vector<long long> ticks0, ns0, wakes0;
  for (const pid_t pid : doors) {
    ticks0.push_back(bench::cpuTicks(pid));
    ns0.push_back(bench::cpuNs(pid));
    wakes0.push_back(bench::wakeUps(pid));
  }
  const long long launcher0 = bench::cpuTicks(launcher);
  const auto start = std::chrono::steady_clock::now();
  crowd.idle(seconds * 1000);
  idle.wallS = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (std::size_t i = 0; i < doors.size(); ++i) {
    const long long ticks = bench::cpuTicks(doors[i]);
    if (ticks < 0 || ticks0[i] < 0) {
      ++idle.gone;
      continue;
    }
    idle.totalTicks += static_cast<double>(ticks - ticks0[i]);
    idle.totalNs += static_cast<double>(bench::cpuNs(doors[i]) - ns0[i]);
    idle.perDoor.push_back(100.0 * static_cast<double>(ticks - ticks0[i]) / hz / idle.wallS);
    idle.wakesPerSecond.push_back(static_cast<double>(bench::wakeUps(doors[i]) - wakes0[i]) / idle.wallS);
  }
  idle.totalTicks = 100.0 * idle.totalTicks / hz / idle.wallS;
  idle.totalNs = 100.0 * idle.totalNs / 1e9 / idle.wallS;
  idle.launcherPct = 100.0 * static_cast<double>(bench::cpuTicks(launcher) - launcher0) / hz / idle.wallS;
  return idle;
}

// Time the doors were ready to run but waited for a CPU, in ms.
double cpuWaitMs(const std::vector<pid_t>& doors) {
  double total = 0;
  for (const pid_t pid : doors) total += static_cast<double>(bench::cpuWaitNs(pid)) / 1e6;
  return total;
}

void printMemory(const std::vector<pid_t>& doors) {
  std::vector<double> rss;
  double total = 0, pss = 0;
  for (const pid_t pid : doors) {
    const long long kb = bench::kbField(pid, "status", "VmRSS");
    if (kb < 0) continue;
    rss.push_back(static_cast<double>(kb) / 1024.0);
    total += static_cast<double>(kb) / 1024.0;
    pss += static_cast<double>(std::max(0LL, bench::kbField(pid, "smaps_rollup", "Pss"))) / 1024.0;
  }
  const bench::Figures m = bench::summary(rss);
  std::printf("  memory per door (VmRSS): median %.2f MB, max %.2f MB, total %.1f MB (PSS total %.1f MB)\n", m.median,
              m.worst, total, pss);
}

// The end of the launcher's log, where it and the doors say what went wrong.
void printLogTail(const fs::path& log) {
  std::ifstream in(log);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
    if (lines.size() > 6) lines.erase(lines.begin());
  }
  for (const std::string& l : lines) std::printf("  launcher: %s\n", l.c_str());
}

// The figures of a run whose callers are all at the menu; false when a
// caller failed on the way or the run was stopped.
bool printFigures(bench::CallerCrowd& crowd, bench::LauncherRun& launcher, const bench::Route& route,
                  const Options& o) {
  crowd.idle(kSettleMs);
  const std::vector<pid_t> doors = launcher.doors();
  if (static_cast<int>(doors.size()) != o.callers)
    std::printf("  note: the launcher runs %zu doors for %d callers\n", doors.size(), o.callers);
  const Idle idle = measureIdle(crowd, doors, launcher.pid(), o.idleSeconds);
  // Figures of a window cut short by Ctrl-C would mislead.
  if (stopped()) return false;
  const bench::Figures per = bench::summary(idle.perDoor);
  std::printf("  idle CPU over %.1f s: all doors %.3f %% of one core (%.3f %% by schedstat), per door mean %.4f %%, "
              "median %.4f %%, max %.3f %%; launcher %.3f %%\n",
              idle.wallS, idle.totalTicks, idle.totalNs,
              idle.perDoor.empty() ? 0.0 : idle.totalTicks / static_cast<double>(idle.perDoor.size()),
              per.median, per.worst, idle.launcherPct);
  const bench::Figures wakes = bench::summary(idle.wakesPerSecond);
  std::printf("  wake-ups per second per door while idle: median %.3f, p95 %.3f, max %.3f\n", wakes.median, wakes.p95,
              wakes.worst);
  if (idle.gone > 0) std::printf("  note: %d doors ended during the idle window\n", idle.gone);
  printMemory(doors);
  const double waited0 = cpuWaitMs(doors);
  const auto passStart = std::chrono::steady_clock::now();
  const std::vector<double> times = crowd.keyToFirstByte(route, kKeyWaitMs);
  const double passS = std::chrono::duration<double>(std::chrono::steady_clock::now() - passStart).count();
  const double waited = cpuWaitMs(doors) - waited0;
  const bench::Figures k = bench::summary(times);
  std::printf("  key to first byte (\"%s\" at the menu, %zu callers in turn): median %.3f ms, p95 %.3f ms, max %.3f ms\n",
              route.redrawKey.c_str(), times.size(), k.median, k.p95, k.worst);
  // A door that is ready but finds both cores taken (by the machine's
  // other work) waits: how much of that there was, all doors together.
  std::printf("  the doors were ready but waited for a free CPU %.1f ms per second of the key pass (schedstat)\n",
              passS > 0 ? waited / passS : 0.0);
  if (!crowd.problem().empty()) std::printf("  %s\n", crowd.problem().c_str());
  std::printf("  load average after: %s\n", bench::loadAverage().c_str());
  return crowd.problem().empty();
}

// One door's run; false when something limited N or the run was stopped.
bool runDoor(const std::string& door, const Options& o) {
  const fs::path binary = o.build / door;
  std::printf("%s, %d callers (load average %s)\n", door.c_str(), o.callers, bench::loadAverage().c_str());
  std::fflush(stdout);
  if (access(binary.c_str(), X_OK) != 0 || access(o.launcher.c_str(), X_OK) != 0) {
    std::printf("  no %s or no launcher at %s (--build, --launcher)\n", binary.c_str(), o.launcher.c_str());
    return false;
  }
  char name[] = "/tmp/many-callers-XXXXXX";
  if (!mkdtemp(name)) {
    std::printf("  cannot make a folder in /tmp: %s\n", std::strerror(errno));
    return false;
  }
  const fs::path root = name;
  bool ok = false;
  {
    if (!fillDoorDir(door, o.build, root / "door")) {
      std::printf("  cannot fill the door folder from %s\n", (o.build / "door").c_str());
    } else {
      bench::LauncherRun launcher(o.launcher, binary, root / "door", root / "nodes", root / "launcher.log",
                                  kLauncherWaitMs);
      bench::CallerCrowd crowd(launcher.port(), stopped);
      ok = launcher.ok();
      if (!ok) std::printf("  %s\n", launcher.problem().c_str());
      const bench::Route route = routeOf(door);
      const auto start = std::chrono::steady_clock::now();
      // One door first, to know what each needs.
      if (ok && !(ok = crowd.reachMenu(1, route, 1, kStepMs))) std::printf("  %s\n", crowd.problem().c_str());
      if (ok) {
        const std::vector<pid_t> first = launcher.doors();
        std::optional<std::string> limit;
        if (first.empty()) limit = "the launcher runs no door for the first caller";
        else limit = bench::checkRoomFor(o.callers, first.front());
        if (limit) {
          std::printf("  limit: %s\n", limit->c_str());
          ok = false;
        }
      }
      if (ok && !(ok = crowd.reachMenu(o.callers, route, o.window, kStepMs))) {
        std::printf("  stopped with %zu callers started: %s\n", crowd.size(), crowd.problem().c_str());
        std::printf("  doors running %zu, launcher %s\n", launcher.doors().size(),
                    launcher.alive() ? "running" : "gone");
        printLogTail(root / "launcher.log");
      }
      if (ok) {
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("  %d callers at the main menu in %.1f s (slowest connect %.1f ms)\n", o.callers, took,
                    crowd.slowestConnectMs());
        ok = printFigures(crowd, launcher, route, o);
      }
      crowd.hangUpAll();
      launcher.end(stopped() ? 2000 : kEndWaitMs);
    }
  }
  std::fflush(stdout);
  std::error_code ec;
  fs::remove_all(root, ec);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, also into a file
  struct sigaction action {};
  action.sa_handler = onStop;
  sigemptyset(&action.sa_mask);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  for (const auto& limit : {bench::raiseDescriptorLimit(o.callers), bench::checkPorts(o.callers)})
    if (limit) {
      std::printf("limit: %s\n", limit->c_str());
      return 1;
    }
  std::printf("%ld cores online\n", sysconf(_SC_NPROCESSORS_ONLN));
  bool all = true;
  for (const std::string& door : o.doors) {
    // Caught here, so that the launcher and the doors are still ended.
    try {
      all = runDoor(door, o) && all;
    } catch (const std::exception& e) {
      std::printf("  stopped: %s\n", e.what());
      all = false;
    }
    if (stopped()) {
      std::printf("stopped; every door and the launcher ended\n");
      return 130;
    }
  }
  return all ? 0 : 1;
}
