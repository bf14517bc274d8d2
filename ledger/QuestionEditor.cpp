/*
 * The sysop's loop over the questions: pick one from the heading list, type a new heading and
 * question, save the block, then optionally clear every guest's answer to it. Edits go into
 * state.questions in place. questionsAsLoaded, the copy saved against, is replaced only after a
 * successful save, so a heading kept after an aborted question goes out with the next save.
 * Question 2 cannot be changed.
 */
#include "ledger/QuestionEditor.h"

#include <string>

#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/CategorySelection.h"
#include "ledger/FileErrors.h"
#include "ledger/LedgerMessages.h"
#include "ledger/ShownField.h"

namespace ledger {

namespace {

// Question 2 is filled in by the door, not answered by the guest.
constexpr int kNameQuestion = 2;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

int chooseQuestion(const DoorState& state) {
  kit::setColor(15, 0);
  kit::clearScreen();
  kit::setCursor(13, 2);
  kit::write("   >>>>> VISITOR LEDGER QUESTION EDITOR <<<<<   \n\r\n\r\n\r");
  kit::setColor(9, 0);
  writeHeadingLines(state);
  kit::setColor(15, 0);
  kit::setCursor(1, 22);
  kit::write("Enter number of question to change: ");
  return readCategoryNumber();
}

void offerToClear(DoorState& state, int k) {
  kit::write("\n\rDo you want to clear all previous answers to this question?\n\r");
  // Any key but Y leaves the answers as they are.
  if (upper(kit::getKey()) != 'Y') return;
  kit::write(messages::kClearingAnswers);
  ClearReport report = clearAnswers(state.folder, k);
  showFileError(report.status);
  // Each skipped guest is shown as a write failure for that guest's file, one key wait apiece; the
  // empty detail gives no reason line.
  for (int n : report.skipped) showFileError({LedgerError::cannotOpenForWriting, guestFileName(n), {}});
}

// One question; false when the editor is to be left.
bool editOne(DoorState& state) {
  const int k = chooseQuestion(state);
  // A 0 from readCategoryNumber ends the editor.
  if (k == 0) return false;
  if (k == kNameQuestion) {
    kit::setColor(4, 0);
    kit::write("\n\rThis question and answer is set internally and cannot be edited.");
    kit::getKey();
    // The editor is left after this notice rather than returning to the list.
    return false;
  }
  const auto i = static_cast<std::size_t>(k);
  std::string& heading = state.questions.headings[i];
  std::string& question = state.questions.questions[i];
  // Kept to restore after an abort or a failed save.
  const std::string oldHeading = heading;
  const std::string oldQuestion = question;
  kit::clearScreen();
  kit::setColor(4, 0);
  kit::printf("Editing question number %d\n\r", k);
  kit::setColor(12, 0);
  kit::printf("%s\n\r", controlsAsBlanks(heading));
  kit::setColor(9, 0);
  kit::printf("%s\n\r\n\r", shownField(question, roomFrom(1)));

  kit::setColor(15, 0);
  kit::write("Type in the heading for this question (ENTER to keep current heading):\n\r");
  kit::setColor(15, 1);
  kit::write(std::string(kHeadingField - 1, ' '));
  kit::setCursor(1, 6);
  heading = kit::inputLine(static_cast<int>(kHeadingField - 1), 32, 254);
  // An empty heading keeps the current one.
  if (heading.empty()) heading = oldHeading;

  kit::setColor(15, 0);
  kit::write("Type in the new question (ENTER to abort):\n\r");
  kit::setColor(15, 1);
  kit::write(std::string(kQuestionField - 1, ' '));
  kit::setCursor(1, 8);
  question = kit::inputLine(static_cast<int>(kQuestionField - 1), 32, 254);
  // Aborted: a new heading stays in memory and goes out with the next
  // question saved.
  if (question.empty()) {
    question = oldQuestion;
    return true;
  }
  kit::setColor(15, 0);
  LedgerStatus saved = saveQuestions(state.folder, state.questions, state.questionsAsLoaded);
  if (!saved.ok()) {
    // The lists must not show a question or heading that is not on disk.
    heading = oldHeading;
    question = oldQuestion;
    showFileError(saved);
    return true;
  }
  // Memory now matches the disk, so the next save compares against this.
  state.questionsAsLoaded = state.questions;
  // Clearing is offered only once the new question is on disk.
  offerToClear(state, k);
  return true;
}

}  // namespace

void editQuestions(DoorState& state) {
  while (editOne(state)) {
  }
}

}  // namespace ledger
