// The guest book's files on Windows: folders written with "\", whole-file
// replacement that a reader never sees half done, and the system's reasons.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "LedgerFolderFixture.h"
#include "base/win32/FileErrorText.h"
#include "guestbook/FileStore.h"

namespace {

using namespace ledger;

// Takes the path by value and turns every '/' into '\', so a test can hand the code under test a
// folder spelled the way a Windows sysop types it.
std::string withBackslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// Buffers of one repeated byte make old and new contents easy to tell apart, e.g. 100 'o' bytes
// replaced by 50 'n' bytes.
std::vector<std::uint8_t> filled(std::uint8_t byte, std::size_t size) { return std::vector<std::uint8_t>(size, byte); }

}  // namespace

// A folder ending in either '\' or '/' gets no second separator, "." gains ".\", and an empty
// folder gives the bare file name.
TEST(PathIn, JoinsWithABackslashUnlessTheFolderEndsInEither) {
  struct Case {
    const char* folder;
    const char* joined;
  };
  const Case cases[] = {
      {"C:\\BBS\\LEDGER", "C:\\BBS\\LEDGER\\vl.lck"}, {"C:\\BBS\\LEDGER\\", "C:\\BBS\\LEDGER\\vl.lck"},
      {"C:/BBS/LEDGER/", "C:/BBS/LEDGER/vl.lck"},     {".", ".\\vl.lck"},
      {"", "vl.lck"},
  };
  for (const Case& c : cases) EXPECT_EQ(pathIn(c.folder, "vl.lck"), c.joined) << c.folder;
}

using FileStoreWin32 = LedgerFolderTest;

TEST_F(FileStoreWin32, AFolderWrittenWithBackslashesHoldsTheBook) {
  // Two passes: the folder without and then with a trailing '\'. The ending is also appended to
  // the guest's name, so each pass registers a different name and the check on answers[2] tells
  // the passes apart.
  for (const char* ending : {"", "\\"}) {
    SCOPED_TRACE(ending);
    // A second LedgerFolder for the same directory, spelled with backslashes; the files are then
    // checked and read back through the fixture's forward-slash folder, so both spellings must
    // reach the same files.
    LedgerFolder sysops{withBackslashes(folder.path) + ending, folder.lockWait};
    GuestIndex mine;
    auto r = registerGuest(sysops, std::string("Guest") + ending, mine);
    ASSERT_TRUE(r.ok()) << r.status.detail;
    EXPECT_TRUE(std::filesystem::exists(file("guest.usr")));
    EXPECT_TRUE(std::filesystem::exists(file(guestFileName(r.value.number))));
    auto back = loadGuest(folder, r.value.number);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value.answers[2], std::string("Guest") + ending);
  }
}

TEST_F(FileStoreWin32, ReadsSayMissingOrGiveTheSystemsReason) {
  // A missing file and a missing folder on the way are both reported as missing, not as a failure
  // with the system's reason.
  FileRead missing = readFileStart(withBackslashes(file("nothing.here").string()), 10);
  EXPECT_EQ(missing.result, FileRead::Result::missing);
  FileRead noFolder = readFileStart(withBackslashes(file("no\\such\\folder").string()), 10);
  EXPECT_EQ(noFolder.result, FileRead::Result::missing);

  putText("short", "abc");
  FileRead shortFile = readFileStart(file("short").string(), 10);
  EXPECT_EQ(shortFile.result, FileRead::Result::ok);
  EXPECT_EQ(shortFile.bytes, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  // The size argument caps the read: asking for 2 bytes of the 3-byte file returns 2.
  EXPECT_EQ(readFileStart(file("short").string(), 2).bytes.size(), 2u);

  // Opening for writing in a folder that does not exist fails with the system's text for
  // ERROR_PATH_NOT_FOUND, without its closing full stop.
  FileWrite intoNowhere = replaceFile(file("no\\such\\folder\\x").string(), filled('x', 4));
  EXPECT_EQ(intoNowhere.result, FileWrite::Result::cannotOpen);
  EXPECT_EQ(intoNowhere.errorText, fileErrorText(ERROR_PATH_NOT_FOUND));
  EXPECT_NE(intoNowhere.errorText.back(), '.');
}

TEST_F(FileStoreWin32, ReplacingLeavesTheNewFileAndNothingAside) {
  put("guest.usr", filled('o', 100));
  ASSERT_EQ(replaceFile(file("guest.usr").string(), filled('n', 50)).result, FileWrite::Result::ok);
  EXPECT_EQ(bytesOf("guest.usr"), filled('n', 50));
  // Exactly one entry means replaceFile left no temporary beside guest.usr.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// Readers on other threads read the file over and over while it is replaced
// by one whole file or another: every read is one of the two, whole. (A
// reader that has the file open at the moment of a replacement holds that
// up for a moment: Windows does not replace an open file.)
TEST_F(FileStoreWin32, AReaderNeverSeesHalfAFile) {
  // 4000 bytes against 65536, so a read taken partway through a replacement would match neither.
  const auto small = filled('a', 4000), large = filled('b', 64 * 1024);
  const std::string path = withBackslashes(file("guest.usr").string());
  put("guest.usr", small);
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0}, torn{0}, failed{0};
  auto reader = [&] {
    while (!stop) {
      // The 1 MiB limit is above both sizes, so each successful read holds the whole file.
      FileRead r = readFileStart(path, 1 << 20);
      if (r.result != FileRead::Result::ok) {
        ++failed;
        continue;
      }
      if (r.bytes != small && r.bytes != large) ++torn;
      ++reads;
      Sleep(5);
    }
  };
  std::thread one(reader), two(reader);
  int replaceFailures = 0;
  // Odd i writes small and even i writes large: i = 0 writes large and the last, i = 99, writes
  // small, which the final check on guest.usr expects.
  for (int i = 0; i < 100; ++i) {
    FileWrite w = replaceFile(path, i % 2 ? small : large);
    if (w.result != FileWrite::Result::ok) {
      ++replaceFailures;
      ADD_FAILURE() << w.errorText;
    }
  }
  // Readers stop only after all 100 replacements; joining them before the checks makes the
  // counters final.
  stop = true;
  one.join();
  two.join();
  EXPECT_EQ(replaceFailures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(bytesOf("guest.usr"), small);
}

TEST(FileErrorText, TheSystemsWordsWithoutTheirFullStopOrANumberWhenItHasNone) {
  const std::string denied = fileErrorText(ERROR_ACCESS_DENIED);
  ASSERT_FALSE(denied.empty());
  EXPECT_NE(denied.back(), '.');
  EXPECT_EQ(denied.find('\n'), std::string::npos);
  // A code the system has no text for gives "system error " followed by the code in decimal:
  // 0x2FFFFFFF is 805306367.
  EXPECT_EQ(fileErrorText(0x2FFFFFFF), "system error 805306367");
}
