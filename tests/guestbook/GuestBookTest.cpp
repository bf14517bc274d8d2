// The guest book's files in a real folder: registration numbers, deleting,
// renaming, clearing answers, merging saves, and files that are missing,
// short or broken.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <vector>

#include "LedgerFolderFixture.h"
#include "guestbook/FileStore.h"
#include "guestbook/FolderLock.h"
#include "ledger/LedgerMessages.h"

namespace {

using namespace ledger;

// An empty folder reads as a book with count 0, while the missing vl.que is an open failure rather
// than empty questions. The first registration creates guest.usr at 40004 bytes (a 4-byte count
// plus 1000 names of 40 bytes) and user1 at 2205 bytes (a 4-byte number plus 31 answers of 71
// bytes), with answer 2 holding the name.
TEST_F(LedgerFolderTest, FreshFolderIsAnEmptyBookAndTheFirstGuestCreatesTheFiles) {
  auto loaded = loadIndex(folder);
  EXPECT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value.count, 0);
  EXPECT_TRUE(refreshIndex(folder, index).ok());
  EXPECT_EQ(loadQuestions(folder).status.error, LedgerError::cannotOpenForReading);

  auto r = registerGuest(folder, "Ann", index);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value.number, 1);
  EXPECT_EQ(r.value.answers[2], "Ann");
  EXPECT_EQ(std::filesystem::file_size(file("guest.usr")), 40004u);
  EXPECT_EQ(std::filesystem::file_size(file("user1")), 2205u);
  auto guest = loadGuest(folder, 1);
  ASSERT_TRUE(guest.ok());
  EXPECT_EQ(guest.value.number, 1);
  EXPECT_EQ(guest.value.answers[2], "Ann");
  EXPECT_EQ(loadIndex(folder).value.entry(1), "Ann");
}

// Deleting keeps the index count at 5 and marks entry 3 as kDeleted; the guest file stays, keeping
// number 3, with every answer from 1 to 30 set to a single space.
TEST_F(LedgerFolderTest, DeletingGuestThreeOfFiveGivesItsNumberToTheNextGuest) {
  registerAll({"A", "B", "C", "D", "E"});
  GuestRecord mine = loadGuest(folder, 3).value, loaded = mine;
  // Answer 7 is filled in first so the later check can show that the newcomer on number 3 starts
  // from a fresh record rather than inheriting this one.
  mine.answers[7] = "old answer";
  ASSERT_TRUE(saveGuest(folder, 3, mine, loaded).ok());

  ASSERT_TRUE(deleteGuest(folder, 3, loadIndex(folder).value.entry(3), index).ok());
  EXPECT_EQ(index.entry(3), kDeleted);
  EXPECT_EQ(index.count, 5);
  auto deleted = loadGuest(folder, 3).value;
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(deleted.answers[static_cast<std::size_t>(k)], " ") << k;
  EXPECT_EQ(deleted.number, 3);

  // The lowest deleted entry within the count is handed out, so F gets 3 and the count does not
  // grow.
  auto r = registerGuest(folder, "F", index);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value.number, 3);
  EXPECT_EQ(index.count, 5);
  EXPECT_EQ(loadIndex(folder).value.entry(3), "F");
  EXPECT_EQ(loadGuest(folder, 3).value.answers[7], "");
}

