#include "kit/DoorStart.h"

#include <cstdint>

#include "engine/DoorContext.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"

namespace kit {

int startDoor(const engine::DoorIdentity& id, int argc, char** argv, void (*body)()) {
  return engine::runDoorProgram(id, argc, argv, [&id, body] {
    openSession(id);
    body();
    exitDoor(0);
  });
}

void openSession(const engine::DoorIdentity& id) {
  engine::doorContext().identity = id;
  engine::startSession();
  engine::showDoorIdentity();
}

void exitDoor(int code) { engine::endSession(static_cast<std::uint16_t>(code)); }

}  // namespace kit
