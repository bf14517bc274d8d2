/*
 * Maps each launch mode to its name and back through one table. An unknown name gives no mode and
 * an unknown mode gives "?". The list from launchModeNames() is a separate literal that must match
 * the table.
 */
#include "tools/node/LaunchMode.h"

namespace bbs {

namespace {
struct Named {
  LaunchMode mode;
  const char* name;
};
constexpr Named kModes[] = {{LaunchMode::descriptor, "descriptor"},
                            {LaunchMode::stdio, "stdio"},
                            {LaunchMode::pty, "pty"},
                            {LaunchMode::connectBack, "connect-back"}};
}  // namespace

std::optional<LaunchMode> launchModeNamed(std::string_view name) {
  for (const Named& m : kModes)
    if (name == m.name) return m.mode;
  return std::nullopt;
}

const char* launchModeName(LaunchMode mode) {
  for (const Named& m : kModes)
    if (m.mode == mode) return m.name;
  return "?";
}

const char* launchModeNames() { return "descriptor, stdio, pty, connect-back"; }

}  // namespace bbs
