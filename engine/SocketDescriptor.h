#pragma once

namespace engine {

// Whether a descriptor number names a connected stream socket in this
// process: a caller's line handed over by a BBS, not a file or a terminal.
bool descriptorIsStreamSocket(int fd);

}  // namespace engine
