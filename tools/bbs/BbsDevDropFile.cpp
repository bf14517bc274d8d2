/*
 * Builds a drop file from fixed lines that mix call details with constant test values, ending each
 * line with the profile's line ending, and writes it to a path.
 */
#include "tools/bbs/BbsDevDropFile.h"

#include <fstream>
#include <vector>

namespace bbs {

namespace {

// ISO 8601 in UTC, as a moment's toISOString() gives it.
std::string isoUtc(std::time_t when) {
  std::tm t{};
  // The milliseconds are always written as .000.
  gmtime_r(&when, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &t);
  return text;
}

}  // namespace

std::string bbsDevText(const BbsProfile& profile, const CallInfo& call, std::time_t now) {
  // Each line's place is its meaning. The expiry is now plus the minutes, so 60 minutes adds 3600
  // seconds, and only emulation 0 gives "N".
  const std::vector<std::string> lines = {
      "1.0",
      "stdio",
      "",
      call.name,
      std::to_string(call.callerNumber),
      "80",
      std::to_string(profile.ptyRows),
      call.emulation == 0 ? "N" : "Y",
      "N",
      "",
      isoUtc(now + static_cast<std::time_t>(call.minutes) * 60),
      call.utf8 ? "UTF-8" : "IBM437",
      "en-US",
      "ENiGMA\xC2\xBD BBS 0.5.0-beta",
      "E2E Test BBS",
      "Test Sysop",
      std::to_string(call.securityLevel),
      std::to_string(call.node),
      "N",
  };
  std::string text;
  for (const std::string& line : lines) text += line + profile.lineEnd;
  return text;
}

std::optional<std::string> writeBbsDevFile(const BbsProfile& profile, const fs::path& path, const CallInfo& call) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bbsDevText(profile, call, std::time(nullptr));
  // Checking the stream after the write catches both a failed open and a failed write.
  if (!out) return "cannot write " + path.string();
  return std::nullopt;
}

}  // namespace bbs
