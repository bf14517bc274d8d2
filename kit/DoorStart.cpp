#include "kit/DoorStart.h"

#include <cstdint>

#include "engine/DoorContext.h"
#include "engine/SessionEnd.h"
#include "engine/SessionLifecycle.h"

namespace kit {

int startDoor(const DoorIdentity& id, int argc, char** argv, void (*body)()) {
  return runDoorProgram(id, argc, argv, [&id, body] {
    openSession(id);
    body();
    exitDoor(0);
  });
}

void openSession(const DoorIdentity& id) {
  doorContext().identity = id;
  startSession();
  showDoorIdentity();
}

void exitDoor(int code) { endSession(static_cast<std::uint16_t>(code)); }

}  // namespace kit