TEST_F(LedgerFolderTest, TheNineHundredNinetyNinthGuestRegistersAndTheThousandthIsRefused) {
  GuestIndex full;
  full.count = 998;
  // guest.usr is written directly with count 998 and entry 10 deleted, so the folder looks like a
  // nearly full book without 998 registrations.
  for (int n = 1; n <= 998; ++n) full.entry(n) = n == 10 ? kDeleted : "G" + std::to_string(n);
  put("guest.usr", encodeIndex(full));
  // Guest 10 was deleted, so the 999th registration reuses 10 ...
  auto r = registerGuest(folder, "Ninth", index);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value.number, 10);
  // With no deleted entry left, the next number is count + 1 = 999.
  r = registerGuest(folder, "Last", index);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value.number, 999);
  EXPECT_EQ(index.count, 999);

  // ... and with 999 in the index nobody else gets in, deleted entries or not.
  ASSERT_TRUE(deleteGuest(folder, 5, loadIndex(folder).value.entry(5), index).ok());
  // The refused registration must leave guest.usr byte for byte as it was and create no user1000:
  // 999 is the highest number handed out, although the index image holds 1000 slots.
  const auto before = bytesOf("guest.usr");
  r = registerGuest(folder, "Late", index);
  EXPECT_EQ(r.status.error, LedgerError::bookFull);
  EXPECT_EQ(bytesOf("guest.usr"), before);
  EXPECT_FALSE(std::filesystem::exists(file("user1000")));
}

// clearAnswers sets the chosen answer to a single space in every guest file within the count,
// deleted ones included, and leaves the other answers alone.
TEST_F(LedgerFolderTest, ClearingAnswersToQuestionFiveReachesDeletedGuestsToo) {
  registerAll({"A", "B", "C"});
  for (int n = 1; n <= 3; ++n) {
    GuestRecord mine = loadGuest(folder, n).value, loaded = mine;
    mine.answers[5] = "five";
    mine.answers[6] = "six";
    ASSERT_TRUE(saveGuest(folder, n, mine, loaded).ok());
  }
  ASSERT_TRUE(deleteGuest(folder, 2, loadIndex(folder).value.entry(2), index).ok());
  // A deleted guest's answers were blanked; give it one again to see it cleared.
  GuestRecord mine = loadGuest(folder, 2).value, loaded = mine;
  mine.answers[5] = "stale";
  ASSERT_TRUE(saveGuest(folder, 2, mine, loaded).ok());

  auto report = clearAnswers(folder, 5);
  EXPECT_TRUE(report.status.ok());
  EXPECT_TRUE(report.skipped.empty());
  for (int n = 1; n <= 3; ++n) {
    auto g = loadGuest(folder, n).value;
    EXPECT_EQ(g.answers[5], " ") << n;
    // Guest 2's answer 6 was blanked by its deletion, so only guests 1 and 3 still show "six".
    if (n != 2) {
      EXPECT_EQ(g.answers[6], "six") << n;
    }
  }
}

// A guest whose file is missing is listed in skipped while the overall status stays ok, and
// clearAnswers does not recreate the file.
TEST_F(LedgerFolderTest, ClearingAnswersReportsGuestsWhoseFileIsGone) {
  registerAll({"A", "B", "C"});
  std::filesystem::remove(file("user2"));
  auto report = clearAnswers(folder, 1);
  EXPECT_TRUE(report.status.ok());
  EXPECT_EQ(report.skipped, std::vector<int>{2});
  EXPECT_FALSE(std::filesystem::exists(file("user2")));
}

TEST_F(LedgerFolderTest, RenameChangesTheEntryAndAnswerTwo) {
  registerAll({"A", "B"});
  // renameGuest takes the name the caller expects in the entry, here read fresh from disk;
  // afterwards the old name no longer finds a number.
  ASSERT_TRUE(renameGuest(folder, 2, loadIndex(folder).value.entry(2), "Bea", index).ok());
  EXPECT_EQ(index.entry(2), "Bea");
  EXPECT_EQ(loadIndex(folder).value.entry(2), "Bea");
  EXPECT_EQ(loadGuest(folder, 2).value.answers[2], "Bea");
  EXPECT_EQ(findOwnNumber(index, "B"), 0);
}

