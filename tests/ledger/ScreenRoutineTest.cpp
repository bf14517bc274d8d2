// The screen routine: which version of a screen each caller gets, and what
// the local screen shows meanwhile.
#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "ledger/ScreenRoutine.h"

using namespace engine;

namespace {

// One row of the table: the caller's avatar and rip flags, the four versions offered, the bytes
// the caller must be sent and the text the first local row must start with.
struct VersionCase {
  const char* name;
  bool avatar, rip;
  ledger::ScreenVersions versions;
  const char* toCaller;
  const char* onLocalScreen;
};

// Gives each instance the case's own name in gtest's output instead of a dump of the struct's
// bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class ScreenVersion : public LedgerFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ScreenVersion, BestVersionForTheCaller) {
  const VersionCase& c = GetParam();
  engine::session().engine.avatar = c.avatar;
  engine::session().engine.rip = c.rip;
  ledger::showScreen(c.versions);
  EXPECT_EQ(line->sent, c.toCaller);
  // Only the first onLocalScreen.size() characters of row 1 are compared, so whatever the row
  // holds after that text does not matter.
  EXPECT_EQ(localRow(1).substr(0, std::string(c.onLocalScreen).size()), c.onLocalScreen);
}

// The versions go plain, ansi, avatar, rip, as the cases show. With all four set, a caller with
// both flags is sent "!|rip" while the local screen shows "avatar".
constexpr ledger::ScreenVersions kAll{"plain", "ansi", "avatar", "!|rip"};

INSTANTIATE_TEST_SUITE_P(
    Ledger, ScreenVersion,
    ::testing::Values(VersionCase{"AnsiCaller", false, false, kAll, "ansi", "ansi"},
                      VersionCase{"AvatarCaller", true, false, kAll, "avatar", "avatar"},
                      VersionCase{"RipCallerLocalSeesTheBestOther", true, true, kAll, "!|rip", "avatar"},
                      VersionCase{"RipCallerWithoutRipVersion", false, true, {"plain", "ansi", "", ""}, "ansi", "ansi"},
                      VersionCase{"AvatarCallerWithoutAvatarVersion", true, false, {"plain", "ansi", "", ""}, "ansi",
                                  "ansi"},
                      VersionCase{"OnlyPlain", false, false, {"plain", "", "", ""}, "plain", "plain"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
