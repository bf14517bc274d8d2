// The RLogin login packet read from the bytes received so far, the door its
// terminal field names, and the league name made from its server-user.
#include <gtest/gtest.h>

#include <string>

#include "ServerRun.h"
#include "server/LeagueName.h"
#include "server/LoginPacket.h"

namespace doorserver {
namespace {

using State = LoginRead::State;
using servertest::loginPacket;

// The packet is followed by extra bytes, so used must stop at the terminal field's NUL: 1 leading
// NUL + "s3cret\0" (7) + "[QA]Bob\0" (8) + "xtrn=gallop/38400\0" (18) gives 34, not counting the
// 11 typed-ahead bytes. Every shorter prefix, including no bytes at all, must be incomplete rather
// than refused.
TEST(LoginPacket, ReadsTheThreeFieldsAndLeavesWhatFollows) {
  const std::string packet = loginPacket("s3cret", "[QA]Bob", "xtrn=gallop/38400");
  const LoginRead read = readLoginPacket(packet + "typed ahead");
  ASSERT_EQ(read.state, State::complete);
  EXPECT_EQ(read.used, packet.size());
  EXPECT_EQ(read.fields.clientUser, "s3cret");
  EXPECT_EQ(read.fields.serverUser, "[QA]Bob");
  EXPECT_EQ(read.fields.terminal, "xtrn=gallop/38400");
  // Every shorter part of it is still waiting for more.
  for (std::size_t n = 0; n < packet.size(); ++n)
    EXPECT_EQ(readLoginPacket(packet.substr(0, n)).state, State::incomplete) << n;
}

TEST(LoginPacket, RefusesWhatNoRLoginClientSends) {
  // big is one byte over kMaxLoginField and most is exactly at it, so the cases pin the limit from
  // both sides. Three fields at the limit must still read as complete, while a NUL followed by big
  // with no closing NUL is refused while the field is still open.
  const std::string big(kMaxLoginField + 1, 'x');
  const std::string most(kMaxLoginField, 'x');
  struct Case {
    std::string bytes;
    State state;
    std::string refusal;
  } cases[] = {
      {"x", State::refused, "does not start with NUL"},
      {loginPacket(big, "[QA]Bob", "xtrn=gallop"), State::refused, "client-user is over 512 bytes"},
      {std::string(1, '\0') + big, State::refused, "client-user is over 512 bytes"},  // before its NUL comes
      {loginPacket("", "[QA]" + big, "xtrn=gallop"), State::refused, "server-user is over 512 bytes"},
      {loginPacket("", "[QA]Bob", "xtrn=" + big), State::refused, "terminal is over 512 bytes"},
      {loginPacket("a\tb", "[QA]Bob", "xtrn=gallop"), State::refused, "client-user is not printable text"},
      {loginPacket("", "[QA]Bob\r\n2", "xtrn=gallop"), State::refused, "server-user is not printable text"},
      {loginPacket("", "[QA]B\xE9", "xtrn=gallop"), State::refused, "server-user is not printable text"},
      {loginPacket("", "[QA]Bob", "xtrn=gallop\x7F"), State::refused, "terminal is not printable text"},
      {loginPacket(most, most, most), State::complete, ""},
      {loginPacket("", "", ""), State::complete, ""},
  };
  // Each refusal is matched as a substring of read.refusal, and the streamed message names the
  // actual text when the two differ.
  for (const Case& c : cases) {
    const LoginRead read = readLoginPacket(c.bytes);
    EXPECT_EQ(read.state, c.state) << c.refusal;
    EXPECT_NE(read.refusal.find(c.refusal), std::string::npos) << read.refusal;
  }
}

// The door name is taken from a leading "xtrn=" in either case, up to a '/' or the end, and keeps
// its own case ("XTRN=Ledger" gives "Ledger"). It is empty when the prefix is absent, not at the
// start ("vt100 xtrn=gallop"), or followed by nothing before the '/'.
TEST(LoginPacket, TheTerminalFieldNamesTheDoor) {
  const std::pair<const char*, const char*> cases[] = {
      {"xtrn=gallop/38400", "gallop"}, {"XTRN=Ledger", "Ledger"}, {"xtrn=gallop", "gallop"},
      {"ansi-bbs/115200", ""},         {"xtrn=/9600", ""},        {"xtrn", ""},
      {"", ""},                        {"vt100 xtrn=gallop", ""},
  };
  for (const auto& [terminal, door] : cases) EXPECT_EQ(doorNamedBy(terminal), door) << terminal;
}

// "[TAG]alias" becomes "alias [TAG]" with the alias's outer blanks trimmed, and only the alias is
// shortened to fit room. With [QA] and kAliasRoom, the alias keeps 14 characters: "Bartholomew
// Qu", and "Bartholomew X " with its end blank dropped. There is no split without a closed,
// non-empty tag and a non-blank alias.
TEST(LeagueName, TheAliasTakesTheBoardsTagAndIsCutOnItsOwnSide) {
  struct Case {
    const char* serverUser;
    std::size_t room;
    const char* name;  // nullptr: no [TAG]alias
  } cases[] = {
      {"[QA]Bob", kNameRoom, "Bob [QA]"},
      {"[QA] Bob Smith ", kNameRoom, "Bob Smith [QA]"},
      {"[LONGTAG1]Bartholomew Quartermaine", kNameRoom, "Bartholomew Quarte [LONGTAG1]"},
      {"[QA]Bartholomew Quartermaine", kAliasRoom, "Bartholomew Qu [QA]"},
      {"[QA]Bartholomew X Jones", kAliasRoom, "Bartholomew X [QA]"},  // no blank left before the tag
      {"Bob", kNameRoom, nullptr},
      {"[QA]", kNameRoom, nullptr},
      {"[QA]   ", kNameRoom, nullptr},
      {"[]Bob", kNameRoom, nullptr},
      {"[QA Bob", kNameRoom, nullptr},
  };
  for (const Case& c : cases) {
    const auto user = splitServerUser(c.serverUser);
    // ASSERT stops the test here, so a split that should have failed never reaches leagueName.
    ASSERT_EQ(user.has_value(), c.name != nullptr) << c.serverUser;
    if (!user) continue;
    const std::string name = leagueName(user->alias, user->tag, c.room);
    EXPECT_EQ(name, c.name);
    // Every produced name must fit its room, whatever was cut.
    EXPECT_LE(name.size(), c.room);
  }
}

}  // namespace
}  // namespace doorserver
