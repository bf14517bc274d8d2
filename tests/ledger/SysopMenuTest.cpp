// The sysop menu: the question editor, editing, deleting and renaming guests.
#include <gtest/gtest.h>

#include <string>

#include "LedgerFixture.h"
#include "guestbook/FileStore.h"

using namespace engine;

namespace {

// Gives the caller security level 100, which in these scripts is enough for the Z key to open the
// sysop menu.
class SysopMenuTest : public LedgerFixture {
 protected:
  SysopMenuTest() { engine::session().user.securityLevel = 100; }
  // Decodes vl.que as it is on disk, failing the test unless it decodes cleanly, so checks see
  // what was saved and not what the screen showed.
  ledger::QuestionBlock storedQuestions() const {
    ledger::QuestionBlock block;
    const std::string b = fileBytes(ledger::kQuestionFile);
    EXPECT_EQ(ledger::decodeQuestions({reinterpret_cast<const std::uint8_t*>(b.data()), b.size()}, block),
              ledger::DecodeResult::ok);
    return block;
  }
  // Rewrites guests 1 to count straight on disk, setting answer k to "Answer k" and answer 7 to
  // "Seven". Answer 7 is a bystander that clearing question k must leave alone.
  void fillAnswers(int count, int k) const {
    for (int n = 1; n <= count; ++n) {
      ledger::GuestRecord g = storedGuest(n);
      g.answers[static_cast<std::size_t>(k)] = "Answer " + std::to_string(k);
      g.answers[7] = "Seven";
      writeBytes(ledger::guestFileName(n), ledger::encodeGuest(g));
    }
  }
};

TEST_F(SysopMenuTest, QuestionTwoIsRefusedAndTheEditorLeft) {
  // Space passes the title, Z opens the sysop menu, T the question editor, then question 2 is
  // picked. screenAtStep(n) is the screen as step n's keys are read, so step 3 shows the list and
  // step 4 the refusal.
  script({{" "}, {"Z"}, {"T"}, {"2\r"}, {" "}, {"Q"}, {"Q"}});
  runDoor();
  const auto list = screenAtStep(3);
  EXPECT_NE(list->rowContaining(">>>>> VISITOR LEDGER QUESTION EDITOR <<<<<"), 0) << list->dump();
  EXPECT_EQ(list->text(1, 22, 36), "Enter number of question to change: ");
  const auto refused = screenAtStep(4);
  EXPECT_NE(refused->rowContaining("This question and answer is set internally and cannot be edited."), 0)
      << refused->dump();
  EXPECT_NE(screenAtStep(5)->rowContaining("Delete a guest"), 0) << "back at the sysop menu";
  EXPECT_EQ(storedQuestions().questions[2], "Question text 2");
}

// A heading typed before an aborted question lives in memory only, until the
// next question is saved.
// A question that could not be saved is said so until a key, and neither it
// nor its new heading shows afterwards as if it had been.
TEST_F(SysopMenuTest, AFailedQuestionSaveWaitsAndShowsNoChange) {
  // A folder at the temporary path vl.que is saved through makes the save fail.
  std::filesystem::create_directory(temporaryFor(dir.path() + "vl.que"));
  script({{" "}, {"Z"}, {"T"}, {"1\r"}, {"New Head\r"}, {"New question\r"}, {" "}, {"\r"}, {"Q"}, {"Q"}});
  runDoor();
  const auto failed = screenAtStep(6);
  EXPECT_NE(failed->rowContaining("Cant open file for output!"), 0) << failed->dump();
  EXPECT_NE(failed->rowContaining("vl.que:"), 0);
  const auto list = screenAtStep(7);
  // Question 1 still shows its old heading, not "New Head".
  EXPECT_EQ(list->text(1, 5, 21), "             1 Head 1") << list->dump();
  EXPECT_EQ(storedQuestions().questions[1], "Question text 1");
}

// The question editor will not rebuild a damaged vl.que from the empty
// questions it holds, and says why.
TEST_F(SysopMenuTest, ADamagedQuestionFileIsNotWrittenOver) {
  // Bytes that do not decode as a question file; the extra space after the title passes the damage
  // notice shown at start-up.
  dir.write("vl.que", std::string(3006, 'q'));
  script({{" "}, {" "}, {"Z"}, {"T"}, {"1\r"}, {"Head\r"}, {"Question\r"}, {" "}, {"\r"}, {"Q"}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(7)->rowContaining("The file vl.que is damaged"), 0) << screenAtStep(7)->dump();
  EXPECT_EQ(fileBytes("vl.que"), std::string(3006, 'q'));
}

// Heading 5 is changed and its question aborted with an empty Enter, then question 7 is saved with
// its heading kept, "n" declines clearing answers and "0" leaves the editor.
TEST_F(SysopMenuTest, HeadingWaitsForTheNextSavedQuestion) {
  script({{" "},
          {"Z"},
          {"T"},
          {"5\r"},
          {"New Head\r"},
          {"\r"},
          {"7\r",
           [this] {
             // Runs as "7\r" is read: disk still holds "Head 5", while row 9 of the list already
             // shows the heading kept in memory.
             EXPECT_EQ(storedQuestions().headings[5], "Head 5");
             EXPECT_EQ(screenNow()->text(1, 9, 24), "             5 New Head ") << screenNow()->dump();
           }},
          {"\r"},
          {"Seventh question?\r"},
          {"n"},
          {"0\r"},
          {"Q"},
          {"Q"}});
  runDoor();
  const auto editing = screenAtStep(4);
  EXPECT_EQ(editing->text(1, 1, 25), "Editing question number 5") << editing->dump();
  EXPECT_EQ(editing->text(1, 2, 6), "Head 5");
  EXPECT_EQ(editing->text(1, 3, 15), "Question text 5");
  EXPECT_EQ(editing->text(1, 5, 70), "Type in the heading for this question (ENTER to keep current heading):");
  EXPECT_EQ(editing->background(1, 6), 1);
  EXPECT_EQ(screenAtStep(5)->text(1, 7, 42), "Type in the new question (ENTER to abort):");
  const ledger::QuestionBlock q = storedQuestions();
  // Heading 5 reached disk with question 7's save, yet question 5's text was never replaced.
  EXPECT_EQ(q.headings[5], "New Head");
  EXPECT_EQ(q.questions[5], "Question text 5");
  EXPECT_EQ(q.headings[7], "Head 7");
  EXPECT_EQ(q.questions[7], "Seventh question?");
  EXPECT_EQ(q.questions[1], "Question text 1");
}

// The key typed at a yes/no prompt and whether the action should then happen; used for both
// clearing answers and deleting a guest.
struct ClearCase {
  const char* key;
  bool cleared;
};

class ClearAnswers : public SysopMenuTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearAnswers, OnlyYClearsTheQuestionsAnswers) {
  writeBook(3);
  fillAnswers(3, 6);
  ledger::GuestIndex index;
  // Guest 2 is deleted first, then fillAnswers refills its record, so clearing must also reach a
  // deleted number.
  ASSERT_TRUE(ledger::deleteGuest(state.folder, 2, ledger::loadIndex(state.folder).value.entry(2), index).ok());
  fillAnswers(3, 6);
  script({{" "}, {"Z"}, {"T"}, {"6\r"}, {"\r"}, {"New six?\r"}, {GetParam().key}, {"0\r"}, {"Q"}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(6)->rowContaining("Do you want to clear all previous answers to this question?"), 0);
  for (int n = 1; n <= 3; ++n) {
    const ledger::GuestRecord g = storedGuest(n);
    // A cleared answer is stored as a single space.
    EXPECT_EQ(g.answers[6], GetParam().cleared ? " " : "Answer 6") << n;
    EXPECT_EQ(g.answers[7], "Seven") << n;
  }
  EXPECT_EQ(storedQuestions().questions[6], "New six?");
}

// Both "Y" and "y" clear; "N" and space keep the answers.
INSTANTIATE_TEST_SUITE_P(Ledger, ClearAnswers, ::testing::Values(ClearCase{"Y", true}, ClearCase{"y", true},
                                                                 ClearCase{"N", false}, ClearCase{" ", false}));

class DeleteGuest : public SysopMenuTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(DeleteGuest, OnlyYDeletesAndTheNumberStays) {
  writeBook(3);
  fillAnswers(3, 1);
  // Kept so the "N" case can show user2 unchanged byte for byte.
  const std::string before = fileBytes("user2");
  script({{" "}, {"Z"}, {"D"}, {"2\r"}, {GetParam().key}, {"Q"}, {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(4)->rowContaining("Do you really want to delete Guest 2?"), 0) << screenAtStep(4)->dump();
  const ledger::GuestIndex index = storedIndex();
  // Deleting keeps the count and guest 3's place: entry 2 becomes "Deleted" instead of the list
  // closing up.
  EXPECT_EQ(index.count, 3);
  EXPECT_EQ(index.entry(3), "Guest 3");
  if (GetParam().cleared) {
    EXPECT_EQ(index.entry(2), "Deleted");
    const ledger::GuestRecord g = storedGuest(2);
    for (int k = 1; k <= 30; ++k) EXPECT_EQ(g.answers[static_cast<std::size_t>(k)], " ") << k;
  } else {
    EXPECT_EQ(index.entry(2), "Guest 2");
    EXPECT_EQ(fileBytes("user2"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Ledger, DeleteGuest, ::testing::Values(ClearCase{"Y", true}, ClearCase{"N", false}));

TEST_F(SysopMenuTest, PickingANumberOutsideTheBookReturnsToTheMenu) {
  writeBook(2);
  // On a two-guest book, D with 3, N with 0 and G with an empty Enter each return to the sysop
  // menu at steps 4, 6 and 8.
  script({{" "}, {"Z"}, {"D"}, {"3\r"}, {"N"}, {"0\r"}, {"G"}, {"\r"}, {"Q"}, {"Q"}});
  runDoor();
  for (std::size_t step : {4u, 6u, 8u}) EXPECT_NE(screenAtStep(step)->rowContaining("Delete a guest"), 0) << step;
  EXPECT_EQ(storedIndex().entry(2), "Guest 2");
}

// The sysop renames the caller's own entry: the name the BBS passes no
// longer finds it, so the caller counts as unregistered.
TEST_F(SysopMenuTest, RenamedCallerIsNoLongerRegistered) {
  writeBook(2);
  ledger::GuestIndex index;
  // The entry that matches the caller is renamed to "Sam Spade" before the run; row 17, column 27
  // shows the caller's own number, 2 before the rename.
  ASSERT_TRUE(ledger::renameGuest(state.folder, 2, ledger::loadIndex(state.folder).value.entry(2), "Sam Spade", index).ok());
  // N renames guest 2 to "Samuel S", Q leaves the sysop menu, and E then finds the caller
  // unregistered.
  script({{" "}, {"Z"}, {"N"}, {"2\r"}, {"y"}, {"Samuel S\r"}, {" "}, {"Q"}, {"E"}, {" "}, {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(1)->text(27, 17, 1), "2");
  EXPECT_NE(screenAtStep(4)->rowContaining("Do you want to change the Name or Alias of Sam Spade?"), 0);
  EXPECT_NE(screenAtStep(5)->rowContaining("Enter new Name (or Alias) for Sam Spade."), 0);
  EXPECT_NE(screenAtStep(6)->rowContaining("Name (or Alias) of this guest has been changed to Samuel S."), 0);
  EXPECT_EQ(screenAtStep(8)->text(27, 17, 1), "0") << screenAtStep(8)->dump();
  EXPECT_NE(screenAtStep(9)->rowContaining("You have not registered yet!"), 0);
  EXPECT_EQ(storedIndex().entry(2), "Samuel S");
  // Answer 2 carries the name, so renaming changes the record as well as the index.
  EXPECT_EQ(storedGuest(2).answers[2], "Samuel S");
  EXPECT_EQ(ledger::findOwnNumber(storedIndex(), "Sam Spade"), 0);
}

TEST_F(SysopMenuTest, RenameAnsweredNotYChangesNothing) {
  writeBook(2);
  script({{" "}, {"Z"}, {"N"}, {"1\r"}, {"n"}, {"Q"}, {"Q"}});
  runDoor();
  EXPECT_EQ(storedIndex().entry(1), "Guest 1");
  // Any answer but y ends the rename before the new name is asked.
  EXPECT_EQ(line->sent.find("Enter new Name"), std::string::npos);
}

// G edits any guest's answers and saves them, keeping what another node
// changed meanwhile in other answers.
TEST_F(SysopMenuTest, EditAnyGuest) {
  writeBook(3);
  script({{" "},
          {"Z"},
          {"G"},
          {"3\r"},
          {"1\r"},
          {"Harbour Town\r",
           [this] {
             ledger::GuestRecord g = storedGuest(3);
             g.answers[4] = "From elsewhere";
             writeBytes("user3", ledger::encodeGuest(g));
           }},
          {"\r"},
          {"Q"},
          {"Q"}});
  runDoor();
  EXPECT_EQ(screenAtStep(4)->text(25, 1, 37), "Modifying Visitor Ledger for Guest 3 ") << screenAtStep(4)->dump();
  const ledger::GuestRecord g = storedGuest(3);
  EXPECT_EQ(g.answers[1], "Harbour Town");
  EXPECT_EQ(g.answers[4], "From elsewhere");
  // The name in answer 2 is untouched by editing answer 1.
  EXPECT_EQ(g.answers[2], "Guest 3");
}

// R sends the RIP screen only to a caller whose terminal draws RIP, and
// says so when it cannot, before a key brings the menu back.
struct RipCase {
  const char* name;
  bool rip;
  bool file;
  const char* said;
};

class RipScreen : public SysopMenuTest, public ::testing::WithParamInterface<RipCase> {};

TEST_P(RipScreen, IsSentOnlyWhereItCanBeDrawn) {
  const RipCase& c = GetParam();
  if (c.file) dir.write("fileall.rip", "!|*|c0F|@0101Rip screen text\r\n");
  engine::session().engine.rip = c.rip;
  script({{" "}, {"Z"}, {"R"}, {" "}, {"Q"}, {"Q"}});
  runDoor();
  // Everything sent from the R key onward, including the message and the key press that follows.
  const std::string sent = sentAfterStep(2);
  EXPECT_NE(sent.find(c.said), std::string::npos) << sent;
  // Without a RIP terminal the file's contents are never sent, even when the file exists.
  if (!c.rip) EXPECT_EQ(sent.find("Rip screen text"), std::string::npos);
  EXPECT_NE(screenAtStep(4)->rowContaining("Delete a guest"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ledger, RipScreen,
                         ::testing::Values(RipCase{"RipCaller", true, true, "Rip screen text"},
                                           RipCase{"NoRipTerminal", false, true, "it needs a RIP terminal"},
                                           RipCase{"NoFile", true, false, "There is no fileall.rip in the door folder."}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
