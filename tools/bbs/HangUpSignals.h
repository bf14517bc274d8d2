#pragma once
// The signals a BBS sends a door whose caller has left, each at its time
// after the hang-up (see DoorEnd in BbsProfile).
#include <sys/types.h>

#include <chrono>
#include <vector>

#include "tools/bbs/BbsProfile.h"

namespace bbs {

class HangUpSignals {
 public:
  using Clock = std::chrono::steady_clock;
  HangUpSignals() = default;
  // Starts the schedule for the BBS's way of ending a door, from now.
  explicit HangUpSignals(DoorEnd end);

  bool pending() const { return next_ < steps_.size(); }
  // Sends the signals that are due to pid.
  void send(pid_t pid);

 private:
  struct Step {
    std::chrono::milliseconds after;
    int signal;
  };
  Clock::time_point start_{};
  std::vector<Step> steps_;
  std::size_t next_ = 0;
};

}  // namespace bbs