// Numbers outside 1..count are refused with noSuchGuest, including 0 and 1000, and no file is
// created for them.
TEST_F(LedgerFolderTest, ChangesOutsideTheBookAreRefused) {
  registerAll({"A", "B"});
  EXPECT_EQ(deleteGuest(folder, 3, loadIndex(folder).value.entry(3), index).error, LedgerError::noSuchGuest);
  EXPECT_EQ(renameGuest(folder, 0, "", "X", index).error, LedgerError::noSuchGuest);
  EXPECT_EQ(saveGuest(folder, 3, GuestRecord{}, GuestRecord{}).error, LedgerError::noSuchGuest);
  EXPECT_EQ(loadGuest(folder, 1000).status.error, LedgerError::noSuchGuest);
  EXPECT_FALSE(std::filesystem::exists(file("user3")));
}

// saveGuest gets both the record as first loaded and the caller's edited copy. Only answers that
// differ between the two are written, so answer 4, cleared on disk meanwhile but unchanged by the
// caller, stays cleared, while answer 9 takes the new value.
TEST_F(LedgerFolderTest, AGuestsSaveKeepsAnswersClearedMeanwhile) {
  registerAll({"A"});
  GuestRecord start = loadGuest(folder, 1).value;
  start.answers[4] = "four";
  start.answers[9] = "nine";
  // The loaded record is read again inline, so this first save changes answers 4 and 9 against
  // what is on disk.
  ASSERT_TRUE(saveGuest(folder, 1, start, loadGuest(folder, 1).value).ok());

  GuestRecord loaded = loadGuest(folder, 1).value, mine = loaded;
  ASSERT_TRUE(clearAnswers(folder, 4).status.ok());  // the sysop, on another node
  mine.answers[9] = "new nine";
  ASSERT_TRUE(saveGuest(folder, 1, mine, loaded).ok());
  auto now = loadGuest(folder, 1).value;
  EXPECT_EQ(now.answers[4], " ");
  EXPECT_EQ(now.answers[9], "new nine");
}

// The caller loaded guest B's record before the number passed to Newcomer, so its save is refused
// with guestChanged, and Newcomer's answers 1 and 2 stay as registration left them.
TEST_F(LedgerFolderTest, AGuestsSaveIsRefusedWhenTheNumberChangedHands) {
  registerAll({"A", "B"});
  GuestRecord loaded = loadGuest(folder, 2).value, mine = loaded;
  ASSERT_TRUE(deleteGuest(folder, 2, loadIndex(folder).value.entry(2), index).ok());
  ASSERT_EQ(registerGuest(folder, "Newcomer", index).value.number, 2);
  mine.answers[1] = "overwrite";
  EXPECT_EQ(saveGuest(folder, 2, mine, loaded).error, LedgerError::guestChanged);
  EXPECT_EQ(loadGuest(folder, 2).value.answers[2], "Newcomer");
  EXPECT_EQ(loadGuest(folder, 2).value.answers[1], "");
}

// The rename or delete lands on the guest the sysop picked, or nowhere:
// meanwhile another node deleted guest 2 and a newcomer took the number.
TEST_F(LedgerFolderTest, RenameAndDeleteActOnlyOnTheGuestPicked) {
  registerAll({"A", "B"});
  // other is a second node's index; index still lists B at 2.
  GuestIndex other;
  ASSERT_TRUE(deleteGuest(folder, 2, "B", other).ok());
  ASSERT_EQ(registerGuest(folder, "Newcomer", other).value.number, 2);
  // Both calls name "B" as the expected entry, which on disk is now Newcomer, so neither acts.
  // Only a rename naming Newcomer succeeds, and it updates the caller's index.
  EXPECT_EQ(renameGuest(folder, 2, "B", "Renamed", index).error, LedgerError::guestChanged);
  EXPECT_EQ(deleteGuest(folder, 2, "B", index).error, LedgerError::guestChanged);
  EXPECT_EQ(loadIndex(folder).value.entry(2), "Newcomer");
  EXPECT_EQ(loadGuest(folder, 2).value.answers[2], "Newcomer");
  EXPECT_TRUE(renameGuest(folder, 2, "Newcomer", "Renamed", index).ok());
  EXPECT_EQ(index.entry(2), "Renamed");
}

