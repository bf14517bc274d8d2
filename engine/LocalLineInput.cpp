#include "engine/LocalLineInput.h"

#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/SessionLoop.h"

namespace engine {

namespace {

// The next local key. Start-up has no session to end yet: a hang-up or a
// signal while the sysop's key is awaited ends the door at once, with the
// code of any hang-up.
int readLocalKey() {
  waitInSession(Until::LocalKey, kNoDeadline, Watch::StartUp);
  return doorContext().console.readKey();
}

}  // namespace

std::optional<std::string> readLocalLine(std::size_t maxLength) {
  std::string line;
  for (;;) {
    if (doorContext().console.keyboard() == nullptr) return std::nullopt;
    int key = readLocalKey();
    if (key == 0) {
      // An extended key is 0 and its scan code; a keyboard that went away
      // answers 0 for ever.
      if (readLocalKey() == 0) return std::nullopt;
      continue;
    }
    if (key == '\r' || key == '\n') break;
    if (key == 8 || key == 127) {
      if (!line.empty()) {
        line.pop_back();
        doorContext().console.writeText("\b \b");
      }
      continue;
    }
    if (key < 32 || key > 255 || line.size() >= maxLength) continue;
    line.push_back(static_cast<char>(key));
    doorContext().console.writeByte(static_cast<std::uint8_t>(key));
  }
  doorContext().console.writeText("\r\n");
  return line;
}

void waitForLocalKey() {
  if (readLocalKey() == 0) readLocalKey();  // an extended key is 0 and its scan code
}

}  // namespace engine
