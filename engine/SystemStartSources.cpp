/*
 * Connects start-up's sources to the running system: files found by a case-insensitive path
 * lookup, drop files, descriptor checks and the context's clock.
 */
#include "engine/DoorContext.h"
#include "engine/FindFile.h"
#include "engine/OpenDescriptor.h"
#include "engine/SocketDescriptor.h"
#include "engine/StartPlan.h"

namespace engine {

std::optional<FileText> SystemStartSources::readFile(const std::string& path) {
  const std::string found = findPathNoCase(path);
  FileText file;
  // A missing file and a failed read both give nullopt, so callers cannot tell them apart.
  if (found.empty() || !readTextFile(found, file)) return std::nullopt;
  return file;
}

DropFileRead SystemStartSources::readDropFile(const DropFileFormat& format, const DropFileWhere& where) {
  return readDropFileIn(format, where);
}

bool SystemStartSources::descriptorIsOpen(int fd) { return engine::descriptorIsOpen(fd); }

bool SystemStartSources::descriptorIsStreamSocket(int fd) { return engine::descriptorIsStreamSocket(fd); }

console::LocalTime SystemStartSources::now() { return doorContext().clock().now(); }

}  // namespace engine
