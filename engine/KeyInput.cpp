#include "engine/KeyInput.h"

#include <algorithm>
#include <optional>

#include "base/KeyDecoder.h"
#include "comm/CommLink.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "engine/SessionLoop.h"
#include "engine/SysopKeys.h"

namespace engine {

namespace {

// No caller interprets cursor keys; they only end a wait.
constexpr char kArrowKey = 0;
constexpr char kEsc = 27;
// How long the rest of a caller's escape sequence may take: ample for a
// slow modem, short enough that a lone ESC does not swallow the next keys.
constexpr int kEscapeTailMs = 1000;

// Waits until a key is waiting on either side; the session ends when the
// keyboard stays idle too long.
void waitForAnyKey() {
  const IdleWatch idle;
  waitInSession(Until::Key, kNoDeadline, Watch::Session, &idle);
}

// The caller's next byte within ms, or -1.
int receiveWithin(int ms) {
  if (!waitInSession(Until::CallerByte, std::max(ms, 0), Watch::Session)) return -1;
  return static_cast<unsigned char>(callerLink()->receive());
}

// A caller's ESC and what follows it, read byte by byte as it comes; a
// cursor key reads as an arrow.
std::optional<char> takeCallerKey() {
  console::Clock& clock = doorContext().clock();
  KeyDecoder keys(EscapeForm::Caller, kEscapeTailMs);
  keys.feed(static_cast<std::uint8_t>(callerLink()->receive()), clock.monotonicMs());
  while (keys.pending()) {
    const int b = receiveWithin(keys.msLeft(clock.monotonicMs()));
    if (b < 0)
      keys.timeout();
    else
      keys.feed(static_cast<std::uint8_t>(b), clock.monotonicMs());
  }
  const int key = keys.nextKey();
  if (key < 0) return std::nullopt;
  return key == 0 ? kArrowKey : static_cast<char>(key);
}

std::optional<char> takeLocalKey() {
  int c = doorContext().console.readKey();
  if (c == 0) {
    switch (handleSysopKey(doorContext().console.readKey())) {
      case SysopKeyResult::Arrow:
        return kArrowKey;
      case SysopKeyResult::EndSession:
        // The wait the key reader goes back to ends the session.
        askSessionEnd(1);
        return std::nullopt;
      case SysopKeyResult::Consumed:
      case SysopKeyResult::Ignored:
        break;
    }
    return std::nullopt;
  }
  if (c == kEsc) return std::nullopt;
  return static_cast<char>(c);
}

}  // namespace

char readKey() {
  for (;;) {
    waitForAnyKey();
    std::optional<char> key = doorContext().keySide == KeySide::Remote ? takeCallerKey() : takeLocalKey();
    if (key) return *key;
  }
}

void flushKeys() {
  while (keyWaiting()) readKey();
}

char readKeyFrom(std::string_view allowed) {
  for (;;) {
    char c = readKey();
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != 0 && allowed.find(c) != std::string_view::npos) return c;
  }
}

int callerByteWithin(int ms) { return receiveWithin(ms); }

}  // namespace engine
