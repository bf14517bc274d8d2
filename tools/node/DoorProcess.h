#pragma once
// A door (or any program the BBS runs) as a child process: started in its
// own folder with the BBS's choice of standard streams and the caller's
// descriptor left open across exec; killed if it is still running when the
// object goes.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bbs {

namespace fs = std::filesystem;

struct DoorStart {
  fs::path binary;
  fs::path folder;                // the current folder of the door
  std::vector<std::string> args;  // after the program name
  int keepOpen = -1;              // the caller's descriptor, inherited as it is
  // Without console the door's standard input is in (-1: /dev/null), its
  // output out (-1: the log) and its errors the log (empty: /dev/null). With
  // console it keeps the standard streams of this process.
  bool console = false;
  int in = -1;
  int out = -1;
  fs::path log;
  // Standard error is out too, as on a BBS whose pseudo-terminal is all
  // three of the door's streams.
  bool errorsToOut = false;
  // in is a pseudo-terminal that becomes the door's controlling terminal in
  // a session of its own, as forkpty() makes it: its closing hangs the door up.
  bool controllingTty = false;
  // The door starts with no signal blocked; else it keeps this process's
  // mask, as from a BBS thread that blocks the signals it waits for.
  bool unblockSignals = false;
  // Variables added to the door's environment (NAME=value).
  std::vector<std::string> environment;
};

class DoorProcess {
 public:
  DoorProcess() = default;
  // The started process; pid() is -1 when fork failed. A door that cannot
  // be run ends with 127 and says why in its log.
  static DoorProcess start(const DoorStart& how);
  ~DoorProcess();
  DoorProcess(DoorProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  DoorProcess& operator=(DoorProcess&& other) noexcept;

  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0; }
  // The exit code once the process ended, without waiting.
  std::optional<int> exited();
  // Waits at most ms; the exit code, or -1 (the process is then killed).
  int waitExit(int ms);

 private:
  explicit DoorProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_ = -1;
};

// A wait status as a shell shows it: the exit code, or 128 + the signal.
int exitCodeOf(int status);

}  // namespace bbs
