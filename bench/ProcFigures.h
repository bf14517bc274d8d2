#pragma once
// What the kernel tells about a running process, for the benchmarks that
// watch real doors: CPU time, memory and the machine's load.
#include <sys/types.h>

#include <string>

namespace bench {

// utime + stime in clock ticks, from /proc/<pid>/stat; -1 once it is gone.
long long cpuTicks(pid_t pid);
// Run time of every thread, in nanoseconds (schedstat).
long long cpuNs(pid_t pid);
// Time its threads were ready to run but waited for a CPU, in nanoseconds.
long long cpuWaitNs(pid_t pid);
// How often its threads were put on a CPU: each wake-up counts once.
long long wakeUps(pid_t pid);
// A field of /proc/<pid>/status as written ("12345 kB"), or "?".
std::string statusField(pid_t pid, const std::string& name);
// A "<name>: <n> kB" line of /proc/<pid>/status or smaps_rollup, in kB; -1
// when it is not there.
long long kbField(pid_t pid, const char* file, const std::string& name);
// The 1, 5 and 15 minute load averages as /proc/loadavg shows them.
std::string loadAverage();
// The parent's pid of pid, or -1.
pid_t parentOf(pid_t pid);

}  // namespace bench
