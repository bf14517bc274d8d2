// The gallop program run as a sysop runs it from a shell: no terminal, so
// nothing is drawn and the door must neither hang nor fail.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error
};

ProgramRun runGallop(const std::string& args) {
  const char* bin = std::getenv("GALLOP_BIN");
  ProgramRun run;
  std::string cmd = std::string("'") + bin + "' " + args + " </dev/null 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return run;
  char buf[512];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  int status = ::pclose(p);
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

class GallopProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("GALLOP_BIN")) GTEST_SKIP() << "GALLOP_BIN is set when run through ctest";
  }
  TempDir dir;
};

TEST_F(GallopProgramTest, HelpIsPrintedAndEndsWithZero) {
  for (const char* sw : {"/?", "-?"}) {
    ProgramRun run = runGallop(sw);
    EXPECT_EQ(run.exitCode, 0) << sw;
    EXPECT_NE(run.output.find("Quillona Orris Door Engine Library\nVersion  1.1\n"), std::string::npos) << sw;
    EXPECT_NE(run.output.find("/Z Minutes Left (Time limit for door)\n/? Help\n"), std::string::npos) << sw;
  }
}

// A BBS that runs doors without a console reads only standard error: a drop
// file's bad field, and a game file that stops every caller, are both told
// there.
TEST_F(GallopProgramTest, StartUpAndGameFileProblemsReachStandardError) {
  dir.write("node.cfg", "DOOR32\n" + dir.path() + "\nTest BBS\nSam\nTELNET\n" + dir.path() + "\n");
  dir.write("door32.sys", "0\r\n0\r\n38400\r\nTest BBS\r\n1\r\nRita Rider\r\nRita\r\n$FFFF\r\n30\r\n1\r\n1\r\n");
  dir.write("data/Track.Dat", std::string(100, 'x'));  // no whole record: no caller can be added
  ProgramRun run = runGallop("/N1 /Cnode.cfg");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Security level '$FFFF' in the drop file is not a number from 0 to 65535"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Game file data/Track.Dat ends in a partial record"), std::string::npos) << run.output;
}

TEST_F(GallopProgramTest, LocalLogonWithoutAKeyboardEndsAtOnce) {
  ProgramRun run = runGallop("");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("No local keyboard"), std::string::npos) << run.output;
}

// Started with no terminal, nobody can answer the first prompt: the door
// goes back to the BBS at once instead of holding the node.
TEST_F(GallopProgramTest, MaintenanceSessionWithoutAKeyboardEndsAtTheFirstPrompt) {
  ProgramRun run = runGallop("/M");
  EXPECT_EQ(run.exitCode, 1) << run.output;
}

}  // namespace
