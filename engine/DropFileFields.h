#pragma once
// What a drop file says, as its reader found it: a field is set when the
// format gives it. Start-up writes these into the session record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/IsoInstant.h"

namespace engine {

// What BBSDEV.DRP says beyond the fields every format shares.
struct BbsDevFields {
  // Lines 2 and 3 as written: whether the door can use them depends on the
  // command line (see BbsDevStart.h).
  std::string commType, commParam;
  std::string userKey;
  std::uint16_t columns = 0, rows = 0;
  std::string ctermVersion;
  // Line 11; none: the BBS sets no limit.
  std::optional<IsoInstant> logoff;
  bool utf8 = false;
  std::string language, bbsSoftware;
  // Line 19: the BBS asks for a display on the sysop's side.
  bool localDisplay = false;
};

struct DropFileFields {
  std::optional<std::string> userName, firstName, lastName, alias, location;
  std::optional<std::string> bbsName, sysopName;
  // The sysop's name, taken only on a node whose node.cfg names none.
  std::optional<std::string> sysopNameIfNone;
  std::optional<std::uint16_t> securityLevel, minutesAllowed, node, commPort;
  std::optional<std::int32_t> baudRate;
  std::optional<bool> ansi, avatar, rip, local;
  // DOOR32.SYS lines 1 and 2, the comm type and the handle as written (3
  // and 10 characters at most): what they mean depends on the command line.
  std::optional<std::string> commType, handle;
  // Where the minutes stood when they gave no usable time (no number, a
  // negative one, or the file too short to hold them), as "line 9 ('-5')";
  // minutesAllowed is then left unset. The reading step puts the file's
  // name in front.
  std::optional<std::string> unusableMinutes;
  // Start-up messages about fields read as something else.
  std::vector<std::string> warnings;
  // The file ended in a read error before all its lines were read.
  bool readError = false;
  // A field the door cannot use: the stop's text, naming the line.
  std::string stop;
  std::optional<BbsDevFields> bbsDev;
};

}  // namespace engine
