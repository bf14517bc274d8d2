#pragma once
// Opening and reading a file the doors only read. Only a regular file (or a
// link to one) opens: a folder, a FIFO or a device under a door file's name
// must never hold the node in open() or stream into memory for ever.
#include <cstddef>
#include <string>

struct ReadOnlyOpen {
  int fd = -1;            // -1 when it did not open
  bool missing = false;   // the name (or a folder on its way) is not there
  std::string errorText;  // why it did not open, in the system's words
  bool ok() const { return fd >= 0; }
};

ReadOnlyOpen openRegularForReading(const std::string& path);
// Bytes read (0 at the end), or -1 on a read error.
long readFromFile(int fd, char* buffer, std::size_t size);
// The system's words for why the last readFromFile failed.
std::string readErrorText();
void closeReadOnly(int fd);
