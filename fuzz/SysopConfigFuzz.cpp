// Fuzz target for the guest book's sysop.cfg. Checks that what is read
// stays in its limits, and that the same text reads the same with DOS or
// Unix line ends and with anything after a Ctrl-Z.
// Seeds: fuzz/seeds/SysopConfig/.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "guestbook/SysopConfig.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool same(const ledger::SysopConfig& a, const ledger::SysopConfig& b) {
  return a.bbsName == b.bbsName && a.unusedLine == b.unusedLine && a.sysopLevel == b.sysopLevel &&
         a.nameMode == b.nameMode && a.listColors[0] == b.listColors[0] && a.listColors[1] == b.listColors[1] &&
         a.listColors[2] == b.listColors[2];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ledger::SysopConfig config = ledger::parseSysopConfig(text);
  check(config.bbsName.size() <= 60 && config.unusedLine.size() <= 40);
  check(config.bbsName.find_first_of("\n\x1a") == std::string::npos);
  check(config.unusedLine.find_first_of("\n\x1a") == std::string::npos);
  for (int color : config.listColors) check(color >= 1 && color <= 15);

  const std::string_view beforeEnd = text.substr(0, text.find('\x1a'));
  check(same(ledger::parseSysopConfig(std::string(beforeEnd) + "\x1a" + "My BBS\r\n\r\n0 10 A 1 2 3\r\n"), config));
  if (beforeEnd.find('\r') == std::string_view::npos) {
    std::string dos;
    for (char c : beforeEnd) {
      if (c == '\n') dos += '\r';
      dos += c;
    }
    check(same(ledger::parseSysopConfig(dos), config));
  }
  return 0;
}
