#include "engine/KeyInput.h"

#include <algorithm>
#include <optional>

#include "comm/CommLink.h"
#include "console/LocalConsole.h"
#include "engine/DoorContext.h"
#include "engine/Session.h"
#include "engine/SessionLoop.h"
#include "engine/SysopKeys.h"

namespace {

// No caller interprets cursor keys; they only end a wait.
constexpr char kArrowKey = 0;
constexpr char kEsc = 27;
// How long the rest of a caller's escape sequence may take: ample for a
// slow modem, short enough that a lone ESC does not swallow the next keys.
constexpr int kEscapeTailMs = 1000;
constexpr int kLongestSequence = 16;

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

bool isCursorLetter(int c) { return c >= 'A' && c <= 'D'; }

// What a caller's ESC and the two bytes after it stand for: the second of
// them, or an arrow key for A-D. A sequence with a number (ESC [ 2 ~ for
// Insert, ESC [ 1 ; 5 A) is read to its end so that none of it is typed; a
// lone ESC stands for nothing.
struct EscapeResult {
  bool key = false;
  char c = 0;
};

EscapeResult readEscapeTail() {
  int first = receiveWithin(kEscapeTailMs);
  if (first < 0) return {};
  int second = receiveWithin(kEscapeTailMs);
  if (second < 0) return {};
  if (first == '[' && second >= '0' && second <= '9') {
    for (int i = 0; i < kLongestSequence; ++i) {
      int b = receiveWithin(kEscapeTailMs);
      if (b < 0) return {};
      if (b >= 0x40 && b <= 0x7E) return isCursorLetter(b) ? EscapeResult{true, kArrowKey} : EscapeResult{};
    }
    return {};
  }
  if (isCursorLetter(second)) return {true, kArrowKey};
  // A NUL here is no key; passed on, it would read as a cursor key.
  if (second == 0) return {};
  return {true, static_cast<char>(second)};
}

std::optional<char> takeCallerKey() {
  char c = callerLink()->receive();
  if (c == kEsc) {
    EscapeResult r = readEscapeTail();
    if (!r.key) return std::nullopt;
    if (r.c == kArrowKey) return kArrowKey;
    c = r.c;
  }
  if (c == 0 || c == kEsc) return std::nullopt;
  return c;
}

std::optional<char> takeLocalKey() {
  int c = doorContext().console.readKey();
  if (c == 0) {
    if (handleSysopKey(doorContext().console.readKey()) == SysopKeyResult::Arrow) return kArrowKey;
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
