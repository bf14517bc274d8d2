/*
 * Runs the sysop's menu loop: sysmnu.ans or the built-in menu, then one key to edit the questions,
 * edit one guest's answers, delete or rename a guest, or show the RIP screen, until Q. Each guest
 * action starts with pickExisting, which turns any number outside 1 to index.count into 0 and so
 * ends the action. Changes go through saveGuest, deleteGuest and renameGuest. Each of these gets
 * what the sysop saw alongside the number, and any status it returns is passed to showFileError.
 */
#include "ledger/SysopMenu.h"

#include <string>

#include "kit/CallerInfo.h"
#include "kit/KeyboardInput.h"
#include "kit/Printf.h"
#include "kit/ScreenOutput.h"
#include "ledger/EditEntry.h"
#include "ledger/FileErrors.h"
#include "ledger/GuestPicker.h"
#include "ledger/QuestionEditor.h"
#include "ledger/ShownField.h"

namespace ledger {

namespace {

// Shown when the door folder has no sysmnu.ans, so the keys are always
// offered.
constexpr char kBuiltInMenu[] =
    "\n\r\n\r"
    "                     The Visitor Ledger - Sysop Menu\n\r\n\r"
    "                   [T]  Edit the questions and headings\n\r"
    "                   [G]  Edit a guest's entry\n\r"
    "                   [D]  Delete a guest\n\r"
    "                   [N]  Change a guest's name\n\r"
    "                   [R]  Show the RIP screen\n\r"
    "                   [Q]  Back to the main menu\n\r";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A guest from the list; 0 when the number is not one of the book's.
int pickExisting(DoorState& state) {
  const int n = pickGuest(state);
  // The pick is checked against the current count; a pick of 0 or one past the end both come back
  // as 0.
  return n >= 1 && n <= state.index.count ? n : 0;
}

void editGuest(DoorState& state) {
  const int n = pickExisting(state);
  if (n == 0) return;
  Loaded<GuestRecord> loaded = loadGuest(state.folder, n);
  if (!loaded.ok()) return showFileError(loaded.status);
  // The edit works on a copy; the loaded record goes to saveGuest as well, as the version the edit
  // started from.
  GuestRecord mine = loaded.value;
  editAnswers(state, mine);
  showFileError(saveGuest(state.folder, n, mine, loaded.value));
}

void removeGuest(DoorState& state) {
  const int n = pickExisting(state);
  if (n == 0) return;
  // By name as well as number: the number may have changed hands by the
  // time the sysop answers.
  const std::string picked = state.index.entry(n);
  kit::printf("\n\rDo you really want to delete %s?\n\r", controlsAsBlanks(picked));
  // Any key but Y or y cancels, and nothing is changed.
  if (upper(kit::getKey()) != 'Y') return;
  showFileError(deleteGuest(state.folder, n, picked, state.index));
}

void changeName(DoorState& state) {
  const int n = pickExisting(state);
  if (n == 0) return;
  const std::string oldName = state.index.entry(n);
  kit::printf("\n\rDo you want to change the Name or Alias of %s?\n\r", controlsAsBlanks(oldName));
  if (upper(kit::getKey()) != 'Y') return;
  kit::printf("Enter new Name (or Alias) for %s.\n\r", controlsAsBlanks(oldName));
  const std::string newName = kit::inputLine(static_cast<int>(kNameLength), 32, 254);
  LedgerStatus renamed = renameGuest(state.folder, n, oldName, newName, state.index);
  // On failure only the error shows; the success line reads the name back from the index, as
  // renameGuest left it.
  if (!renamed.ok()) return showFileError(renamed);
  kit::printf("Name (or Alias) of this guest has been changed to %s.\n\rPress Any Key\n\r",
              controlsAsBlanks(state.index.entry(n)));
  kit::getKey();
}

// RIP codes on a terminal without RIP are a screenful of letters.
void showRipScreen() {
  if (!kit::hasRip())
    kit::write("\n\rfileall.rip is a RIP screen: it needs a RIP terminal, which this caller does not have.\n\r");
  else if (!kit::sendFile("fileall.rip"))
    kit::write("\n\rThere is no fileall.rip in the door folder.\n\r");
  // Every branch ends on this wait, so the message stays on screen until a key is pressed.
  kit::getKey();
}

}  // namespace

void sysopMenu(DoorState& state) {
  for (;;) {
    kit::clearScreen();
    if (!kit::sendFile("sysmnu.ans")) {
      kit::setColor(11, 0);
      kit::write(kBuiltInMenu);
    }
    kit::setColor(15, 0);
    kit::setCursor(1, 22);
    switch (upper(kit::getKey())) {
      case 'T': editQuestions(state); break;
      case 'G': editGuest(state); break;
      case 'D': removeGuest(state); break;
      case 'N': changeName(state); break;
      case 'R': showRipScreen(); break;
      case 'Q': return;
      default: break;
    }
  }
}

}  // namespace ledger
