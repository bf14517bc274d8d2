// The case-blind file lookup on a file system that tells letter case apart,
// where several spellings of one name can sit side by side.
#include <gtest/gtest.h>

#include "engine/FindFile.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(FindFile, IgnoresLetterCaseAndPrefersTheExactName) {
  TempDir dir;
  dir.write("sub/DOOR.SYS", "upper");
  EXPECT_EQ(findFileNoCase(dir.path() + "sub", "door.sys"), dir.path() + "sub/DOOR.SYS");
  EXPECT_EQ(findFileNoCase(dir.path() + "sub/", "Door.Sys"), dir.path() + "sub/DOOR.SYS");
  EXPECT_EQ(findPathNoCase("sub/door.SYS"), "sub/DOOR.SYS");
  dir.write("sub/door.sys", "lower");
  EXPECT_EQ(findFileNoCase(dir.path() + "sub/", "door.sys"), dir.path() + "sub/door.sys");
  EXPECT_EQ(findFileNoCase("sub", "dOOR.sys"), "sub/DOOR.SYS");  // first in name order
  dir.write("NODE.CFG", "");
  EXPECT_EQ(findPathNoCase("node.cfg"), "NODE.CFG");
  EXPECT_EQ(findPathNoCase("missing.cfg"), "");
  EXPECT_EQ(findFileNoCase(dir.path() + "nowhere/", "door.sys"), "");
  EXPECT_EQ(findFileNoCase(dir.path(), "sub/door.sys"), "");  // a name, not a path
}

}  // namespace
