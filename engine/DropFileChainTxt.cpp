// CHAIN.TXT: the time left is given in seconds, as "2225.78".
#include <optional>

#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"
#include "engine/TextHelpers.h"

namespace engine {

DropFileFields parseChainTxt(SourceText text) {
  DropFileFields f;
  const auto line = readDropLines(text, 23, f);
  f.alias = item(line[1], 20);
  splitName(line[2], f);
  f.userName = item(line[2], 30);
  takeSecurityLevel(line[10], f);
  f.ansi = line[13] == "1";
  f.local = line[14] == "0";
  // The whole seconds are the leading number, with or without decimals after
  // them; no number there, or a negative one, gives no time.
  const std::optional<std::int32_t> seconds = leadingInt(line[15]);
  takeMinutes(seconds && *seconds >= 0 ? *seconds / 60 : -1, linePlace(16, line[15]), f);
  f.bbsName = item(line[21], 30);
  f.sysopName = item(line[22], 20);
  return f;
}

}  // namespace engine
