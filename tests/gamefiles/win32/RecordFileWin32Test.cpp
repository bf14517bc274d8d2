// The game's record files on Windows: many nodes have them open at once,
// reading and writing; reads end short at the end; files are cut back, and
// removed or replaced while someone else has them open.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "base/win32/FileErrorText.h"
#include "gamefiles/RecordFile.h"
#include "support/TempDir.h"

using namespace gallop;

namespace {

// A Windows path with backslashes, opened relative to the working folder where "data" is made.
constexpr char kFile[] = "data\\Track.Dat";

class RecordFileWin32 : public ::testing::Test {
 protected:
  RecordFileWin32() { std::filesystem::create_directory("data"); }
  static std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }
  // Reads through a separate std::ifstream handle, so each check also shows the file can be read
  // by another opener while RecordFile handles stay open.
  static std::string contents(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDir dir;
};

// Three handles on one file at once; each write goes to its own offset, and the reader sees both
// writes without any handle being closed.
TEST_F(RecordFileWin32, TwoNodesReadAndWriteTheSameFileAtOnce) {
  RecordFile one, two, reader;
  ASSERT_TRUE(one.open(kFile, RecordFile::Mode::createReadWrite)) << one.errorText();
  ASSERT_TRUE(two.open(kFile, RecordFile::Mode::createReadWrite)) << two.errorText();
  ASSERT_TRUE(reader.open(kFile, RecordFile::Mode::readOnly)) << reader.errorText();
  const auto a = bytes("AAAAAAAA"), b = bytes("BBBBBBBB");
  ASSERT_TRUE(one.writeAt(0, a.data(), a.size()));
  ASSERT_TRUE(two.writeAt(8, b.data(), b.size()));
  std::uint8_t seen[16];
  ASSERT_TRUE(reader.readExact(0, seen, sizeof seen)) << reader.errorText();
  EXPECT_EQ(std::string(seen, seen + 16), "AAAAAAAABBBBBBBB");
  // The size seen through one handle includes the bytes written through the other: 8 + 8 = 16.
  EXPECT_EQ(one.size(), 16);
  // Another program (a sysop's editor, the other door) reads it meanwhile.
  EXPECT_EQ(contents(kFile), "AAAAAAAABBBBBBBB");
  // Reading never moves where the next write lands.
  ASSERT_TRUE(two.writeAt(0, b.data(), 2));
  // Only the first 2 bytes of b are written at offset 0, so "AA" at the start becomes "BB" and the
  // rest stays.
  EXPECT_EQ(contents(kFile), "BBAAAAAABBBBBBBB");
}

TEST_F(RecordFileWin32, ReadsEndShortAtTheEndAndReadExactSaysSo) {
  std::ofstream(kFile, std::ios::binary) << "0123456789";
  RecordFile f;
  ASSERT_TRUE(f.open(kFile, RecordFile::Mode::readOnly));
  std::uint8_t buf[8];
  // A 10-byte file read from offset 6 yields 10 - 6 = 4 bytes; at or past the end readSome returns
  // 0 rather than failing.
  EXPECT_EQ(f.readSome(6, buf, sizeof buf), 4);
  EXPECT_EQ(std::string(buf, buf + 4), "6789");
  EXPECT_EQ(f.readSome(10, buf, sizeof buf), 0);
  EXPECT_EQ(f.readSome(1000, buf, sizeof buf), 0);
  // readExact fails when fewer bytes exist than were asked for, and names the short end in
  // errorText().
  EXPECT_FALSE(f.readExact(6, buf, sizeof buf));
  EXPECT_EQ(f.errorText(), "cannot be read (it ends early)");
  // A file opened only for reading refuses writes with the system's reason.
  EXPECT_FALSE(f.writeAt(0, buf, 1));
  EXPECT_EQ(f.errorText(), "cannot be written (" + fileErrorText(ERROR_ACCESS_DENIED) + ")");
}

TEST_F(RecordFileWin32, CutBackAndGrownWithZeros) {
  RecordFile f;
  ASSERT_TRUE(f.open(kFile, RecordFile::Mode::createReadWrite));
  const auto text = bytes("0123456789");
  ASSERT_TRUE(f.writeAt(0, text.data(), text.size()));
  // truncate both shrinks and extends: cut to 4 the file is "0123", grown to 6 it gains two zero
  // bytes.
  ASSERT_TRUE(f.truncate(4));
  EXPECT_EQ(f.size(), 4);
  EXPECT_EQ(contents(kFile), "0123");
  ASSERT_TRUE(f.truncate(6));
  EXPECT_EQ(contents(kFile), std::string("0123\0\0", 6));
  // Cutting back leaves later writes at their own offsets.
  ASSERT_TRUE(f.writeAt(8, text.data(), 1));
  EXPECT_EQ(contents(kFile), std::string("0123\0\0\0\0" "0", 9));
}

// missing() is true only for a file or folder not found; opening a folder as a file fails with
// access denied and counts as another failure.
TEST_F(RecordFileWin32, AMissingFileOrFolderIsToldApartFromOtherFailures) {
  struct Case {
    const char* path;
    RecordFile::Mode mode;
    bool missing;
    DWORD error;
  };
  std::filesystem::create_directory("data\\folder");
  const Case cases[] = {
      {"data\\none.dat", RecordFile::Mode::readOnly, true, ERROR_FILE_NOT_FOUND},
      {"data\\none.dat", RecordFile::Mode::readWrite, true, ERROR_FILE_NOT_FOUND},
      {"nowhere\\x.dat", RecordFile::Mode::createReadWrite, true, ERROR_PATH_NOT_FOUND},
      {"data\\folder", RecordFile::Mode::readOnly, false, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RecordFile f;
    EXPECT_FALSE(f.open(c.path, c.mode));
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.missing(), c.missing);
    EXPECT_EQ(f.errorText(), "cannot be opened (" + fileErrorText(c.error) + ")");
  }
  // readWrite without create does not bring a missing file into being.
  EXPECT_FALSE(std::filesystem::exists("data\\none.dat"));
}

TEST_F(RecordFileWin32, RemovedWhileAnotherNodeHasItOpenAndTheNameIsFreeAtOnce) {
  RecordFile other;
  ASSERT_TRUE(other.open(kFile, RecordFile::Mode::createReadWrite));
  std::string error;
  // The removal succeeds although another handle still has the file open, and the name can be
  // created again at once, starting empty.
  ASSERT_TRUE(removeGameFile(kFile, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(kFile));
  RecordFile fresh;
  EXPECT_TRUE(fresh.open(kFile, RecordFile::Mode::createReadWrite)) << fresh.errorText();
  EXPECT_EQ(fresh.size(), 0);
  // Removing a file that does not exist counts as success.
  EXPECT_TRUE(removeGameFile("data\\never.dat", error));
}

TEST_F(RecordFileWin32, ReplacedInOneStepWhileABbsShowsTheOldOne) {
  std::ofstream("TRACKTOP.ANS", std::ios::binary) << "old";
  std::ofstream("TRACKTOP.new", std::ios::binary) << "new bulletin";
  RecordFile showing;
  ASSERT_TRUE(showing.open("TRACKTOP.ANS", RecordFile::Mode::readOnly));
  // The old bulletin is closed from another thread after 100 ms, so the replace is called while it
  // is still open for reading; the test requires it to succeed either way.
  std::thread done([&] {
    Sleep(100);
    showing.close();
  });
  std::string error;
  EXPECT_TRUE(replaceGameFile("TRACKTOP.new", "TRACKTOP.ANS", error)) << error;
  done.join();
  EXPECT_EQ(contents("TRACKTOP.ANS"), "new bulletin");
  EXPECT_FALSE(std::filesystem::exists("TRACKTOP.new"));
  // With the new file already moved into place, a second replace has no source and fails with the
  // file-not-found text.
  EXPECT_FALSE(replaceGameFile("TRACKTOP.new", "TRACKTOP.ANS", error));
  EXPECT_EQ(error, "cannot be replaced (" + fileErrorText(ERROR_FILE_NOT_FOUND) + ")");
  EXPECT_EQ(processId(), static_cast<long>(GetCurrentProcessId()));
}

}  // namespace