// The same caller on two nodes, each with an index read before the other
// registered: one entry, and the second told which number is theirs.
TEST_F(LedgerFolderTest, TheSameNameRegistersOnce) {
  // Both indexes start empty, so node2 knows nothing of Ann; registerGuest still finds the name on
  // disk, refuses with alreadyRegistered and returns 1 as Ann's number.
  GuestIndex node1, node2;
  ASSERT_TRUE(registerGuest(folder, "Ann", node1).ok());
  auto second = registerGuest(folder, "Ann", node2);
  EXPECT_EQ(second.status.error, LedgerError::alreadyRegistered);
  EXPECT_EQ(second.value.number, 1);
  EXPECT_EQ(loadIndex(folder).value.count, 1);
  EXPECT_FALSE(std::filesystem::exists(file("user2")));
}

// "Deleted" marks a free number: a guest of that name would be given away
// to the next registrant.
TEST_F(LedgerFolderTest, TheNameDeletedIsRefused) {
  // The refusal comes before any file is written; the lower-case name differs from kDeleted and
  // registers as usual.
  EXPECT_EQ(registerGuest(folder, "Deleted", index).status.error, LedgerError::nameNotAllowed);
  EXPECT_FALSE(std::filesystem::exists(file("guest.usr")));
  EXPECT_TRUE(registerGuest(folder, "deleted", index).ok());
}

// The caller's answer 2 is replaced by the registered name, while answers 1 and 30 are stored as
// given.
TEST_F(LedgerFolderTest, RegistrationWritesTheAnswersGivenWithTheName) {
  GuestRecord answers;
  answers.answers[1] = "Harbour Town";
  answers.answers[2] = "Someone else";
  answers.answers[30] = "Last";
  auto r = registerGuest(folder, "Ann", index, answers);
  ASSERT_TRUE(r.ok());
  auto stored = loadGuest(folder, 1).value;
  EXPECT_EQ(stored.number, 1);
  EXPECT_EQ(stored.answers[1], "Harbour Town");
  EXPECT_EQ(stored.answers[2], "Ann");
  EXPECT_EQ(stored.answers[30], "Last");
}

// A vl.que reported as damaged at start-up is not rebuilt from the empty
// questions in memory by the next question saved.
TEST_F(LedgerFolderTest, ADamagedQuestionFileIsNeverWrittenOver) {
  // 3006 bytes is one short of the 3007-byte question file, so saveQuestions reports shortFile and
  // writes nothing over it.
  std::vector<std::uint8_t> damaged(3006, 'q');
  put("vl.que", damaged);
  QuestionBlock loaded, mine;
  mine.questions[1] = "Where?";
  EXPECT_EQ(saveQuestions(folder, mine, loaded).error, LedgerError::shortFile);
  EXPECT_EQ(bytesOf("vl.que"), damaged);
}

// Both sysops start from the same empty block. Each save writes only what differs from loaded, so
// the second save does not erase the first one's question and heading.
TEST_F(LedgerFolderTest, QuestionSavesMergeWithWhatAnotherNodeSaved) {
  QuestionBlock loaded;  // nothing on disk yet
  QuestionBlock sysop1 = loaded, sysop2 = loaded;
  sysop1.questions[1] = "Where?";
  sysop1.headings[1] = "Place";
  sysop2.questions[3] = "When?";
  ASSERT_TRUE(saveQuestions(folder, sysop1, loaded).ok());
  ASSERT_TRUE(saveQuestions(folder, sysop2, loaded).ok());
  auto disk = loadQuestions(folder);
  ASSERT_TRUE(disk.ok());
  EXPECT_EQ(disk.value.questions[1], "Where?");
  EXPECT_EQ(disk.value.headings[1], "Place");
  EXPECT_EQ(disk.value.questions[3], "When?");
  EXPECT_EQ(sysop2.questions[1], "Where?");  // the caller's copy is the file now
  // 3007 bytes: 31 questions of 81 bytes, then 31 headings of 16 bytes.
  EXPECT_EQ(std::filesystem::file_size(file("vl.que")), 3007u);
}

