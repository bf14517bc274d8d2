#pragma once
// The caller's name across the league: "[TAG]alias" from the BBS becomes
// "alias [TAG]" in the drop file, so that two boards' callers of one alias
// are two players and every list shows their board.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace doorserver {

// Room in the doors' fields, one short of each so that a door never takes
// a full field for a name the BBS may have cut: the name (30) and the
// alias (20).
inline constexpr std::size_t kNameRoom = 29;
inline constexpr std::size_t kAliasRoom = 19;

struct TaggedUser {
  std::string tag;
  std::string alias;
};

// "[QA]Bob" -> {"QA", "Bob"}; blanks around the alias dropped. None when
// there is no bracketed tag first or no alias after it.
std::optional<TaggedUser> splitServerUser(std::string_view serverUser);

// "Bob [QA]" within room characters, the alias cut (never the tag).
std::string leagueName(std::string_view alias, std::string_view tag, std::size_t room);

}  // namespace doorserver
