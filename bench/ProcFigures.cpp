/*
 * Reads a process's /proc files into strings with plain reads and picks numbers out of them: stat
 * fields after the command name, schedstat lines summed over every thread, and "name:" lines of
 * status or smaps_rollup. A process that is gone leaves empty text, which each reader turns into
 * its own not-there value: -1, "?", or a sum of zero.
 */
#include "ProcFigures.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace bench {

namespace {

// Plain reads: a process that ends meanwhile makes the read fail with
// ESRCH, which a stream would throw.
std::string readFile(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A process that has ended fails here and yields an empty string rather than an error.
  if (fd < 0) return text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

std::string procFile(pid_t pid, const char* name) { return readFile("/proc/" + std::to_string(pid) + "/" + name); }

// The fields of /proc/<pid>/stat after the command's name (which may hold
// blanks), numbered as proc(5) numbers them from 3.
std::istringstream statFields(pid_t pid) {
  const std::string text = procFile(pid, "stat");
  // The last ')' ends the name even if the name holds one; skipping ") " starts the stream at
  // field 3, the state, so "42 (a b) S 1" gives "S 1".
  const std::size_t close = text.rfind(')');
  return std::istringstream(close == std::string::npos ? std::string() : text.substr(close + 2));
}

// Field (0 run time, 1 wait for a CPU, 2 times put on a CPU) of schedstat,
// summed over the threads.
long long schedstatSum(pid_t pid, int field) {
  long long total = 0;
  std::error_code ec;
  // The error code turns a vanished process into no tasks and a sum of 0.
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::istringstream in(procFile(pid, ("task/" + task.path().filename().string() + "/schedstat").c_str()));
    long long value[3] = {0, 0, 0};
    in >> value[0] >> value[1] >> value[2];
    total += value[field];
  }
  return total;
}

}  // namespace

long long cpuTicks(pid_t pid) {
  std::istringstream fields = statFields(pid);
  std::string field;
  long long utime = -1, stime = -1;
  // Field 14 is utime and 15 stime; if the fields run out first, -1 stays.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return utime < 0 || stime < 0 ? -1 : utime + stime;
}

pid_t parentOf(pid_t pid) {
  std::istringstream fields = statFields(pid);
  std::string state;
  long parent = -1;
  if (!(fields >> state >> parent)) return -1;
  return static_cast<pid_t>(parent);
}

long long cpuNs(pid_t pid) { return schedstatSum(pid, 0); }
long long cpuWaitNs(pid_t pid) { return schedstatSum(pid, 1); }
long long wakeUps(pid_t pid) { return schedstatSum(pid, 2); }

std::string statusField(pid_t pid, const std::string& name) {
  std::istringstream in(procFile(pid, "status"));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0) {
      std::string value = line.substr(name.size() + 1);
      value.erase(0, value.find_first_not_of(" \t"));
      return value;
    }
  return "?";
}

long long kbField(pid_t pid, const char* file, const std::string& name) {
  std::istringstream in(procFile(pid, file));
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(name + ":", 0) == 0) return std::atoll(line.c_str() + name.size() + 1);
  return -1;
}

std::string loadAverage() {
  std::istringstream in(readFile("/proc/loadavg"));
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace bench
