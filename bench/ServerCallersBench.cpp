// Many RLogin callers from several boards through one door-server, each
// into gallop: the time from connecting to the title, the memory each
// caller costs (the door's proportional share and the server's growth),
// and the CPU the server and the waiting doors use while nobody types.
// Figures are printed, never judged.
//
//   server_callers --build DIR [--callers N] [--tags N] [--idle-seconds S]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Percentiles.h"
#include "ProcFigures.h"
#include "RunLimits.h"
#include "tools/node/DoorInstall.h"
#include "tools/node/DoorProcess.h"

namespace fs = std::filesystem;

namespace {

// Milliseconds on the monotonic clock; only differences between readings are used.
double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One connection. startMs is when its connect began, titleMs is the delay until the title text
// arrived (-1 until then), and received holds bytes only until that text is found.
struct Caller {
  int fd = -1;
  double startMs = 0;
  double titleMs = -1;
  std::string received;
};

// Connects from 127.0.0.<board + 1>, the board's host.
int connectFrom(int board, int port) {
  // Board b connects from 127.0.0.(b+1), the host its [bbs Bb] section lists, so each board's
  // callers arrive from that board's address.
  const std::string from = "127.0.0." + std::to_string(board + 1);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{}, server{};
  local.sin_family = server.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &local.sin_addr);
  inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
  server.sin_port = htons(static_cast<std::uint16_t>(port));
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Non-numeric /proc names give atoi 0 and are skipped. Only direct children of parent are found.
std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const pid_t pid = std::atoi(entry.path().filename().c_str());
    if (pid > 0 && bench::parentOf(pid) == parent) found.push_back(pid);
  }
  return found;
}

// A negative reading for a door counts as zero, and the server's own reading is added as is.
long long totalTicks(pid_t server, const std::vector<pid_t>& doors) {
  long long ticks = bench::cpuTicks(server);
  for (pid_t d : doors) ticks += std::max(0LL, bench::cpuTicks(d));
  return ticks;
}

