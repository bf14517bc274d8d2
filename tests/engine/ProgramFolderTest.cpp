// The folder of the running program: where a door's files are when nothing
// names a folder, whatever folder the BBS started it in.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ProgramFolder.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, IsTheAbsoluteFolderHoldingThisProgramWhateverTheCurrentOne) {
  TempDir elsewhere;  // now current
  const std::string own = programFolder();
  ASSERT_FALSE(own.empty());
  EXPECT_TRUE(own.back() == '/' || own.back() == '\\') << own;
  EXPECT_TRUE(fs::path(own).is_absolute()) << own;
  EXPECT_NE(fs::path(own), fs::path(elsewhere.path()));
  bool holdsThisProgram = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(own))
    holdsThisProgram = holdsThisProgram || entry.path().filename().string().rfind("engine_tests", 0) == 0;
  EXPECT_TRUE(holdsThisProgram) << own;
}

}  // namespace
