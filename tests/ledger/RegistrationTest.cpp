// Registering: the questions asked, the files written, a second try, the
// reuse of a deleted guest's number, and the caller without a guest name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LedgerFixture.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Answers for questions 1 and 3 to 30: "A1", "A3", ...
std::string allAnswers() {
  std::string keys;
  for (int j = 1; j <= 30; ++j)
    if (j != 2) keys += "A" + std::to_string(j) + "\r";
  return keys;
}

class RegistrationTest : public LedgerFixture {};

TEST_F(RegistrationTest, AsksQuestionOneThenThreeAndWritesTheFiles) {
  script({{" "}, {"R"}, {"City\r"}, {"Street\r"}, {allAnswers().substr(std::string("A1\rA3\r").size())}, {"Q"}});
  EXPECT_EQ(runDoor(), 0);
  const auto first = screenAtStep(2);
  EXPECT_EQ(first->text(31, 9, 16), "Question 1 of 30") << first->dump();
  EXPECT_EQ(first->text(5, 12, 15), "Question text 1");
  EXPECT_EQ(first->text(31, 1, 17), "Now Entering Your");
  EXPECT_EQ(first->cursorRow(), 14);
  EXPECT_EQ(first->cursorColumn(), 5);
  const auto second = screenAtStep(3);
  EXPECT_EQ(second->text(31, 9, 16), "Question 3 of 30") << second->dump();
  EXPECT_EQ(second->text(5, 12, 16), "Question text 3 ");
  // The first answer was blanked off the answer line.
  EXPECT_EQ(second->text(5, 14, 4), "    ");
  EXPECT_EQ(line->sent.find("Question 2 of 30"), std::string::npos);

  const ledger::GuestIndex index = storedIndex();
  EXPECT_EQ(index.count, 1);
  EXPECT_EQ(index.entry(1), "Sam Spade");
  const ledger::GuestRecord me = storedGuest(1);
  EXPECT_EQ(me.number, 1);
  EXPECT_EQ(me.answers[1], "City");
  EXPECT_EQ(me.answers[2], "Sam Spade");
  EXPECT_EQ(me.answers[3], "Street");
  for (int j = 4; j <= 30; ++j) EXPECT_EQ(me.answers[static_cast<std::size_t>(j)], "A" + std::to_string(j)) << j;
  // Back at the menu the caller has a number.
  EXPECT_EQ(screenAtStep(5)->text(13, 17, 15), "Your Guest #: 1");
}

TEST_F(RegistrationTest, AnswersStopAt31Characters) {
  const std::string longAnswer(40, 'z');
  script({{" "}, {"R"}, {longAnswer + "\r" + allAnswers().substr(3)}, {"Q"}});
  runDoor();
  EXPECT_EQ(storedGuest(1).answers[1], std::string(31, 'z'));
}

TEST_F(RegistrationTest, SecondTryIsRefusedAndChangesNothing) {
  writeBook(2);
  {
    ledger::GuestIndex index;
    ASSERT_TRUE(ledger::registerGuest(state.folder, "Sam Spade", index).ok());
  }
  const std::string indexBefore = fileBytes("guest.usr"), guestBefore = fileBytes("user3");
  const auto indexTime = fs::last_write_time(dir.path() + "guest.usr");
  script({{" "}, {"R"}, {" "}, {"Q"}});
  runDoor();
  const auto refused = screenAtStep(2);
  EXPECT_EQ(refused->text(25, 4, 27), "You are already registered!") << refused->dump();
  EXPECT_NE(refused->rowContaining("You may edit your registry by selecting E at the main menu."), 0);
  EXPECT_EQ(fileBytes("guest.usr"), indexBefore);
  EXPECT_EQ(fileBytes("user3"), guestBefore);
  EXPECT_EQ(fs::last_write_time(dir.path() + "guest.usr"), indexTime);
  EXPECT_FALSE(fs::exists(dir.path() + "user4"));
}