// mine changes only entry 2 against loaded, so the save keeps guest D, added by the other node,
// and the count of 4; mine is then refreshed to what is on disk.
TEST_F(LedgerFolderTest, IndexSavesMergeWithWhatAnotherNodeSaved) {
  registerAll({"A", "B", "C"});
  GuestIndex loaded = loadIndex(folder).value, mine = loaded;
  GuestIndex other;
  ASSERT_TRUE(registerGuest(folder, "D", other).ok());  // another node, meanwhile
  mine.entry(2) = "Bea";
  ASSERT_TRUE(saveIndex(folder, mine, loaded).ok());
  auto disk = loadIndex(folder).value;
  EXPECT_EQ(disk.count, 4);
  EXPECT_EQ(disk.entry(2), "Bea");
  EXPECT_EQ(disk.entry(4), "D");
  EXPECT_EQ(mine.entry(4), "D");
}

// One bad guest.usr image: a name for test listings, its bytes, and the error every call should
// report.
struct BrokenFile {
  const char* what;
  std::vector<std::uint8_t> bytes;
  LedgerError error;
};

// Test listings show the case by its name rather than its bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.what; }

class BrokenIndexOnDisk : public LedgerFolderTest, public ::testing::WithParamInterface<BrokenFile> {};

// Every call that reads the index must fail with the decoder's error, leave the in-memory index
// untouched (count 7 is a marker), never rewrite guest.usr and never create user1.
TEST_P(BrokenIndexOnDisk, IsReportedAndNeverWrittenOver) {
  put("guest.usr", GetParam().bytes);
  EXPECT_EQ(loadIndex(folder).status.error, GetParam().error);
  index.count = 7;
  EXPECT_EQ(refreshIndex(folder, index).error, GetParam().error);
  EXPECT_EQ(index.count, 7);
  EXPECT_EQ(registerGuest(folder, "Ann", index).status.error, GetParam().error);
  EXPECT_EQ(deleteGuest(folder, 1, loadIndex(folder).value.entry(1), index).error, GetParam().error);
  EXPECT_EQ(renameGuest(folder, 1, loadIndex(folder).value.entry(1), "X", index).error, GetParam().error);
  EXPECT_EQ(bytesOf("guest.usr"), GetParam().bytes);
  EXPECT_FALSE(std::filesystem::exists(file("user1")));
}

// Builds a full-length 40004-byte index image, so only the count is wrong; the count is copied in
// the machine's own byte order.
std::vector<std::uint8_t> countOf(std::int32_t count) {
  std::vector<std::uint8_t> bytes(40004, 0);
  std::memcpy(bytes.data(), &count, 4);
  return bytes;
}

