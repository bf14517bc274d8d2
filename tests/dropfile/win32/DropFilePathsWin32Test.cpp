// Drop files where Windows sysops say they are: folders written with "\"
// (C:\BBS\NODE1\DOOR.SYS), found in any letter case, and the messages
// naming them as the sysop wrote them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>

#include "DropFileFixtures.h"
#include "engine/DropFile.h"
#include "engine/FindFile.h"
#include "engine/StartupApply.h"

using namespace engine;

namespace {

using namespace dropfixtures;

std::string withBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

class DropFilePathsWin32 : public DropFileFixture {
 protected:
  // The node's folder as a sysop writes it: C:\...\NODE1\ .
  std::string nodeFolder() const { return withBackslashes(dir.path()) + "NODE1\\"; }
};

TEST_F(DropFilePathsWin32, ADropFileInAFolderWrittenWithBackslashesIsRead) {
  for (const char* written : {"door.sys", "DOOR.SYS", "Door.Sys"}) {
    SCOPED_TRACE(written);
    resetSessionRecord();
    std::filesystem::remove_all(dir.path() + "node1");
    dir.write(std::string("node1/") + written, join(doorSysLines()));
    plan.record.door.bbsType = "DOORSYS";
    plan.record.door.dropPath = nodeFolder();
    EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), -1) << messages;
    EXPECT_EQ(messages, "");
    EXPECT_EQ(plan.record.user.userName.str(), "John Smith");
  }
}

TEST_F(DropFilePathsWin32, AMissingDropFileIsNamedAsTheSysopWroteItsFolder) {
  dir.write("node1/other.txt", "x");
  plan.record.door.bbsType = "DOOR32";
  plan.record.door.dropPath = nodeFolder();
  EXPECT_EQ(planned([&] { readDropFile(plan, sources); }), 0);
  EXPECT_EQ(messages, "\a\a\xFE ERROR: " + nodeFolder() + "DOOR32.SYS not found!\n\r");
}

TEST_F(DropFilePathsWin32, FindingAFileTakesBackslashesAsSeparators) {
  dir.write("node1/DOOR32.SYS", "x");
  const std::string folder = nodeFolder();
  // A folder ending in "\" gets no "/" added after it.
  EXPECT_EQ(findFileNoCase(folder, "door32.sys"), folder + "door32.sys");
  EXPECT_EQ(findFileNoCase(withBackslashes(dir.path()) + "NODE1", "DOOR32.SYS"),
            withBackslashes(dir.path()) + "NODE1/DOOR32.SYS");
  // Only a name: one that reaches into another folder is not looked for.
  EXPECT_EQ(findFileNoCase(withBackslashes(dir.path()), "node1\\DOOR32.SYS"), "");
  // A whole path: the folder is the part before the last separator of either kind.
  for (const std::string& path : {folder + "door32.sys", withBackslashes(dir.path()) + "node1/door32.sys"}) {
    SCOPED_TRACE(path);
    const std::string found = findPathNoCase(path);
    EXPECT_EQ(found, path);
    EXPECT_TRUE(std::filesystem::exists(found));
  }
  EXPECT_EQ(findPathNoCase(folder + "door.sys"), "");
}

// Windows tells no letter case apart: any spelling finds the one file, and
// the path given opens it.
TEST_F(DropFilePathsWin32, AnySpellingFindsTheOneFile) {
  dir.write("sub/DOOR.SYS", "upper");
  for (const char* asked : {"door.sys", "Door.Sys", "DOOR.SYS"}) {
    SCOPED_TRACE(asked);
    const std::string found = findFileNoCase("sub", asked);
    ASSERT_FALSE(found.empty());
    std::ifstream in(found, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "upper");
  }
  EXPECT_FALSE(findPathNoCase("SUB\\door.sys").empty());
  EXPECT_EQ(findFileNoCase("nowhere\\", "door.sys"), "");
  EXPECT_EQ(findFileNoCase("", "sub/door.sys"), "");
}

}  // namespace