TEST_F(RegistrationTest, TakesTheLowestDeletedNumberAndTheCountStays) {
  writeBook(5);
  {
    ledger::GuestIndex index;
    ASSERT_TRUE(ledger::deleteGuest(state.folder, 2, ledger::loadIndex(state.folder).value.entry(2), index).ok());
    ASSERT_TRUE(ledger::deleteGuest(state.folder, 4, ledger::loadIndex(state.folder).value.entry(4), index).ok());
  }
  script({{" "}, {"R"}, {allAnswers()}, {"Q"}});
  runDoor();
  const ledger::GuestIndex index = storedIndex();
  EXPECT_EQ(index.count, 5);
  EXPECT_EQ(index.entry(2), "Sam Spade");
  EXPECT_EQ(index.entry(4), "Deleted");
  EXPECT_EQ(storedGuest(2).answers[30], "A30");
  EXPECT_FALSE(fs::exists(dir.path() + "user6"));
}

TEST_F(RegistrationTest, FullBookIsRefused) {
  writeBook(999);
  script({{" "}, {"R"}, {" "}, {"Q"}});
  runDoor();
  const auto refused = screenAtStep(2);
  EXPECT_NE(refused->rowContaining("limited to 999 guests"), 0) << refused->dump();
  EXPECT_NE(refused->rowContaining("Please inform your sysop this limit has been reached."), 0);
  EXPECT_EQ(storedIndex().count, 999);
}

// Without a guest name (name mode not "A" or "R", or no name from the BBS)
// the caller reads the book but neither registers nor edits.
struct NamelessCase {
  const char* name;
  const char* mode;
  const char* userName;
  const char* key;
};

class NamelessCaller : public LedgerFixture, public ::testing::WithParamInterface<NamelessCase> {};

