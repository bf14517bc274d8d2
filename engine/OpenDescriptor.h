#pragma once

namespace engine {

// Whether a descriptor number names something open in this process.
bool descriptorIsOpen(int fd);

}  // namespace engine
