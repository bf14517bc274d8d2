#include "gamefiles/BusyFlagFile.h"

namespace gallop {

bool breakFlagIfUnchanged(const char* path, const FlagIdentity& seen, std::string& error) {
  // A different flag (or none) means its holder came and went meanwhile:
  // nothing is stale.
  FlagIdentity now;
  switch (lookAtFlag(path, now, error)) {
    case FlagLook::absent: return true;
    case FlagLook::failed: return false;
    case FlagLook::present:
      if (!(now == seen)) return true;
      break;
  }
  // Of several nodes breaking the same stale flag at once, one moves it and
  // the others find nothing to move, instead of each deleting the flag the
  // first one has just taken.
  return dropFlagIfStill(path, seen, error);
}

void releaseOwnFlag(const char* path, const FlagIdentity& own) {
  FlagIdentity now;
  std::string ignored;
  if (lookAtFlag(path, now, ignored) != FlagLook::present || !(now == own)) return;
  deleteOwnFlag(path, own);
}

}  // namespace gallop
