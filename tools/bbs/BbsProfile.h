#pragma once
// How the BBSes of today start a door, one profile per BBS and way, as their
// own public source and documentation show it: the command line the sysop
// types (with the BBS's own codes), how the caller's connection reaches the
// door, the drop file the BBS writes, and how the BBS ends a door whose
// caller has left. door-launcher --bbs plays them; docs/sysop-guide.md gives
// the same command lines.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bbs {

// How the caller's connection reaches the door.
enum class CallerWay {
  telnetSocket,    // the caller's own telnet socket, inherited (/H)
  passthruSocket,  // a loopback socket; the BBS does telnet with the caller, the door's side is 8-bit clean
  cookedPty,       // standard I/O on a pseudo-terminal in its default (cooked) mode, the door's controlling tty
  connectBack,     // the BBS listens on a loopback port and the door connects to it; 8-bit clean
};

// What the door's standard error is.
enum class ErrorStream {
  bbsLog,      // a pipe or file the BBS logs (door.log here)
  callerLine,  // the same pseudo-terminal as its output: the caller's screen
};

// How the BBS ends a door whose caller has left.
enum class DoorEnd {
  closeLine,        // it closes its end of the line and waits
  hupTermKill,      // SIGHUP; SIGTERM 5 s later; SIGKILL 5 s after that
  hupAndCloseLine,  // SIGHUP and its end of the line closed
  kill,             // SIGKILL at once, the line left open: the door saves nothing
};

// The folder the BBS starts the door in.
enum class StartIn {
  doorFolder,  // the door's own (a start-up directory the sysop sets, or the program's)
  bbsRoot,     // the BBS's own folder (--base), which is not the door's
};

// What the BBS does with the caller's bytes on their way to the door.
enum class CallerBytes {
  telnet,       // telnet answered and taken out
  skipIacThree, // each 255 and the two bytes after it dropped, Ctrl-C dropped, the rest as sent (CR NUL too)
};

// DOOR32.SYS line 2 and line 9 as the BBS writes them.
enum class HandleLine { socket, zero, minusOne };
// seconds: WWIV's 60 x (minutes - 1), the minute it keeps back included.
enum class TimeLine { minutes, seconds, always546 };

// A value the BBS puts in place of one of its command-line codes.
enum class CodeValue {
  dropPath,    // the drop file, folder and name
  dropFolder,  // the drop file's folder, with a trailing slash
  baseFolder,  // the BBS's own folder, with a trailing slash
  handle,      // the door's socket descriptor
  node,        // the node number
  port,        // the loopback port the BBS listens on
  minutes,     // the caller's minutes left
  keptForScript,  // left as it is: the wrapper script's shell fills it in
};
struct CommandCode {
  const char* text;  // as the sysop types it: "%H", "{node}", "$1"
  CodeValue value;
};

struct BbsProfile {
  const char* name;     // --bbs NAME
  const char* bbs;      // DOOR32.SYS line 4 as the BBS writes it
  const char* command;  // the door's arguments as configured on the BBS
  std::vector<CommandCode> codes;
  // Talisman: the BBS runs a script with the node number appended; the
  // launcher writes the two-line wrapper around command.
  bool wrapperScript;
  CallerWay way;
  ErrorStream errors;
  DoorEnd end;
  int ptyRows;  // the pseudo-terminal's rows (80 columns) where there is one; 0 no size (0 x 0)

  // The drop file: folder below the BBS's base ("{N}" the node), name as the
  // BBS spells it, DOOR32.SYS lines 1, 2 and 9, line ends.
  const char* dropFolder;
  const char* dropName;
  int commType;
  HandleLine handleLine;
  TimeLine timeLine;
  const char* lineEnd;

  // On the way to the caller the BBS turns each LF of the door's into CR LF.
  bool lfToCrLf;
  // Besides the socket, the door's standard streams are a pseudo-terminal
  // whose output the BBS reads and drops (ENiGMA's socket mode).
  bool droppedPty;

  const char* source;  // the public source followed

  StartIn startIn = StartIn::doorFolder;
  CallerBytes callerBytes = CallerBytes::telnet;
  // Each 255 the door sends is doubled on its way to the telnet caller.
  bool doublesIac = true;
  // How long the BBS waits for a door to connect back; 0 the launcher's wait.
  // A kill profile kills a door that has not connected by then.
  int connectWaitMs = 0;
  // The drop file is BBSDEV.DRP, named in the door's environment as
  // BBSDEV_DRP (the DOOR32.SYS lines above are then unused).
  bool bbsDev = false;
};

const std::vector<BbsProfile>& bbsProfiles();
const BbsProfile* bbsProfileNamed(std::string_view name);
// Every profile's name, comma-separated, for usage texts.
std::string bbsProfileNames();

}  // namespace bbs
