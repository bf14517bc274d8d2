/*
 * Parses a "[TAG]alias" server-user and builds the "alias [TAG]" name that a drop-file field has
 * room for.
 */
#include "server/LeagueName.h"

namespace doorserver {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<TaggedUser> splitServerUser(std::string_view serverUser) {
  if (serverUser.empty() || serverUser.front() != '[') return std::nullopt;
  const std::size_t close = serverUser.find(']');
  // close == 1 is an empty tag, as in "[]Bob", which is refused like a missing bracket.
  if (close == std::string_view::npos || close == 1) return std::nullopt;
  const std::string_view alias = trimmed(serverUser.substr(close + 1));
  if (alias.empty()) return std::nullopt;
  return TaggedUser{std::string(serverUser.substr(1, close - 1)), std::string(alias)};
}

std::string leagueName(std::string_view alias, std::string_view tag, std::size_t room) {
  const std::string suffix = " [" + std::string(tag) + "]";
  // The alias gets whatever room the suffix leaves: room 6 with " [QA]" (5 characters) keeps 1
  // character of the alias, and trailing blanks from the cut are trimmed.
  const std::size_t keep = room > suffix.size() ? room - suffix.size() : 0;
  return std::string(trimmed(alias.substr(0, keep))) + suffix;
}

}  // namespace doorserver
