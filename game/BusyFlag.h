#pragma once
// The busy flag "data/busy.$$$" that keeps two nodes from writing the game's
// files at the same moment. Other copies of the door only test whether the
// file exists, so its name and text stay as they are; this one takes it
// atomically, so two nodes never both believe they hold it.
#include <string_view>

// Removes a flag left behind by an earlier run (program start).
void deleteStaleBusyFlag();

// How long a flag held by someone else is waited for before it is taken as
// left behind and broken: 5000 ms; tests of many processes make it short.
void setBusyFlagWaitMs(int ms);
int busyFlagWaitMs();

// Holds the flag for its lifetime. When someone else holds it and waitingFor
// is not empty, the caller is told "Waiting to access <waitingFor>" before
// the wait. Holds nest: an inner one inside an outer one of this process
// takes nothing and never waits.
class BusyFlagHold {
 public:
  explicit BusyFlagHold(std::string_view waitingFor = {});
  ~BusyFlagHold();
  BusyFlagHold(const BusyFlagHold&) = delete;
  BusyFlagHold& operator=(const BusyFlagHold&) = delete;

 private:
  bool outermost_ = false;
};

// True while this process holds the flag.
bool busyFlagHeld();
