/*
 * Tells whether a number is an open descriptor: F_GETFD fails otherwise.
 */
#include <fcntl.h>

#include "engine/OpenDescriptor.h"

namespace engine {

bool descriptorIsOpen(int fd) { return fd >= 0 && fcntl(fd, F_GETFD) != -1; }

}  // namespace engine
