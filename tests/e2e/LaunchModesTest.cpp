// A short visit of each door through each way a BBS starts it, played by
// door-launcher: the socket handed over, standard I/O on pipes or on a
// pseudo-terminal, and connect-back; each with a code page 437 terminal and
// with a UTF-8 one. The caller's screen is libvterm's, decoding what a real
// terminal of that kind would.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "DoorHarness.h"
#include "tools/node/LaunchMode.h"
#include "tools/bbs/LoopbackConnection.h"

namespace e2e {
namespace {

using bbs::LaunchMode;

struct VisitStep {
  const char* keys;    // sent first (may be empty)
  std::string expect;  // then shown on the caller's screen (code page 437)
};

// One door's short visit: from the first screen back to the BBS.
struct DoorVisit {
  const char* door;  // the door's target name
  std::vector<VisitStep> steps;
  int exitCode;
};

// Visits of further doors go into this table.
const std::vector<DoorVisit>& visits() {
  static const std::vector<DoorVisit> table = {
      {"gallop",
       {{"", "Quillona Software Presents"},
        {"", "\xC9\xCB\xBB \xC9\xCD\xB8"},  // the title's line drawing, drawn right in both character sets
        {" ", "P-Play Track"},
        {"Q", "Quit to BBS"},
        {"Q", ""}},
       0},
      // A fresh folder: no sysop.cfg and no questions yet, each told with a key to go on.
      {"ledger32",
       {{"", "Cannot open Sysop.cfg file"},
        {" ", "Copyright (c) Quillona Software"},
        {" ", "Cannot Find Question File"},
        {" ", "THE VISITOR LEDGER MAIN MENU"},
        {"Q", ""}},
       0},
  };
  return table;
}

using LaunchCase = std::tuple<std::size_t, LaunchMode, bool>;  // visit, mode, UTF-8

class LaunchModes : public ::testing::TestWithParam<LaunchCase> {};

// Every byte that is not ASCII belongs to a whole UTF-8 character.
bool wellFormedUtf8(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::size_t width = b < 0x80 ? 1 : b >= 0xC2 && b < 0xE0 ? 2 : b >= 0xE0 && b < 0xF0 ? 3 : 0;
    if (width == 0 || i + width > bytes.size()) return false;
    for (std::size_t k = 1; k < width; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += width;
  }
  return true;
}

TEST_P(LaunchModes, ACallerVisitsTheDoorAndComesBack) {
  const auto [index, mode, utf8] = GetParam();
  const DoorVisit& visit = visits()[index];
  const auto launcher = launcherBinary();
  const auto door = doorBinary(visit.door);
  if (!launcher || !door) GTEST_SKIP() << "the launcher and " << visit.door << " are found beside the tests";

  DoorFolders folders;
  std::vector<std::string> args = {"--door", door->string(), "--door-dir", folders.door().string(), "--base",
                                   (folders.root() / "nodes").string(), "--mode", bbs::launchModeName(mode)};
  if (utf8) args.push_back("--utf8");
  RunningLauncher bbs = startLauncher(*launcher, folders.root(), args);
  ASSERT_GT(bbs.port, 0);
  const int line = bbs::connectToLoopback(bbs.port);
  ASSERT_GE(line, 0);
  Caller caller(line, line, true, utf8);

  for (const VisitStep& step : visit.steps) {
    if (*step.keys) caller.send(step.keys);
    if (!step.expect.empty()) {
      ASSERT_TRUE(caller.expect(step.expect)) << step.expect << "\n" << caller.screen().dump();
    }
  }
  EXPECT_EQ(bbs.process.waitExit(15000), visit.exitCode);
  // The launcher, which let the caller go, saw the door's end.
  EXPECT_TRUE(caller.pumpUntil(5000, [&] { return caller.closed(); }));

  // Every mode reaches the caller through telnet, answered once.
  EXPECT_FALSE(caller.commands().empty());
  if (utf8) {
    EXPECT_TRUE(wellFormedUtf8(caller.data()));
  } else {
    EXPECT_NE(caller.data().find('\xC9'), std::string::npos);  // code page 437 bytes as they are
  }
}

std::string caseName(const ::testing::TestParamInfo<LaunchCase>& info) {
  const auto [index, mode, utf8] = info.param;
  std::string name = std::string(visits()[index].door) + "_" + bbs::launchModeName(mode);
  for (char& c : name)
    if (c == '-') c = '_';
  return name + (utf8 ? "_utf8" : "_cp437");
}

INSTANTIATE_TEST_SUITE_P(EveryDoorEveryWay, LaunchModes,
                         ::testing::Combine(::testing::Range<std::size_t>(0, visits().size()),
                                            ::testing::Values(LaunchMode::descriptor, LaunchMode::stdio,
                                                              LaunchMode::pty, LaunchMode::connectBack),
                                            ::testing::Bool()),
                         caseName);

}  // namespace
}  // namespace e2e
