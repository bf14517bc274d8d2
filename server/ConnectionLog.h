#pragma once
// One line per connection: when it ended, the board's tag, the alias, the
// address, the door, how it ended and the door's exit code. Texts from the
// caller are shown with controls as '?' and cut short; the secret is never
// among them.
#include <ctime>
#include <string>

namespace doorserver {

struct ConnectionRecord {
  std::time_t at = 0;
  std::string tag = "-";
  std::string alias = "-";
  std::string address;
  std::string door = "-";
  std::string end;       // "left", "hung up", "refused: <reason>", ...
  std::string exitCode = "-";
};

std::string connectionLine(const ConnectionRecord& record);

}  // namespace doorserver
