#pragma once
// door-launcher as the benchmark runs it: one launcher on a free loopback
// port serving every caller, in a process group of its own so that the
// terminal's Ctrl-C reaches only the benchmark, which then ends the
// launcher and every door it started (they share that group).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

class LauncherRun {
 public:
  // Starts launcher for door in doorDir, its nodes below base; its standard
  // error goes to log. ok() tells whether it is listening (within waitMs).
  LauncherRun(const fs::path& launcher, const fs::path& door, const fs::path& doorDir, const fs::path& base,
              const fs::path& log, int waitMs);
  ~LauncherRun();
  LauncherRun(const LauncherRun&) = delete;
  LauncherRun& operator=(const LauncherRun&) = delete;

  bool ok() const { return port_ > 0; }
  const std::string& problem() const { return problem_; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Whether the launcher is still running.
  bool alive();
  // The doors it runs now: its child processes.
  std::vector<pid_t> doors() const;
  // Waits at most ms for every door to end (their callers hung up), then
  // ends what is left of the group: the launcher and any door, by signal.
  void end(int ms);

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string problem_;
};

}  // namespace bench
