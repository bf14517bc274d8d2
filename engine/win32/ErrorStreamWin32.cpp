#include <windows.h>

#include "engine/ErrorStream.h"

namespace engine {

bool standardErrorOpen() {
  HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
  return h != nullptr && h != INVALID_HANDLE_VALUE;
}

bool standardErrorTerminalOfItsOwn() {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) return false;
  // A command prompt the sysop started the door from is attached as well.
  DWORD processes[2] = {};
  return GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace engine
