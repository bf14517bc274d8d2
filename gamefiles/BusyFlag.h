#pragma once
// The busy flag "data/busy.$$$" that keeps two nodes from writing the game's
// files at the same moment. Other copies of the door only test whether the
// file exists, so its name and text stay as they are; this one takes it
// atomically, so two nodes never both believe they hold it.
#include <functional>
#include <string_view>

#include "gamefiles/BusyFlagFile.h"
#include "gamefiles/FileStatus.h"

namespace gallop {

// This process's side of the flag: how long it waits for another holder and
// how deep its own holds are nested.
class BusyFlag {
 public:
  // How long a flag held by someone else is waited for before it is taken
  // as left behind and broken; tests of many processes make it short.
  int waitMs = 5000;
  // How this process waits that long, nothing held: the program tells the
  // caller when waitingFor names a file, and may end the session instead of
  // returning. Without one the thread just sleeps.
  std::function<void(std::string_view waitingFor, int ms)> wait;
  // True while this process holds the flag.
  bool held() const { return depth_ > 0; }

 private:
  friend class BusyFlagHold;
  int depth_ = 0;
  FlagIdentity own_;
};

// Removes a flag left behind by an earlier run (program start).
FileStatus deleteStaleBusyFlag();

// Holds the flag for its lifetime. When someone else holds it, the flag's
// wait is called with waitingFor (empty: the caller is not told) before the
// flag is looked at again. Holds nest: an inner one inside an outer one of
// this process takes nothing and never waits. When the flag cannot be taken,
// status() says why and nothing is held.
class BusyFlagHold {
 public:
  explicit BusyFlagHold(BusyFlag& flag, std::string_view waitingFor = {});
  ~BusyFlagHold();
  BusyFlagHold(const BusyFlagHold&) = delete;
  BusyFlagHold& operator=(const BusyFlagHold&) = delete;

  const FileStatus& status() const { return status_; }

 private:
  BusyFlag& flag_;
  bool holding_ = false;
  bool outermost_ = false;
  FileStatus status_;
};

}  // namespace gallop
