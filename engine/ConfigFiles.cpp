/*
 * Reads node.cfg's seven lines and a status-settings file's three lines through DosLines and turns
 * each line into one field. A line missing from a short file reads as "", so its field keeps its
 * default.
 */
#include "engine/ConfigFiles.h"

#include <string>
#include <string_view>

#include "engine/DirectoryText.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

// Blanks a sysop may leave after a number are not part of it.
std::string_view trimTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "12  " gives 12; a value above highest, such as 40 when highest is 31, gives 0.
std::uint8_t colourOr(std::string_view line, int highest) {
  std::int32_t value = strToIntOr(trimTrailingBlanks(line));
  // A value that is not a colour keeps 0, which start-up turns into the default.
  return value >= 0 && value <= highest ? static_cast<std::uint8_t>(value) : 0;
}

}  // namespace

NodeConfig parseNodeConfig(SourceText text) {
  DosLines reader(text);
  std::string line[7];
  // Seven lines are always read; past the end of the text each read gives "".
  for (auto& l : line) l = reader.readLine();
  NodeConfig config;
  config.readError = reader.failed();
  config.bbsType = line[0];
  config.dropPath = asDirectory(line[1]);
  config.bbsName = line[2];
  config.sysopName = line[3];
  // TELNET and RAW match in any case; anything else is taken as the locked rate, so "38400" gives
  // 38400.
  const std::string lineKind = upperCase(line[4]);
  if (lineKind == "TELNET")
    config.telnet = true;
  else if (lineKind == "RAW")
    config.telnet = config.rawSocket = true;
  else
    config.lockedBaud = strToIntOr(line[4]);
  config.doorDir = asDirectory(line[5]);
  config.utf8 = upperCase(trimTrailingBlanks(line[6])) == "UTF8";
  return config;
}

StatusSettings parseStatusSettings(SourceText text) {
  DosLines reader(text);
  // The first line is upper-cased, so "isa" gives style 1; any other text leaves style 0, the
  // plain bar.
  std::string style = upperCase(reader.readLine().substr(0, 11));
  std::string fore = reader.readLine();
  std::string back = reader.readLine();

  StatusSettings settings;
  if (style == "ISA")
    settings.style = 1;
  else if (style == "TRI")
    settings.style = 2;
  else if (style == "RA")
    settings.style = 3;
  // The foreground may be any of 32 values, the background only 0 to 7.
  settings.fore = colourOr(fore, 31);
  settings.back = colourOr(back, 7);
  return settings;
}

StatusSettings defaultStatusSettings(int defaultBack) {
  StatusSettings settings;
  settings.fore = 15;
  settings.back = static_cast<std::uint8_t>(defaultBack);
  return settings;
}

}  // namespace engine
