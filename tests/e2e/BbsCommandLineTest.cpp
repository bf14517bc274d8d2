// Each BBS's door command line with its own codes filled in, as the sysop's
// guide gives it: the arguments the door gets, and Talisman's wrapper script,
// whose $1 is left to the shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/bbs/BbsCommandLine.h"
#include "tools/bbs/BbsDropFile.h"

namespace e2e {
namespace {

// A profile name and the door arguments it must give for the values in the comment below.
struct CommandCase {
  const char* profile;
  std::vector<std::string> args;  // for node 2, socket 7, port 4321, 45 minutes, BBS folder /b
};

class BbsCommandLines : public ::testing::TestWithParam<CommandCase> {};

TEST_P(BbsCommandLines, FillInTheBbsCodes) {
  const CommandCase& c = GetParam();
  const bbs::BbsProfile* profile = bbs::bbsProfileNamed(c.profile);
  ASSERT_NE(profile, nullptr);
  bbs::CodeValues values;
  values.base = "/b";
  // The drop path comes from the profile, so each /D argument shows where that BBS puts node 2's
  // file, e.g. "/b/node2/DOOR32.SYS" for synchronet, "/b/e/2/temp/door32.sys" for wwiv.
  values.dropPath = bbs::bbsDropPath(*profile, values.base, 2);
  values.handle = 7;
  values.node = 2;
  values.port = 4321;
  values.minutes = 45;
  // The whole vector is compared, so the order of the switches counts as well as their text.
  EXPECT_EQ(bbs::bbsDoorArguments(*profile, values), c.args);
}

// Each case is named after its profile with "-" turned into "_", as gtest names allow only
// letters, digits and underscores: "wwiv-door32" runs as wwiv_door32.
INSTANTIATE_TEST_SUITE_P(
    EveryBbs, BbsCommandLines,
    ::testing::Values(CommandCase{"synchronet-socket", {"/D/b/node2/DOOR32.SYS", "/R", "/H7", "/N2"}},
                      CommandCase{"synchronet-stdio", {"/D/b/node2/DOOR32.SYS", "/I", "/N2"}},
                      CommandCase{"mystic", {"/D/b/temp2/door32.sys", "/I", "/N2"}},
                      CommandCase{"enigma-socket", {"/P4321", "/N2", "/D/b/drop/node2/door32.sys"}},
                      CommandCase{"enigma-stdio", {"/I", "/N2", "/D/b/drop/node2/door32.sys"}},
                      CommandCase{"wwiv-door32", {"/D/b/e/2/temp/door32.sys", "/H7", "/N2", "/Z45"}},
                      CommandCase{"wwiv-stdio", {"/D/b/e/2/temp/door32.sys", "/I", "/N2", "/Z45"}},
                      CommandCase{"wwiv-listen", {"/D/b/e/2/temp/door32.sys", "/P4321", "/N2", "/Z45"}},
                      CommandCase{"talisman", {"/I", "/N$1", "/D/b/temp/$1/door32.sys"}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) {
      std::string name = info.param.profile;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

TEST(BbsCommandLine, TalismanRunsATwoLineWrapperThatTakesTheNodeFromItsShell) {
  const bbs::BbsProfile* profile = bbs::bbsProfileNamed("talisman");
  ASSERT_NE(profile, nullptr);
  bbs::CodeValues values;
  values.base = "/talisman";
  // Only base is set; the node stays "$1" for the shell to fill in, and exec puts the door in the
  // shell's place.
  EXPECT_EQ(bbs::bbsWrapperScript(*profile, "/doors/gallop/gallop", values),
            "#!/bin/sh\nexec /doors/gallop/gallop /I /N$1 /D/talisman/temp/$1/door32.sys\n");
}

TEST(BbsCommandLine, EveryProfileIsFoundByItsName) {
  // The name must find that very entry, by address, and a bare "synchronet" finds none, so only a
  // profile's full name is found.
  for (const bbs::BbsProfile& p : bbs::bbsProfiles()) EXPECT_EQ(bbs::bbsProfileNamed(p.name), &p) << p.name;
  EXPECT_EQ(bbs::bbsProfileNamed("synchronet"), nullptr);
}

}  // namespace
}  // namespace e2e
