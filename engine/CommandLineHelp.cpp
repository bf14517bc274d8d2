#include <string>

#include "base/Version.h"
#include "engine/CommandLine.h"
#include "engine/Output.h"
#include "engine/SysopTerminal.h"

namespace engine {

void showCommandLineHelp() {
  setFore(12);
  sendText("Quillona Orris Door Engine Library\n\r");
  setFore(4);
  sendText("Version  " DOORS_ENGINE_VERSION "\n\r");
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
      "/K Keys in UTF-8, output in code page 437 (the BBS converts only its output)",
      // Where things are when the BBS starts the door in a folder of its own.
      "Door folder: node.cfg line 6, else the folder that holds this program",
      "Relative /C, /D and node.cfg line 2: from the folder the BBS starts the door in",
  };
  std::string plain = "Quillona Orris Door Engine Library\nVersion  " DOORS_ENGINE_VERSION "\n";
  for (const char* line : kLines) {
    sendText(std::string(line) + "\n\r");
    plain += std::string(line) + "\n";
  }
  setFore(7);
  // The local screen is not on the terminal yet, and would leave with it:
  // the sysop at a shell reads the help as plain text.
  printForSysop(plain);
}

}  // namespace engine
