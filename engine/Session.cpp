/*
 * Builds the record start-up fills in: most text fields hold a single blank, while numbers, flags
 * and the remaining text fields keep their member initialisers; makeStartPlan starts from it
 * before the command line is read.
 */
#include "engine/Session.h"

namespace engine {

SessionRecord startingSessionRecord() {
  SessionRecord record;
  DoorInfo& door = record.door;
  UserInfo& user = record.user;
  EngineState& engine = record.engine;
  engine.configFile = " ";
  engine.programName = " ";
  engine.programAuthor = " ";
  door.bbsName = " ";
  door.sysopName = " ";
  door.dropPath = " ";
  door.bbsType = " ";
  user.userName = " ";
  user.firstName = " ";
  user.lastName = " ";
  user.alias = " ";
  user.location = " ";
  user.email = " ";
  return record;
}

}  // namespace engine
