#include "game/BusyFlag.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/Output.h"
#include "engine/SessionLoop.h"
#include "game/GamePaths.h"

namespace gallop {

FileStatus deleteStaleBusyFlag() {
  // A flag is held only for the length of one write. One that is older than
  // this was left by a node that died; a younger one may be another node's
  // write in progress right now, and must stay.
  constexpr std::int64_t kLeftoverAgeSeconds = 30;
  std::string error;
  FlagIdentity seen;
  switch (lookAtFlag(kBusyFlagFile, seen, error)) {
    case FlagLook::absent:
      return {};
    case FlagLook::failed:
      return fileFailure(kBusyFlagFile, error);
    case FlagLook::present:
      break;
  }
  if (static_cast<std::int64_t>(std::time(nullptr)) - seen.modifiedSeconds < kLeftoverAgeSeconds) return {};
  if (!breakFlagIfUnchanged(kBusyFlagFile, seen, error)) return fileFailure(kBusyFlagFile, error);
  return {};
}

BusyFlagHold::BusyFlagHold(BusyFlag& flag, std::string_view waitingFor) : flag_(flag) {
  if (flag_.depth_ > 0) {
    ++flag_.depth_;
    holding_ = true;
    return;
  }
  std::string error;
  for (;;) {
    switch (createFlagFile(kBusyFlagFile, flag_.own_, error)) {
      case FlagTake::taken:
        holding_ = outermost_ = true;
        flag_.depth_ = 1;
        return;
      case FlagTake::failed:
        status_ = fileFailure(kBusyFlagFile, error);
        return;
      case FlagTake::heldByOther:
        break;
    }
    FlagIdentity seen;
    switch (lookAtFlag(kBusyFlagFile, seen, error)) {
      case FlagLook::absent:
        continue;  // released just now: try again at once
      case FlagLook::failed:
        status_ = fileFailure(kBusyFlagFile, error);
        return;
      case FlagLook::present:
        break;
    }
    if (!waitingFor.empty()) {
      newLine();
      sendColorLine("^\\04Waiting to access " + shownFileName(waitingFor));
    }
    // A holder of this door keeps the flag for one record's write; one that
    // still holds it after the wait has gone away without removing it. A
    // hang-up meanwhile ends the session, nothing taken and nothing written.
    sleepMs(flag_.waitMs < 0 ? 0 : flag_.waitMs);
    if (!breakFlagIfUnchanged(kBusyFlagFile, seen, error)) {
      status_ = fileFailure(kBusyFlagFile, error);
      return;
    }
  }
}

BusyFlagHold::~BusyFlagHold() {
  if (!holding_) return;
  --flag_.depth_;
  if (outermost_) releaseOwnFlag(kBusyFlagFile, flag_.own_);
}

}  // namespace gallop
