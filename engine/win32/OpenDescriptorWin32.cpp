// On Windows the number a BBS hands over is a handle (a socket's or a
// port's); it is open when the system knows it in this process.
#include <windows.h>

#include "engine/OpenDescriptor.h"

namespace engine {

bool descriptorIsOpen(int fd) {
  DWORD flags = 0;
  return fd > 0 && GetHandleInformation(LongToHandle(fd), &flags) != 0;
}

}  // namespace engine
