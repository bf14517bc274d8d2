#include "engine/SessionDefaults.h"

namespace engine {

void applySessionDefaults(SessionRecord& record) {
  DoorInfo& door = record.door;
  UserInfo& user = record.user;
  EngineState& engine = record.engine;

  engine.remoteFore = 15;
  engine.remoteBack = 0;
  if (engine.statusFore == 0) engine.statusFore = 15;
  if (engine.statusBack == 0) engine.statusBack = 1;
  engine.inChat = false;
  engine.idleLimit = 4;
  engine.programName = " ";
  if (door.sysopName.isBlank()) door.sysopName = "SysOp";
  if (door.bbsName.isBlank()) door.bbsName = "BBS";
  // The cap comes first, so /Z can go past it: a drop file's 300 becomes 180, and /Z 240 then
  // makes it 240.
  if (door.minutesAllowed > kDoorMinutes) door.minutesAllowed = kDoorMinutes;
  if (door.minutesOverride != 0) door.minutesAllowed = door.minutesOverride;
  if (user.location.isBlank()) user.location = "Unknown Location";
  if (user.email.isBlank()) user.email = "No Email Address";
  // Taken before the placeholder is written, or "No Alias" would count as a given alias.
  user.aliasGiven = !user.alias.isBlank();
  if (!user.aliasGiven) user.alias = "No Alias";
}

}  // namespace engine