// The cases are an empty file, a 20000-byte half file, and counts of 5000 and -2, which lie
// outside the accepted range.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenIndexOnDisk,
                         ::testing::Values(BrokenFile{"empty", {}, LedgerError::shortFile},
                                           BrokenFile{"half", std::vector<std::uint8_t>(20000, 0),
                                                      LedgerError::shortFile},
                                           BrokenFile{"count too high", countOf(5000), LedgerError::badCount},
                                           BrokenFile{"count negative", countOf(-2), LedgerError::badCount}),
                         [](const auto& param) {
                           // Test names may hold only letters, digits and underscores, so spaces
                           // become underscores.
                           std::string name = param.param.what;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(LedgerFolderTest, ShortGuestAndQuestionFilesAreReported) {
  registerAll({"A"});
  // Files of 100 and 3006 bytes fall short of 2205 and 3007.
  put("user1", std::vector<std::uint8_t>(100, 'x'));
  put("vl.que", std::vector<std::uint8_t>(3006, 'x'));
  EXPECT_EQ(loadGuest(folder, 1).status.error, LedgerError::shortFile);
  EXPECT_EQ(loadQuestions(folder).status.error, LedgerError::shortFile);
  // A guest whose file is broken cannot be saved over blindly.
  EXPECT_EQ(saveGuest(folder, 1, GuestRecord{}, GuestRecord{}).error, LedgerError::shortFile);
  // A rename also rewrites answer 2 in user1, so it reads the broken file first and stops there,
  // leaving its 100 bytes as they are.
  EXPECT_EQ(renameGuest(folder, 1, loadIndex(folder).value.entry(1), "B", index).error, LedgerError::shortFile);
  EXPECT_EQ(std::filesystem::file_size(file("user1")), 100u);
}

TEST_F(LedgerFolderTest, RefreshShowsGuestsRegisteredElsewhere) {
  GuestIndex otherNode;
  registerAll({"A"});
  ASSERT_TRUE(registerGuest(folder, "From elsewhere", otherNode).ok());
  EXPECT_EQ(index.count, 1);
  ASSERT_TRUE(refreshIndex(folder, index).ok());
  EXPECT_EQ(index.count, 2);
  EXPECT_EQ(index.entry(2), "From elsewhere");
}

// other holds the folder lock for the whole call. With lockWait at 50 ms, registerGuest gives up
// with lockTimeout and a non-empty detail and leaves guest.usr unchanged; it succeeds once the
// lock is released.
TEST_F(LedgerFolderTest, ALockHeldTooLongIsAClearFailureAndChangesNothing) {
  registerAll({"A"});
  FolderLock other;
  ASSERT_TRUE(other.acquire(folder.path, std::chrono::milliseconds(100)));
  folder.lockWait = std::chrono::milliseconds(50);
  const auto before = bytesOf("guest.usr");
  auto r = registerGuest(folder, "B", index);
  EXPECT_EQ(r.status.error, LedgerError::lockTimeout);
  EXPECT_FALSE(r.status.detail.empty());
  EXPECT_EQ(bytesOf("guest.usr"), before);
  other.release();
  EXPECT_TRUE(registerGuest(folder, "B", index).ok());
}

// A caller gone while another node holds the lock: the wait ends at the next
// rest, long before its limit, and the change is not made. The rests are the
// caller's, short at first and growing to 20 ms.
TEST_F(LedgerFolderTest, AWaitForTheLockRestsAsToldAndEndsOnceTheCallerIsGone) {
  registerAll({"A"});
  FolderLock other;
  ASSERT_TRUE(other.acquire(folder.path, std::chrono::milliseconds(100)));
  folder.lockWait = std::chrono::milliseconds(60000);
  std::vector<std::int64_t> rests;
  // folder.rest is called with each pause, and returning false ends the wait. Here calls one to
  // seven return true, and the eighth, with size 8, returns false.
  folder.rest = [&rests](std::chrono::milliseconds ms) {
    rests.push_back(ms.count());
    return rests.size() < 8;
  };
  const auto before = bytesOf("guest.usr");
  const auto start = std::chrono::steady_clock::now();
  auto r = registerGuest(folder, "B", index);
  // The 60-second limit is never reached because the eighth rest stops the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // Pauses double from 1 ms and are capped at 20 ms.
  EXPECT_EQ(rests, (std::vector<std::int64_t>{1, 2, 4, 8, 16, 20, 20, 20}));
  EXPECT_EQ(r.status.error, LedgerError::lockTimeout);
  EXPECT_NE(r.status.detail.find("the caller is gone"), std::string::npos) << r.status.detail;
  EXPECT_EQ(bytesOf("guest.usr"), before);
}

TEST_F(LedgerFolderTest, AFileThatCannotBeWrittenIsReportedAndLosesNothing) {
  registerAll({"A"});
  const auto before = bytesOf("guest.usr");
  // A folder where the index's temporary copy would go: nobody, not even
  // root, can open that for writing.
  std::filesystem::create_directory(file("guest.usr.new" + std::to_string(getpid())));
  // The index is written through a temporary named guest.usr.new plus the process id, which then
  // takes its place. Failing to open that temporary leaves guest.usr and its count of 1 intact,
  // and the error names guest.usr rather than the temporary.
  auto r = registerGuest(folder, "B", index);
  EXPECT_EQ(r.status.error, LedgerError::cannotOpenForWriting);
  EXPECT_EQ(r.status.file, "guest.usr");
  EXPECT_FALSE(r.status.detail.empty());
  EXPECT_EQ(bytesOf("guest.usr"), before);
  EXPECT_EQ(loadIndex(folder).value.count, 1);
}

// After a register and a delete, only the three data files and vl.lck remain; no vl.que appears
// because no questions were saved.
TEST_F(LedgerFolderTest, ReplacingAFileLeavesNoTemporaryBehind) {
  registerAll({"A", "B"});
  ASSERT_TRUE(deleteGuest(folder, 1, loadIndex(folder).value.entry(1), index).ok());
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "guest.usr" || name == "user1" || name == "user2" || name == "vl.lck") << name;
  }
}

