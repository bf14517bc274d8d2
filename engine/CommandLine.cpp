// The door's switches, as the BBS passes them: "/N2", "-n2" and so on, the
// value written straight after the letter.
#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "console/LocalConsole.h"
#include "engine/CommandLine.h"
#include "engine/DoorContext.h"
#include "engine/LocalLineInput.h"
#include "engine/NamedDropFile.h"
#include "engine/Output.h"
#include "engine/ProcessExit.h"
#include "engine/Session.h"
#include "engine/SessionLifecycle.h"
#include "engine/StartupMessage.h"
#include "engine/SysopTerminal.h"
#include "engine/TextHelpers.h"

namespace {

// Stored in the field's width, so a missing or malformed number (-1) reads
// as the largest value.
std::uint16_t asU16(std::string_view value) { return static_cast<std::uint16_t>(strToIntOr(value)); }
std::uint8_t asU8(std::string_view value) { return static_cast<std::uint8_t>(strToIntOr(value)); }

std::int32_t leadingDecimal(std::string_view value) {
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
  }
  return static_cast<std::int32_t>(n);
}

[[noreturn]] void showHelp() {
  setFore(12);
  sendText("Quillona Orris Door Engine Library\n\r");
  setFore(4);
  sendText("Version  1.1\n\r");
  setFore(15);
  static const char* const kLines[] = {
      "/H Handle/Socket (Windows) or Comm Port (DOS)",
      "/L Local Login",
      "/N Node",
      "/C Configuration File",
      "/S Security Level",
      "/G Game Module (IGM)",
      "/B Debug Level",
      "/M Maintenance Mode",
      "/Z Minutes Left (Time limit for door)",
      "/? Help",
      // Ours: Linux BBSes often hand the caller over on standard I/O.
      "/I Caller on Standard Input/Output (telnet removed by the BBS)",
      "/P Port on 127.0.0.1 to connect back to (BBS listening, telnet removed)",
      "/U UTF-8 caller (code page 437 sent as UTF-8, UTF-8 keys read back)",
      "/R Raw socket (8-bit clean, the BBS does telnet: no negotiation, no IAC)",
      "/D Drop file path (DOOR32.SYS, DOOR.SYS, DORINFO1.DEF ...; node.cfg optional)",
  };
  std::string plain = "Quillona Orris Door Engine Library\nVersion  1.1\n";
  for (const char* line : kLines) {
    sendText(std::string(line) + "\n\r");
    plain += std::string(line) + "\n";
  }
  setFore(7);
  // The local screen is not on the terminal yet, and would leave with it:
  // the sysop at a shell reads the help as plain text.
  printForSysop(plain);
  exitProcess(0);
}

void applySwitch(char letter, std::string_view value) {
  EngineState& engine = session().engine;
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case '?':
      engine.local = true;
      showHelp();
    case 'B':
      engine.debugLevel = asU8(value);
      break;
    case 'C':
      stopIfLongerThanItsField("The configuration file", value, engine.configFile.capacity());
      engine.configFile = value;
      engine.configGiven = true;
      if (engine.debugLevel == 1) {
        // The sysop debugging at the console must see it to press the key.
        showSysopTerminal();
        doorContext().console.writeText("Config file is " + engine.configFile.str() + "\r\n");
        waitForLocalKey();
      }
      break;
    case 'D':
      nameDropFile(value);
      break;
    case 'G':
      engine.igmMode = true;
      if (value.size() > 3) {
        stopIfLongerThanItsField("The game module's drop file folder", value, session().door.dropPath.capacity());
        session().door.dropPath = value;
      }
      break;
    case 'H':
      lineHandle() = leadingDecimal(value);
      break;
    case 'I':
      engine.stdio = true;
      break;
    case 'L':
      engine.local = true;
      break;
    case 'M':
      engine.local = true;
      engine.maintenance = true;
      break;
    case 'N':
      session().door.node = asU16(value);
      break;
    case 'P': {
      // Only a real port: anything else leaves the switch off, so the door
      // never connects to a port nobody named.
      const std::int32_t port = strToIntOr(value);
      engine.connectPort = port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
      break;
    }
    case 'R':
      engine.telnet = engine.rawSocket = true;
      break;
    case 'S':
      session().user.securityLevel = asU16(value);
      break;
    case 'T':
      engine.telnet = true;
      break;
    case 'U':
      engine.utf8 = true;
      break;
    case 'Z':
      session().door.minutesOverride = asU16(value);
      break;
    default:
      break;  // unknown letters are ignored, as BBSes pass extra switches
  }
}

}  // namespace

void setCommandLine(int argc, char** argv) {
  doorContext().arguments.assign(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

void parseCommandLine() {
  const std::vector<std::string>& args = doorContext().arguments;
  if (args.empty()) {
    session().engine.local = true;
    return;
  }
  for (const std::string& arg : args) {
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) continue;
    applySwitch(arg[1], std::string_view(arg).substr(2));
  }
}
