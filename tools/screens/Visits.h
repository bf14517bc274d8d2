#pragma once
// The scripted visits the pictures come from: who calls which door, what
// the caller waits for and types, and where a screen is kept.
#include <filesystem>
#include <string>
#include <vector>

namespace screens {

struct Step {
  enum Kind { wait, keys, shot, race };
  Kind kind;
  // wait: text to see on the screen; keys: what to type; shot and race: the
  // picture's name.
  std::string text;
  // race: the text that shows the race is over; halfway: the name of the
  // still of the race half run.
  std::string until = {};
  std::string halfway = {};
};

struct Visit {
  std::string door;  // gallop or ledger32
  std::string caller;
  int level;
  std::vector<Step> steps;
};

const std::vector<Visit>& visits();

// The doors' folders below root, as a new install has them: an empty one
// for the game, the guest book's shipped files for the guest book. False,
// with a message, when they cannot be made.
bool prepareDoorFolders(const std::filesystem::path& root);

}  // namespace screens