TEST_P(NamelessCaller, IsToldWhyAndNothingIsWritten) {
  const NamelessCase& c = GetParam();
  writeSysopFile(100, c.mode);
  engine::session().user.userName = c.userName;
  writeBook(1);
  const std::string before = fileBytes("guest.usr");
  script({{" "}, {c.key}, {" "}, {"V"}, {"1\r"}, {" "}, {"Q"}});
  EXPECT_EQ(runDoor(), 0);
  const auto told = screenAtStep(2);
  EXPECT_NE(told->rowContaining("The BBS gave no name for you here"), 0) << told->dump();
  EXPECT_EQ(told->rowContaining("Question"), 0);
  EXPECT_EQ(fileBytes("guest.usr"), before);
  EXPECT_FALSE(fs::exists(dir.path() + "user2"));
  // Reading still works.
  EXPECT_NE(screenAtStep(5)->rowContaining("Viewing Visitor Ledger for Guest 1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ledger, NamelessCaller,
                         ::testing::Values(NamelessCase{"LowerCaseModeRegisters", "r", "Sam Spade", "R"},
                                           NamelessCase{"LowerCaseModeEdits", "a", "Sam Spade", "E"},
                                           NamelessCase{"NoNameFromTheBbsRegisters", "R", " ", "R"},
                                           NamelessCase{"NoNameFromTheBbsEdits", "R", " ", "E"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

class RegistrationEndsTest : public LedgerFixture {};

// A caller who hangs up after question 14 leaves no entry: the number is
// taken only after the last answer.
TEST_F(RegistrationEndsTest, ACallerWhoDropsHalfwayLeavesNothing) {
  writeBook(2);
  const std::string before = fileBytes("guest.usr");
  std::string firstAnswers;
  for (int j = 1; j <= 14; ++j)
    if (j != 2) firstAnswers += "A" + std::to_string(j) + "\r";
  script({{" "}, {"R"}, {firstAnswers}});
  EXPECT_EQ(runDoor(), 1);
  EXPECT_EQ(fileBytes("guest.usr"), before);
  EXPECT_FALSE(fs::exists(dir.path() + "user3"));
}

// The same caller registering on another node while answering here: one
// entry, theirs, and this node says its answers were not saved.
TEST_F(RegistrationEndsTest, RegisteringOnTwoNodesGivesOneEntry) {
  std::string answers;
  for (int j = 1; j <= 30; ++j)
    if (j != 2) answers += "A" + std::to_string(j) + "\r";
  script({{" "},
          {"R"},
          {answers,
           [this] {
             ledger::GuestIndex other;
             ASSERT_TRUE(ledger::registerGuest(state.folder, "Sam Spade", other).ok());
           }},
          {" "},
          {"Q"}});
  runDoor();
  EXPECT_NE(screenAtStep(3)->rowContaining("answers were not saved"), 0) << screenAtStep(3)->dump();
  EXPECT_EQ(storedIndex().count, 1);
  EXPECT_FALSE(fs::exists(dir.path() + "user2"));
  EXPECT_EQ(screenAtStep(4)->text(13, 17, 15), "Your Guest #: 1");
}

// A vl.lck the door cannot open is said so before any question is asked,
// naming the file and the system's reason, not taken for a busy node.
TEST_F(RegistrationEndsTest, ALockFileThatCannotBeOpenedIsNamed) {
  fs::create_directory(dir.path() + "vl.lck");
  script({{" "}, {"R"}, {" "}, {"Q"}});
  runDoor();
  const auto told = screenAtStep(2);
  EXPECT_NE(told->rowContaining("lock file cannot be used"), 0) << told->dump();
  EXPECT_NE(told->rowContaining("vl.lck: cannot open"), 0);
  EXPECT_EQ(told->rowContaining("busy"), 0);
  EXPECT_EQ(told->rowContaining("Question"), 0);
}

// Names that could hand one caller another's entry: an alias or name the
// BBS cut to its field (two callers would read the same), and "Deleted".
struct RefusedName {
  const char* name;
  const char* mode;
  const char* userName;
  const char* alias;
  const char* key;
  const char* said;
};

class RefusedNameTest : public LedgerFixture, public ::testing::WithParamInterface<RefusedName> {};

TEST_P(RefusedNameTest, ReadsButNeitherSignsNorEdits) {
  const RefusedName& c = GetParam();
  writeSysopFile(100, c.mode);
  engine::session().user.userName = c.userName;
  engine::session().user.alias = c.alias;
  engine::session().user.aliasGiven = std::string(c.alias) != " ";
  writeBook(1);
  // The entry the cut name would match, belonging to someone else.
  ledger::GuestIndex index = storedIndex();
  ledger::GuestRecord other = storedGuest(1);
  index.entry(1) = other.answers[2] = std::string(c.mode) == "A" ? std::string(c.alias) : std::string(c.userName);
  writeBytes("guest.usr", ledger::encodeIndex(index));
  writeBytes("user1", ledger::encodeGuest(other));
  const std::string indexBefore = fileBytes("guest.usr"), guestBefore = fileBytes("user1");
  script({{" "}, {c.key}, {" "}, {"Q"}});
  EXPECT_EQ(runDoor(), 0);
  const auto told = screenAtStep(2);
  EXPECT_NE(told->rowContaining(c.said), 0) << told->dump();
  EXPECT_EQ(told->rowContaining("Question"), 0);
  EXPECT_EQ(told->rowContaining("Modifying"), 0);
  EXPECT_EQ(fileBytes("guest.usr"), indexBefore);
  EXPECT_EQ(fileBytes("user1"), guestBefore);
  EXPECT_EQ(screenAtStep(3)->text(13, 17, 15), "Your Guest #: 0");
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, RefusedNameTest,
    ::testing::Values(
        RefusedName{"CutAliasRegisters", "A", "Sam Spade", "MidnightSkateboarder", "R", "could be another's"},
        RefusedName{"CutAliasEdits", "A", "Sam Spade", "MidnightSkateboarder", "E", "could be another's"},
        RefusedName{"CutNameEdits", "R", "Bartholomew Featherstonehaughs", " ", "E", "could be another's"},
        RefusedName{"DeletedRegisters", "R", "Deleted", " ", "R", "marks free places"},
        RefusedName{"DeletedEdits", "R", "Deleted", " ", "E", "marks free places"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace

namespace {

class QuestionnaireTest : public LedgerFixture {};

// The editor takes questions of up to 80 characters; the questionnaire
// shows what fits its line, so the answer box below stays whole.
TEST_F(QuestionnaireTest, ALongQuestionStaysOnItsLine) {
  ledger::QuestionBlock block;
  for (int k = 1; k <= ledger::kQuestionCount; ++k) block.headings[static_cast<std::size_t>(k)] = "H";
  block.questions[1] = std::string(80, 'x');
  writeBytes(ledger::kQuestionFile, ledger::encodeQuestions(block));
  script({{" "}, {"R"}, {""}});
  runDoor();
  const auto asked = screenAtStep(2);
  EXPECT_EQ(asked->text(5, 12, 70), std::string(70, 'x')) << asked->dump();
  EXPECT_EQ(asked->text(75, 12, 6), "      ");
  EXPECT_EQ(asked->row(13).find('x'), std::string::npos);
}

}  // namespace
