#include "kit/DoorStart.h"

#include "engine/DoorContext.h"
#include "engine/SessionLifecycle.h"

namespace kit {

int startDoor(const DoorIdentity& id, int argc, char** argv, int (*body)()) {
  return runDoorProgram(id, argc, argv, [&id, body] {
    if (SessionStop stop = openSession(id)) return *stop;
    return SessionExit{body(), Ending::Farewell};
  });
}

SessionStop openSession(const DoorIdentity& id) {
  doorContext().identity = id;
  if (SessionStop stop = startSession()) return stop;
  showDoorIdentity();
  return std::nullopt;
}

}  // namespace kit
