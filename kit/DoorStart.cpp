/*
 * Wraps the engine's program run so that the door body runs only once the session is open, and
 * body's return code ends it with the farewell.
 */
#include "kit/DoorStart.h"

#include "engine/DoorContext.h"
#include "engine/SessionLifecycle.h"

namespace kit {

int startDoor(const DoorIdentity& id, int argc, char** argv, int (*body)()) {
  return runDoorProgram(id, argc, argv, [&id, body] {
    // A start-up that stops hands back its own end, and body never runs.
    if (engine::SessionStop stop = openSession(id)) return *stop;
    return engine::SessionExit{body(), engine::Ending::Farewell};
  });
}

engine::SessionStop openSession(const DoorIdentity& id) {
  engine::doorContext().identity = id;
  if (engine::SessionStop stop = engine::startSession()) return stop;
  engine::showDoorIdentity();
  return std::nullopt;
}

}  // namespace kit
