#pragma once
// Start-up as a value: what the command line, the environment, node.cfg and
// the drop file say, reduced to one plan before anything is opened, drawn
// or waited for. makeStartPlan (MakeStartPlan.h) only reads, through
// StartSources; the start step (SessionLifecycle.h) then shows its notes,
// stops or opens the line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/Clock.h"
#include "engine/DosTextFile.h"
#include "engine/DropFile.h"
#include "engine/Session.h"

namespace engine {

// Something start-up tells the sysop at the console before it goes on.
struct StartNote {
  std::string text;
  // Written on the local console as it is; else a start-up message, which
  // reaches standard error or the node's log as well.
  bool consoleOnly = false;
  // The local screen is put on the terminal first (a /B1 name the sysop must
  // see to press the key).
  bool showTerminalFirst = false;
  // Then a local key is waited for (none is waited for without a keyboard).
  bool waitKey = false;
};

// Start-up ends here: the message and the process's exit code.
struct StartStop {
  std::string message;
  int code = 0;
  // /?: the switches' list instead of a message.
  bool help = false;
};

struct StartPlan {
  SessionRecord record;  // with the caller's line
  std::vector<StartNote> notes;  // shown in order before the stop
  std::optional<StartStop> stop;
  // A local session's welcome at the console, and the sysop's name asked
  // there unless it is a maintenance session.
  bool localLogon = false;
  // A session for a caller: the door's folder is entered (node.cfg line 6,
  // else the program's own).
  bool enterDoorFolder = false;
};

// What planning reads from outside; SystemStartSources reads the files,
// descriptors and clock, a test's answers from a table.
class StartSources {
 public:
  virtual ~StartSources() = default;
  // A file the sysop names (node.cfg, sysop.dat), in any letter case; none
  // when it is missing or unreadable.
  virtual std::optional<FileText> readFile(const std::string& path) = 0;
  virtual DropFileRead readDropFile(const DropFileFormat& format, const DropFileWhere& where) = 0;
  virtual bool descriptorIsOpen(int fd) = 0;
  virtual bool descriptorIsStreamSocket(int fd) = 0;
  virtual console::LocalTime now() = 0;
};
class SystemStartSources : public StartSources {
 public:
  std::optional<FileText> readFile(const std::string& path) override;
  DropFileRead readDropFile(const DropFileFormat& format, const DropFileWhere& where) override;
  bool descriptorIsOpen(int fd) override;
  bool descriptorIsStreamSocket(int fd) override;
  console::LocalTime now() override;
};

struct StartInputs {
  std::vector<std::string> arguments;  // without the program's name
  std::optional<std::string> bbsDevDrp;  // the environment's BBSDEV_DRP
};

// Adds a start-up stop with code 0, the code of every start-up stop.
void stopStart(StartPlan& plan, std::string message);
// A source names the caller's line as kind. Where several do, the one named
// wins in this order: local, connect-back, standard I/O, raw socket, telnet
// socket, serial line.
void nameLineKind(StartPlan& plan, CallerLineKind kind);

}  // namespace engine
