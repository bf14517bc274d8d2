#include "engine/SysopNotes.h"

#include <cstdio>

#include "comm/LineIo.h"
#include "engine/DoorContext.h"
#include "engine/DoorProgram.h"
#include "engine/Session.h"

namespace {

bool standardErrorIsCallerLine() {
  const EngineState& engine = session().engine;
  const int errors = comm::standardErrorHandle();
  if (engine.stdio)
    return comm::sameLine(errors, comm::standardInputHandle()) || comm::sameLine(errors, comm::standardOutputHandle());
  if (engine.local || engine.connectPort != 0) return false;
  // A terminal named as the line is taken for the sysop's own (the session
  // then runs local), so only a socket counts here.
  return comm::lineEndFor(lineHandle()).socket && comm::sameLine(errors, lineHandle());
}

bool isAbsolute(std::string_view path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

}  // namespace

std::string sysopNoteLogPath() {
  std::string dir = session().door.dropPath.isBlank() ? std::string() : session().door.dropPath.str();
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

void writeSysopNote(std::string_view text) {
  if (text.empty()) return;
  if (!standardErrorIsCallerLine()) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    return;
  }
  // A note that cannot be kept is dropped rather than shown to the caller.
  if (std::FILE* log = std::fopen(sysopNoteLogPath().c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), log);
    std::fclose(log);
  }
}