// Reads what every caller has been sent for ms, noting when the title came.
void pump(std::vector<Caller>& callers, double ms) {
  const double end = nowMs() + ms;
  std::vector<pollfd> fds;
  for (const Caller& c : callers) fds.push_back({c.fd, POLLIN, 0});
  while (nowMs() < end) {
    // Waits until the deadline, but at least 1 ms. A timeout or interruption loops back to check
    // the clock.
    if (poll(fds.data(), fds.size(), static_cast<int>(std::max(1.0, end - nowMs()))) <= 0) continue;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char bytes[8192];
      const ssize_t n = read(fds[i].fd, bytes, sizeof bytes);
      // End of stream or an error: a negative fd makes poll ignore this entry from then on.
      if (n <= 0) {
        fds[i].fd = -1;
        continue;
      }
      Caller& c = callers[i];
      if (c.titleMs < 0) {
        c.received.append(bytes, static_cast<std::size_t>(n));
        if (c.received.find("Quillona Software Presents") != std::string::npos) c.titleMs = nowMs() - c.startMs;
      }
    }
    bool all = true;
    for (const Caller& c : callers) all = all && c.titleMs >= 0;
    // Only the long connect pump (over 60 s) ends early once every caller has the title. Shorter
    // idle pumps always run their full time, reading whatever the doors send.
    if (all && ms > 60000) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  fs::path build;
  int callers = 200, tags = 4, idleSeconds = 5;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--build") build = argv[i + 1];
    if (arg == "--callers") callers = std::atoi(argv[i + 1]);
    if (arg == "--tags") tags = std::atoi(argv[i + 1]);
    if (arg == "--idle-seconds") idleSeconds = std::atoi(argv[i + 1]);
  }
  // The cap of 200 keeps each board's address 127.0.0.(t+1) within one octet.
  if (build.empty() || callers < 1 || tags < 1 || tags > 200) {
    std::fprintf(stderr, "usage: server_callers --build DIR [--callers N] [--tags N] [--idle-seconds S]\n");
    return 2;
  }
  if (auto why = bench::raiseDescriptorLimit(callers)) std::printf("note: %s\n", why->c_str());
  char pattern[] = "/tmp/server-bench-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  fs::create_directories(root / "gallop");
  const bbs::InstalledDoor gallop = bbs::installDoor(build / "gallop", root / "gallop");
  if (!gallop.problem.empty()) {
    std::fprintf(stderr, "%s\n", gallop.problem.c_str());
    return 1;
  }
  {
    std::ofstream ini(root / "server.ini");
    // Port 0 leaves the port to the server, which is read back from its banner. The nodes value
    // matches the callers, and per_address_per_minute is far above what one board sends.
    ini << "[server]\nport = 0\nnodes = " << callers << "\nper_address_per_minute = 100000\nlog = server.log\n"
        << "[door gallop]\nprogram = " << gallop.program.string() << "\n";
    for (int t = 0; t < tags; ++t) ini << "[bbs B" << t << "]\nhosts = 127.0.0." << t + 1 << "\n";
  }
  int out[2];
  if (pipe(out) != 0) return 1;
  bbs::DoorStart how;
  how.binary = build / "server" / "door-server";
  how.folder = root;
  how.args = {"--config", (root / "server.ini").string()};
  how.out = out[1];
  how.log = root / "server.err";
  bbs::DoorProcess server = bbs::DoorProcess::start(how);
  // Closing the parent's write end lets the read below see end of file if the server exits without
  // writing, instead of blocking.
  close(out[1]);
  char banner[128] = {};
  const ssize_t got = read(out[0], banner, sizeof banner - 1);
  close(out[0]);
  const char* at = got > 0 ? std::strstr(banner, " port ") : nullptr;
  if (!at) {
    std::fprintf(stderr, "door-server did not start (see %s)\n", (root / "server.err").c_str());
    return 1;
  }
  // The number starts six characters past the match of " port ". For example, "listening on port
  // 4321" gives 4321.
  const int port = std::atoi(at + 6);
  const long long serverBeforeKb = bench::kbField(server.pid(), "status", "VmRSS");
  std::printf("load before: %s\n", bench::loadAverage().c_str());

  std::vector<Caller> crowd(static_cast<std::size_t>(callers));
  for (int i = 0; i < callers; ++i) {
    Caller& c = crowd[static_cast<std::size_t>(i)];
    c.startMs = nowMs();
    c.fd = connectFrom(i % tags, port);
    const std::string packet = std::string(1, '\0') + '\0' + "[B" + std::to_string(i % tags) + "]Rider " +
                               std::to_string(i) + '\0' + "xtrn=gallop/38400" + '\0';
    if (c.fd < 0 || send(c.fd, packet.data(), packet.size(), MSG_NOSIGNAL) < 0) {
      std::fprintf(stderr, "caller %d could not connect\n", i);
      return 1;
    }
  }
  // Every caller has connected before reading starts, so title times include the whole burst.
  // Callers without the title after 120 s are left out of the figures.
  pump(crowd, 120000);
  std::vector<double> samples;
  for (const Caller& c : crowd)
    if (c.titleMs >= 0) samples.push_back(c.titleMs);
  const bench::Figures title = bench::summary(samples);
  std::printf("%d callers from %d tags, all connecting at once\n", callers, tags);
  std::printf("connect to title: median %.0f ms, p95 %.0f ms, worst %.0f ms (%zu of %d reached it)\n", title.median,
              title.p95, title.worst, samples.size(), callers);

  // Each direct child of the server is taken as a door. PSS divides pages shared among doors
  // between them, so shared memory is not counted in full per caller.
  const std::vector<pid_t> doors = childrenOf(server.pid());
  long long pssKb = 0;
  for (pid_t d : doors) pssKb += std::max(0LL, bench::kbField(d, "smaps_rollup", "Pss"));
  // The server's growth is divided over the callers: 2000 kB more for 200 callers prints 10.0 kB
  // each.
  const long long serverKb = bench::kbField(server.pid(), "status", "VmRSS");
  std::printf("memory per caller: door %.0f kB (PSS, %zu doors), server %.1f kB (RSS %lld kB, was %lld kB)\n",
              doors.empty() ? 0.0 : static_cast<double>(pssKb) / static_cast<double>(doors.size()), doors.size(),
              static_cast<double>(serverKb - serverBeforeKb) / callers, serverKb, serverBeforeKb);

  const long long serverTicks0 = bench::cpuTicks(server.pid()), allTicks0 = totalTicks(server.pid(), doors);
  const double idleStart = nowMs();
  pump(crowd, idleSeconds * 1000.0);
  const double idleMs = nowMs() - idleStart;
  // With 100 ticks a second, a tick is 10 ms, so 25 ticks over a 5000 ms idle prints 5.00% of one
  // core.
  const double tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::printf("idle CPU over %.1f s: server %.2f%%, server and all doors %.2f%% of one core\n", idleMs / 1000,
              100.0 * static_cast<double>(bench::cpuTicks(server.pid()) - serverTicks0) * tick / idleMs,
              100.0 * static_cast<double>(totalTicks(server.pid(), doors) - allTicks0) * tick / idleMs);
  std::printf("load after: %s\n", bench::loadAverage().c_str());

  // Every caller is closed before SIGTERM. waitExit gets up to 60000 ms, and its result is printed
  // as is.
  for (Caller& c : crowd) close(c.fd);
  kill(server.pid(), SIGTERM);
  std::printf("server ended with %d\n", server.waitExit(60000));
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
