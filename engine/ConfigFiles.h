#pragma once
// The node configuration file (node.cfg) and the status-bar settings file
// (sysop.dat, igm.dat): their texts in, what they say out.
#include <cstdint>
#include <string>

#include "engine/DosText.h"

namespace engine {

struct NodeConfig {
  std::string bbsType;    // line 1
  std::string dropPath;   // line 2, as a folder
  std::string bbsName;    // line 3
  std::string sysopName;  // line 4
  // Line 5: TELNET, RAW (8-bit clean, telnet done by the BBS), or a locked
  // rate by strict number.
  bool telnet = false;
  bool rawSocket = false;
  std::int32_t lockedBaud = 0;
  std::string doorDir;  // line 6, as a folder
  // Line 7 is ours: the BBS's nodes that callers reach by SSH or a web
  // terminal say UTF8 there.
  bool utf8 = false;
  // The file ended in a read error before its seven lines were read.
  bool readError = false;
};

NodeConfig parseNodeConfig(SourceText text);

struct StatusSettings {
  std::uint8_t style = 0;  // 0 plain, 1 ISA, 2 TRI, 3 RA
  std::uint8_t fore = 0;   // 0: not a colour; start-up takes the default
  std::uint8_t back = 0;
};

StatusSettings parseStatusSettings(SourceText text);
// No settings file: white on the given background, the plain bar.
StatusSettings defaultStatusSettings(int defaultBack);

}  // namespace engine
