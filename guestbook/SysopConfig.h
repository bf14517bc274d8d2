#pragma once
// sysop.cfg, the text file the sysop sets the guest book up with: the BBS
// name line, an unused line, then whitespace-separated words (an unused
// number, the sysop level, the name mode, three list colours) that may
// share lines.
#include <string>
#include <string_view>

namespace ledger {

inline constexpr int kDefaultSysopLevel = 200;
inline constexpr int kDefaultListColors[3] = {12, 11, 9};

struct SysopConfig {
  std::string bbsName;   // at most 60 characters
  std::string unusedLine;  // at most 40 characters
  int sysopLevel = kDefaultSysopLevel;
  char nameMode = '\0';  // 'A' alias, 'R' real name; anything else: no name
  int listColors[3] = {kDefaultListColors[0], kDefaultListColors[1], kDefaultListColors[2]};
};

// Reads the file's text. A missing or malformed sysop level gives 200; a
// colour that is missing, 0 or outside 1 to 15 takes its default. CR LF and
// a trailing Ctrl-Z are line ends and end of file.
SysopConfig parseSysopConfig(std::string_view text);

}  // namespace ledger
