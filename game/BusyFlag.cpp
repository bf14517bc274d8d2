#include "game/BusyFlag.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/Output.h"
#include "game/BusyFlagFile.h"
#include "game/GameFileError.h"
#include "game/GamePaths.h"

namespace {

int waitMs = 5000;
int depth = 0;
FlagIdentity ownFlag;

}  // namespace

void setBusyFlagWaitMs(int ms) { waitMs = ms < 0 ? 0 : ms; }
int busyFlagWaitMs() { return waitMs; }
bool busyFlagHeld() { return depth > 0; }

void deleteStaleBusyFlag() {
  // A flag is held only for the length of one write. One that is older than
  // this was left by a node that died; a younger one may be another node's
  // write in progress right now, and must stay.
  constexpr std::int64_t kLeftoverAgeSeconds = 30;
  std::string error;
  FlagIdentity seen;
  switch (lookAtFlag(kBusyFlagFile, seen, error)) {
    case FlagLook::absent:
      return;
    case FlagLook::failed:
      gameFileFailure(kBusyFlagFile, error);
    case FlagLook::present:
      break;
  }
  if (static_cast<std::int64_t>(std::time(nullptr)) - seen.modifiedSeconds < kLeftoverAgeSeconds) return;
  if (!breakFlagIfUnchanged(kBusyFlagFile, seen, error)) gameFileFailure(kBusyFlagFile, error);
}

BusyFlagHold::BusyFlagHold(std::string_view waitingFor) {
  if (depth > 0) {
    ++depth;
    return;
  }
  std::string error;
  for (;;) {
    switch (createFlagFile(kBusyFlagFile, ownFlag, error)) {
      case FlagTake::taken:
        outermost_ = true;
        depth = 1;
        return;
      case FlagTake::failed:
        gameFileFailure(kBusyFlagFile, error);
      case FlagTake::heldByOther:
        break;
    }
    FlagIdentity seen;
    switch (lookAtFlag(kBusyFlagFile, seen, error)) {
      case FlagLook::absent:
        continue;  // released just now: try again at once
      case FlagLook::failed:
        gameFileFailure(kBusyFlagFile, error);
      case FlagLook::present:
        break;
    }
    if (!waitingFor.empty()) {
      newLine();
      sendColorLine("^\\04Waiting to access " + shownFileName(waitingFor));
    }
    // A holder of this door keeps the flag for one record's write; one that
    // still holds it after the wait has gone away without removing it.
    pauseMs(waitMs);
    if (!breakFlagIfUnchanged(kBusyFlagFile, seen, error)) gameFileFailure(kBusyFlagFile, error);
  }
}

BusyFlagHold::~BusyFlagHold() {
  if (depth > 0) --depth;
  if (outermost_) releaseOwnFlag(kBusyFlagFile, ownFlag);
}
