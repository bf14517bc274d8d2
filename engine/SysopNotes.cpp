#include "engine/SysopNotes.h"

#include <cstdio>

#include "comm/LineIo.h"
#include "engine/AppendLog.h"
#include "engine/DoorContext.h"
#include "engine/DoorProgram.h"
#include "engine/ErrorStream.h"
#include "engine/ProgramFolder.h"
#include "engine/Session.h"

namespace engine {

namespace {

bool standardErrorIsCallerLine() {
  const CallerLine& line = session().line;
  const int errors = comm::standardErrorHandle();
  if (line.kind == CallerLineKind::Stdio)
    return comm::sameLine(errors, comm::standardInputHandle()) || comm::sameLine(errors, comm::standardOutputHandle());
  if (isLocal(line) || line.kind == CallerLineKind::ConnectBack) return false;
  // A terminal named as the line is taken for the sysop's own (the session
  // then runs local), so only a socket counts here.
  return comm::lineEndFor(line.handle).socket && comm::sameLine(errors, line.handle);
}

// A BBS that hands the door a socket may still run it under a terminal of
// its own, which it never reads.
bool standardErrorUnread() {
  const CallerLine& line = session().line;
  if (isLocal(line) || line.kind == CallerLineKind::Stdio) return false;
  const bool socketLine = line.kind == CallerLineKind::ConnectBack || comm::lineEndFor(line.handle).socket;
  return socketLine && standardErrorTerminalOfItsOwn();
}

bool isAbsolute(std::string_view path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

}  // namespace

std::string sysopNoteLogPath() {
  if (session().door.dropPath.isBlank()) return {};
  std::string dir = session().door.dropPath.str();
  // A relative drop-file folder is the BBS's, from where it started the
  // door, which may since have moved to its own folder.
  const std::string start = session().door.startDir.isBlank() ? std::string() : session().door.startDir.str();
  if (!isAbsolute(dir) && !start.empty()) {
    const char last = start.back();
    dir = start + (last == '/' || last == '\\' ? "" : "/") + dir;
  }
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir + doorContext().identity.logPrefix + ".log";
}

std::string programFolderLogPath() {
  const std::string folder = programFolder();
  return folder.empty() ? std::string() : folder + doorContext().identity.logPrefix + ".log";
}

void writeSysopNote(std::string_view text) {
  if (text.empty()) return;
  if (standardErrorOpen() && !standardErrorIsCallerLine()) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    if (!standardErrorUnread()) return;
  }
  // Never to the caller; the door's own folder when the node's cannot be
  // written or is not known yet (a stop before the drop file was read).
  if (!appendToLogFile(sysopNoteLogPath(), text)) appendToLogFile(programFolderLogPath(), text);
}

}  // namespace engine
