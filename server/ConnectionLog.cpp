/*
 * Formats a connection record as one log line with a UTC timestamp. Caller texts are cut to 40
 * characters, bytes outside printable ASCII and double quotes become '?', and an empty text shows
 * as '-'.
 */
#include "server/ConnectionLog.h"

namespace doorserver {

namespace {

constexpr std::size_t kShownField = 40;

std::string shown(const std::string& text) {
  std::string out = text.substr(0, kShownField);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F || c == '"') c = '?';
  return out.empty() ? "-" : out;
}

}  // namespace

std::string connectionLine(const ConnectionRecord& r) {
  std::tm utc{};
  gmtime_r(&r.at, &utc);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
  // end and exitCode are written as given, without shown.
  return std::string(when) + " tag=" + shown(r.tag) + " alias=\"" + shown(r.alias) + "\" address=" + shown(r.address) +
         " door=" + shown(r.door) + " end=\"" + r.end + "\" exit=" + r.exitCode;
}

}  // namespace doorserver
