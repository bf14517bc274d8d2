#pragma once
// Whether a descriptor number names something open in this process.
bool descriptorIsOpen(int fd);
