// Who may come in: every refusal with its logged reason, the secret held in
// constant time, and the new connections an address may make.
#include <gtest/gtest.h>

#include <string>

#include "server/Admission.h"
#include "server/RateLimit.h"

namespace doorserver {
namespace {

// Three nodes in all. QA has two hosts, one IPv6, and a secret; QB has no secret and names ledger
// as its door.
ServerConfig twoBoards() {
  ServerConfig config;
  config.nodes = 3;
  config.doors = {{"gallop", "/doors/gallop/gallop", 60}, {"ledger", "/doors/ledger/ledger32", 30}};
  config.boards = {{"QA", {"127.0.0.1", "2001:db8::7"}, std::string("s3cret"), 1, 20},
                   {"QB", {"127.0.0.2"}, std::nullopt, 0, 10, "ledger"}};
  return config;
}

// An empty reason means the login must be admitted; otherwise that exact reason must be logged.
TEST(Admission, RefusesEachWayInThatIsNotAllowed) {
  struct Case {
    const char* what;
    LoginFields login;
    const char* address;
    CallersIn in;
    const char* reason;  // empty: admitted
  } cases[] = {
      {"admitted", {"s3cret", "[QA]Bob", "xtrn=gallop/38400"}, "127.0.0.1", {}, ""},
      {"tag in any letter case", {"", "[qb]Ann", "xtrn=LEDGER"}, "127.0.0.2", {}, ""},
      {"IPv6 host", {"s3cret", "[QA]Bob", "xtrn=gallop"}, "2001:db8::7", {}, ""},
      {"no tag", {"s3cret", "Bob", "xtrn=gallop"}, "127.0.0.1", {}, "server-user is not [TAG]alias"},
      {"no alias", {"s3cret", "[QA]", "xtrn=gallop"}, "127.0.0.1", {}, "server-user is not [TAG]alias"},
      {"unknown tag", {"s3cret", "[QC]Bob", "xtrn=gallop"}, "127.0.0.1", {}, "unknown tag"},
      {"address of another board", {"s3cret", "[QA]Bob", "xtrn=gallop"}, "127.0.0.2", {}, "address not in the tag's hosts"},
      {"wrong secret", {"s3creT", "[QA]Bob", "xtrn=gallop"}, "127.0.0.1", {}, "wrong secret"},
      {"secret's start", {"s3cre", "[QA]Bob", "xtrn=gallop"}, "127.0.0.1", {}, "wrong secret"},
      {"secret and more", {"s3cret2", "[QA]Bob", "xtrn=gallop"}, "127.0.0.1", {}, "wrong secret"},
      {"no secret", {"", "[QA]Bob", "xtrn=gallop"}, "127.0.0.1", {}, "wrong secret"},
      {"no such door", {"s3cret", "[QA]Bob", "xtrn=poker"}, "127.0.0.1", {}, "terminal names no configured door"},
      {"no xtrn=", {"s3cret", "[QA]Bob", "ansi/38400"}, "127.0.0.1", {}, "terminal names no configured door"},
      {"the board's door when none is named", {"", "[QB]Ann", "/"}, "127.0.0.2", {}, ""},
      {"a door named that is not there", {"", "[QB]Ann", "xtrn=poker"}, "127.0.0.2", {}, "terminal names no configured door"},
      {"server full", {"", "[QB]Ann", "xtrn=gallop"}, "127.0.0.2", {3, {{"QB", 3}}}, "every node is in use"},
      {"board full", {"s3cret", "[QA]Bob", "xtrn=gallop"}, "127.0.0.1", {1, {{"QA", 1}}}, "the board's caller limit is reached"},
      {"other board's callers count not", {"", "[QB]Ann", "xtrn=gallop"}, "127.0.0.2", {1, {{"QA", 1}}}, ""},
  };
  const ServerConfig config = twoBoards();
  for (const Case& c : cases) {
    const Admission a = admit(config, c.login, c.address, c.in);
    EXPECT_EQ(a.reason, c.reason) << c.what;
    // A login is admitted exactly when its reason is empty.
    EXPECT_EQ(a.admitted, std::string(c.reason).empty()) << c.what;
    // Neither the log's reason nor the caller's line ever holds the secret.
    EXPECT_EQ((a.reason + a.toCaller).find("s3cre"), std::string::npos) << c.what;
    // An admitted login always comes with both its board and its door.
    EXPECT_TRUE(!a.admitted || (a.board && a.door)) << c.what;
  }
  // A terminal of "/" names no door, so QB's own door, ledger, is used.
  const Admission byDefault = admit(config, {"", "[QB]Ann", "/"}, "127.0.0.2", {});
  ASSERT_NE(byDefault.door, nullptr);
  EXPECT_EQ(byDefault.door->name, "ledger");
  // "xtrn=gallop/" names gallop, which is chosen over QB's ledger.
  const Admission named = admit(config, {"", "[QB]Ann", "xtrn=gallop/"}, "127.0.0.2", {});
  ASSERT_NE(named.door, nullptr);
  EXPECT_EQ(named.door->name, "gallop") << "a door named wins over the board's";
}

TEST(Admission, SecretsCompareWhole) {
  // Equal only when the whole strings match: neither string's start matches, case counts, and two
  // empty secrets match.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"abc", "abc", true}, {"", "", true},  {"abc", "abd", false}, {"ab", "abc", false},
      {"abc", "ab", false}, {"", "a", false}, {"ABC", "abc", false},
  };
  for (const auto& [given, kept, same] : cases) EXPECT_EQ(sameSecret(given, kept), same) << given << " " << kept;
}

TEST(RateLimit, AnAddressGetsItsMinutesAllowanceThenWaitsForItToRefill) {
  // Six a minute refill one every 60000 / 6 = 10000 ms. At 9000 ms none is back yet, at 10000 one
  // is, and the next comes at 20000.
  RateLimit limit(6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limit.allow("192.0.2.1", 0)) << i;
  EXPECT_FALSE(limit.allow("192.0.2.1", 0));
  EXPECT_TRUE(limit.allow("192.0.2.2", 0)) << "each address has its own";
  EXPECT_FALSE(limit.allow("192.0.2.1", 9000)) << "one a ten seconds: not yet";
  EXPECT_TRUE(limit.allow("192.0.2.1", 10000));
  EXPECT_FALSE(limit.allow("192.0.2.1", 10000));
  // A refused try takes nothing: the next one is due as before.
  EXPECT_TRUE(limit.allow("192.0.2.1", 20000));
}

TEST(RateLimit, ForgetsOnlyAddressesWhoseAllowanceIsFullAgain) {
  // Two a minute refill one every 30000 ms. At 30000 each of the 5000 addresses, having used one,
  // is full again and may be forgotten.
  RateLimit limit(2);
  for (int i = 0; i < 5000; ++i) limit.allow("198.51.100." + std::to_string(i), 0);
  // Half a minute on, the others are full again and go; the flooder stays.
  EXPECT_TRUE(limit.allow("flooder", 30000));
  EXPECT_TRUE(limit.allow("flooder", 30000));
  EXPECT_FALSE(limit.allow("flooder", 30000));
  // Only the flooder, whose allowance is now empty, is still kept.
  EXPECT_EQ(limit.addresses(), 1u);
}

}  // namespace
}  // namespace doorserver
