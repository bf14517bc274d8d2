#pragma once
// The busy flag "data/busy.$$$" that keeps two nodes from writing the game's
// files at the same moment. Other copies of the door only test whether the
// file exists, so its name and text stay as they are; this one takes it
// atomically, so two nodes never both believe they hold it.
#include <string_view>

#include "game/BusyFlagFile.h"
#include "game/GameFileError.h"

namespace gallop {

// This process's side of the flag: how long it waits for another holder and
// how deep its own holds are nested.
class BusyFlag {
 public:
  // How long a flag held by someone else is waited for before it is taken
  // as left behind and broken; tests of many processes make it short.
  int waitMs = 5000;
  // True while this process holds the flag.
  bool held() const { return depth_ > 0; }

 private:
  friend class BusyFlagHold;
  int depth_ = 0;
  FlagIdentity own_;
};

// Removes a flag left behind by an earlier run (program start).
FileStatus deleteStaleBusyFlag();

// Holds the flag for its lifetime. When someone else holds it and waitingFor
// is not empty, the caller is told "Waiting to access <waitingFor>" before
// the wait. Holds nest: an inner one inside an outer one of this process
// takes nothing and never waits. When the flag cannot be taken, status()
// says why and nothing is held. A hang-up during the wait ends the session
// (code 1) before anything is taken.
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
