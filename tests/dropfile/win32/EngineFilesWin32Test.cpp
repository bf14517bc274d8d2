// The engine's file calls on Windows: only disk files open as drop files,
// existence checks and the current folder with "\" paths, and handles
// handed over by a BBS.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>

#include "base/ReadOnlyFile.h"
#include "engine/DoorContext.h"
#include "engine/Files.h"
#include "engine/OpenDescriptor.h"
#include "engine/Output.h"
#include "engine/WorkingDirectory.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Turns each "/" into "\" so that TempDir's paths read as a Windows user writes them; "C:/t/x/"
// becomes "C:\t\x\".
std::string withBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST(ReadOnlyFileWin32, OnlyADiskFileOpensAndReadsToItsEnd) {
  TempDir dir;
  dir.write("node1/door.sys", "COM1:\r\n38400\r\n");
  const int fd = openRegularForReading(withBackslashes(dir.path()) + "node1\\door.sys").fd;
  ASSERT_GE(fd, 0);
  char buffer[64];
  EXPECT_EQ(readFromFile(fd, buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "COM1");
  // The file holds 14 bytes, "COM1:\r\n38400\r\n"; after the first 4, a 64-byte read gets the
  // other 10, and the next read gets 0 at the end of the file.
  EXPECT_EQ(readFromFile(fd, buffer, sizeof buffer), 10);
  EXPECT_EQ(readFromFile(fd, buffer, sizeof buffer), 0);
  closeReadOnly(fd);

  // A folder, a device and nothing at all where the drop file should be.
  for (const std::string& path : {withBackslashes(dir.path()) + "node1", std::string("NUL"), std::string("CON"),
                                   withBackslashes(dir.path()) + "none.sys", std::string()}) {
    SCOPED_TRACE(path);
    // A folder, the NUL and CON devices, a missing file and an empty path must each give fd -1,
    // not an open handle.
    EXPECT_EQ(openRegularForReading(path).fd, -1);
  }
  closeReadOnly(-1);  // nothing to close
}

TEST(EngineFilesWin32, ExistenceAndDeletionWithEitherSeparator) {
  TempDir dir;
  dir.write("data/one.txt", "x");
  const std::string folder = withBackslashes(dir.path()) + "data";
  EXPECT_TRUE(fileExists(folder + "\\one.txt"));
  // The relative path works because TempDir makes its folder the current one, as the
  // working-directory test checks.
  EXPECT_TRUE(fileExists("data/one.txt"));
  // fileExists is true for a folder too, while dirExists is false for a file, so the two checks
  // are not mirror images.
  EXPECT_TRUE(fileExists(folder));
  EXPECT_TRUE(dirExists(folder));
  EXPECT_TRUE(dirExists(folder + "\\"));
  EXPECT_FALSE(dirExists(folder + "\\one.txt"));
  EXPECT_FALSE(fileExists(folder + "\\two.txt"));
  EXPECT_FALSE(fileExists(""));
  EXPECT_FALSE(dirExists(""));

  // A backslashed relative path is deleted; a second call on the file that is gone, or a call on a
  // folder, must change nothing.
  deleteIfExists("data\\one.txt");
  EXPECT_FALSE(fileExists("data\\one.txt"));
  deleteIfExists("data\\one.txt");  // gone already: nothing happens
  deleteIfExists("data");           // a folder is not a file to delete
  EXPECT_TRUE(dirExists("data"));
}

TEST(WorkingDirectoryWin32, ChangesWithBackslashesAndGoesBackToTheStart) {
  DoorContextScope context;
  TempDir dir;
  std::filesystem::create_directories("doors/gallop");
  const std::string start = currentDirectory();
  ASSERT_FALSE(start.empty());
  // currentDirectory gives the folder with no trailing separator, so "\" is added before comparing
  // with dir.path().
  EXPECT_EQ(withBackslashes(start + "\\"), withBackslashes(dir.path()));

  // The remembered folder is where returnToStartDirectory goes back to; changes that fail (a
  // missing folder, an empty path) leave the current folder where the last success put it.
  rememberStartDirectory(start);
  EXPECT_TRUE(changeDirectory("doors\\gallop\\"));
  EXPECT_EQ(currentDirectory(), withBackslashes(dir.path()) + "doors\\gallop");
  EXPECT_TRUE(changeDirectory(withBackslashes(dir.path()) + "doors"));
  EXPECT_FALSE(changeDirectory("no\\such\\folder"));
  EXPECT_FALSE(changeDirectory(""));
  EXPECT_EQ(currentDirectory(), withBackslashes(dir.path()) + "doors");
  returnToStartDirectory();
  EXPECT_EQ(currentDirectory(), start);
  {
    // The inner scope has its own context with no start folder remembered.
    DoorContextScope fresh;
    changeDirectory("doors");
    returnToStartDirectory();  // none known: stays
    EXPECT_EQ(currentDirectory(), withBackslashes(dir.path()) + "doors");
  }
  // The inner return did not move, so the test goes back to the start by hand.
  changeDirectory(start);
}

TEST(OpenDescriptorWin32, AHandleIsOpenUntilClosed) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  // The handle is taken as an int, the form a handle number has on a door's command line;
  // descriptorIsOpen must follow the event from open to closed.
  const int number = static_cast<int>(HandleToLong(event));
  EXPECT_TRUE(descriptorIsOpen(number));
  CloseHandle(event);
  EXPECT_FALSE(descriptorIsOpen(number));
  EXPECT_FALSE(descriptorIsOpen(0));
  EXPECT_FALSE(descriptorIsOpen(-1));
}

}  // namespace
