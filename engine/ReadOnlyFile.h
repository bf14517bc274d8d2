#pragma once
// Opening and reading a file the door only reads. Only a regular file opens:
// a directory, a FIFO or a device given as a drop file must never hang or
// stream for ever.
#include <cstddef>
#include <string>

// A descriptor, or -1 when the file is missing, unreadable or not a regular file.
int openRegularForReading(const std::string& path);
// Bytes read (0 at the end), or -1 on a read error.
long readFromFile(int fd, char* buffer, std::size_t size);
void closeReadOnly(int fd);
