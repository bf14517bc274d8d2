#pragma once
// The folder that holds the running program file, links resolved. A BBS may
// start a door in its own root or a node's temp folder, so this, not the
// start folder, is where the door's files are when nothing names a folder.
#include <string>

namespace engine {

// Ends in the platform's separator; empty when the system cannot say.
std::string programFolder();

}  // namespace engine
