#include "kit/DoorStart.h"

#include <cstdint>

#include "engine/SessionLifecycle.h"

namespace kit {

namespace {

void (*doorBody)() = nullptr;

void runBody() {
  openSession(doorIdentity());
  doorBody();
  exitDoor(0);
}

}  // namespace

int startDoor(const DoorIdentity& id, int argc, char** argv, void (*body)()) {
  doorBody = body;
  return runDoorProgram(id, argc, argv, runBody);
}

void openSession(const DoorIdentity& id) {
  setDoorIdentity(id);
  startSession();
  showDoorIdentity();
}

void exitDoor(int code) { endSession(static_cast<std::uint16_t>(code)); }

}  // namespace kit
