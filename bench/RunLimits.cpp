/*
 * Checks whether descriptors, local ports, tasks and memory leave room for a given number of
 * benchmark callers. Each check returns a sentence naming the limit in the way, or nothing when
 * there is room. raiseDescriptorLimit changes the soft RLIMIT_NOFILE when the hard limit allows
 * it, and checkPorts only reads the kernel's port range. checkRoomFor takes one running door as a
 * sample and scales its threads and memory by the callers still to come. An unreadable port range,
 * kernel cap or memory figure skips that check.
 */
#include "RunLimits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProcFigures.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

// Descriptors beyond the callers' sockets: the standard streams, the
// launcher's pipe and log, /proc files read on the way.
constexpr long kSpareDescriptors = 64;

// A file that cannot be opened leaves -1. A file that cannot be read yields nothing above zero,
// and the callers treat that as unknown.
long long numberIn(const char* path) {
  std::ifstream in(path);
  long long n = -1;
  in >> n;
  return n;
}

// Tasks (threads of every process) now running: all of them, and those of
// this user, which RLIMIT_NPROC counts.
void countTasks(long long& all, long long& mine) {
  // Only entries named wholly by digits are counted. Each adds its Threads to all, and to mine
  // when the leading number of its Uid field equals getuid(). An unlistable /proc leaves both at
  // zero.
  all = mine = 0;
  const uid_t me = getuid();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
    const long long threads = std::atoll(statusField(pid, "Threads").c_str());
    all += threads;
    if (std::atoll(statusField(pid, "Uid").c_str()) == static_cast<long long>(me)) mine += threads;
  }
}

}  // namespace

std::optional<std::string> raiseDescriptorLimit(int callers) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  // Example: 200 callers need 264. A soft limit of 1024 already suffices, while a soft 256 under a
  // hard 4096 is raised to 264. Only the soft limit changes.
  const rlim_t need = static_cast<rlim_t>(callers + kSpareDescriptors);
  if (limit.rlim_cur >= need) return std::nullopt;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < need)
    return "file descriptors: " + std::to_string(callers) + " callers need " + std::to_string(need) +
           ", the hard limit (ulimit -Hn) is " + std::to_string(limit.rlim_max);
  limit.rlim_cur = need;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
    return "file descriptors: cannot raise the limit to " + std::to_string(need);
  return std::nullopt;
}

std::optional<std::string> checkPorts(int callers) {
  std::ifstream in("/proc/sys/net/ipv4/ip_local_port_range");
  long low = 0, high = 0;
  if (!(in >> low >> high)) return std::nullopt;
  // Example: a range of 32768 to 60999 holds 28232 ports.
  if (high - low + 1 >= callers) return std::nullopt;
  return "ports: " + std::to_string(callers) + " callers need as many local ports, ip_local_port_range has " +
         std::to_string(high - low + 1);
}

std::optional<std::string> checkRoomFor(int callers, pid_t door) {
  const long long threads = std::atoll(statusField(door, "Threads").c_str());
  long long all = 0, mine = 0;
  countTasks(all, mine);
  // The sampled door already runs and is counted in all and mine, so only callers - 1 are added.
  // 200 callers of a 3-thread door add 597 tasks.
  const long long more = static_cast<long long>(callers - 1) * threads;
  rlimit nproc{};
  getrlimit(RLIMIT_NPROC, &nproc);
  if (nproc.rlim_cur != RLIM_INFINITY && mine + more > static_cast<long long>(nproc.rlim_cur))
    return "processes: each door runs " + std::to_string(threads) + " threads; " + std::to_string(callers) +
           " doors and the " + std::to_string(mine) + " tasks of this user now exceed ulimit -u " +
           std::to_string(nproc.rlim_cur);
  const long long threadsMax = numberIn("/proc/sys/kernel/threads-max");
  const long long pidMax = numberIn("/proc/sys/kernel/pid_max");
  for (const long long cap : {threadsMax, pidMax})
    if (cap > 0 && all + more > cap)
      return "processes: " + std::to_string(callers) + " doors of " + std::to_string(threads) + " threads and the " +
             std::to_string(all) + " tasks running exceed the kernel's " +
             (cap == threadsMax ? "threads-max " : "pid_max ") + std::to_string(cap);
  // A door's own memory: what it shares with the others is counted once.
  long long own = kbField(door, "smaps_rollup", "Private_Dirty");
  // Falls back to the whole resident size when smaps_rollup gives no Private_Dirty.
  if (own < 0) own = kbField(door, "status", "VmRSS");
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long long available = -1;
  while (meminfo >> key) {
    if (key == "MemAvailable:") {
      meminfo >> available;
      break;
    }
    // Skips the rest of any other line. With no MemAvailable line, available stays -1 and the
    // memory check passes.
    meminfo.ignore(1 << 10, '\n');
  }
  // Keeps a tenth of MemAvailable free. With 500000 kB available, 199 more doors of 2000 kB
  // (398000 kB) fit under 450000 kB.
  if (available > 0 && own > 0 && (callers - 1) * own > available * 9 / 10)
    return "memory: " + std::to_string(callers) + " doors of " + std::to_string(own) + " kB of their own need more than the " +
           std::to_string(available) + " kB available";
  return std::nullopt;
}

}  // namespace bench
