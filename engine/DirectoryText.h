#pragma once
// A folder as the door joins it with file names: either separator may be
// written, and the result ends in "/" (which Windows takes as its own). An
// empty text means the folder the door was started in, not the root.
#include <string>

namespace engine {

std::string asDirectory(std::string text);

}  // namespace engine
