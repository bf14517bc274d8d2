// The notes log on Windows: a disk file under its own name, kept to its cap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/AppendLog.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Opened in binary, so the CRLF endings written by the log come back unchanged; a missing file
// reads as empty.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AppendLogWin32, AppendsAndMovesAFullLogAside) {
  TempDir dir;
  const std::string log = dir.path() + "door.log";
  EXPECT_TRUE(appendToLogFile(log, "one\r\n"));
  EXPECT_TRUE(appendToLogFile(log, "two\r\n"));
  EXPECT_EQ(fileText(log), "one\r\ntwo\r\n");
  // Writing the file directly leaves it 2 bytes under the cap. The next 7-byte line would take it
  // to cap + 5, so the whole old file moves to ".old" and the log starts again with only that
  // line.
  dir.write("door.log", std::string(kLogFileCap - 2, 'x'));
  EXPECT_TRUE(appendToLogFile(log, "three\r\n"));
  EXPECT_EQ(fileText(log), "three\r\n");
  EXPECT_EQ(fs::file_size(log + ".old"), kLogFileCap - 2);
}

TEST(AppendLogWin32, NothingButADiskFileUnderItsOwnNameIsWritten) {
  TempDir dir;
  fs::create_directory(dir.path() + "folder.log");
  EXPECT_FALSE(appendToLogFile(dir.path() + "folder.log", "note\r\n"));
  // NUL and CON are refused like the folder: only a file on disk is written.
  EXPECT_FALSE(appendToLogFile("NUL", "note\r\n"));
  EXPECT_FALSE(appendToLogFile("CON", "note\r\n"));
}

}  // namespace
