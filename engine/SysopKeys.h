#pragma once

namespace engine {

// The sysop's extended keys on the local keyboard (the scan code that
// follows a 0 from localReadKey). Only the key reader calls this, and only for
// local keys, so nothing a caller sends can reach it.

enum class SysopKeyResult {
  Consumed,  // a function key was acted on; the wait starts again
  Arrow,     // a cursor key: the wait ends with an arrow key
  Ignored,   // any other extended key
  EndSession,  // F8 took the last minutes or F10 threw the caller out: code 1
};

SysopKeyResult handleSysopKey(int scanCode);

}  // namespace engine