// Copies a killed node left in the middle of a change.
TEST_F(LedgerFolderTest, LeftoversOfKilledNodesAreRemovedAndNothingElse) {
  registerAll({"A"});
  for (const char* name : {"guest.usr.new4242", "user1.new77", "vl.que.new9", "notes.new1", "user1.newer", "userX.new3"})
    putText(name, "x");
  // Only the book's file names followed by .new and digits are removed. A foreign base name, a
  // suffix that is not all digits and a non-numeric user name are kept, as are the live files.
  ASSERT_TRUE(removeLeftovers(folder).ok());
  for (const char* gone : {"guest.usr.new4242", "user1.new77", "vl.que.new9"})
    EXPECT_FALSE(std::filesystem::exists(file(gone))) << gone;
  for (const char* kept : {"notes.new1", "user1.newer", "userX.new3", "guest.usr", "user1"})
    EXPECT_TRUE(std::filesystem::exists(file(kept))) << kept;
}

// A vl.lck that cannot be opened at all (here a folder of that name) is
// named with the system's reason, not taken for another node's lock.
TEST_F(LedgerFolderTest, ALockFileThatCannotBeOpenedIsNotCalledBusy) {
  // A directory named vl.lck makes opening the lock file fail. The error is lockUnusable naming
  // vl.lck, not lockTimeout, and nothing is registered.
  std::filesystem::create_directory(file("vl.lck"));
  auto r = registerGuest(folder, "A", index);
  EXPECT_EQ(r.status.error, LedgerError::lockUnusable);
  EXPECT_EQ(r.status.file, "vl.lck");
  EXPECT_NE(r.status.detail.find("vl.lck"), std::string::npos) << r.status.detail;
  EXPECT_FALSE(std::filesystem::exists(file("guest.usr")));
}

// A missing sysop.cfg is reported but still yields defaults: level 200, no name mode, and 12 as
// the first list colour.
TEST_F(LedgerFolderTest, SysopFileMissingGivesLevelTwoHundred) {
  auto config = readSysopConfig(folder);
  EXPECT_EQ(config.status.error, LedgerError::cannotOpenForReading);
  EXPECT_EQ(config.value.sysopLevel, 200);
  EXPECT_EQ(config.value.nameMode, '\0');
  EXPECT_EQ(config.value.listColors[0], 12);
  EXPECT_EQ(std::string(messages::kCannotOpenSysopFile), "Cannot open Sysop.cfg file");

  // Line one is the board name and line two is skipped. The items then read as an unused value,
  // level 0, name mode A and colours 0, 3 and 0, with the zero colours falling back to their
  // defaults.
  putText("sysop.cfg", "Owl BBS\r\n\r\n0 0 A 0 3 0\r\n");
  config = readSysopConfig(folder);
  ASSERT_TRUE(config.ok());
  EXPECT_EQ(config.value.bbsName, "Owl BBS");
  EXPECT_EQ(config.value.sysopLevel, 0);
  EXPECT_EQ(config.value.nameMode, 'A');
  EXPECT_EQ(config.value.listColors[1], 3);
}

}  // namespace
