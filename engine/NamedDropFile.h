#pragma once
// /D: the drop file itself named on the command line, its type known from
// its file name. node.cfg is then read only when /C names one, and gives
// everything but the drop file's type and folder.
#include <string>
#include <string_view>

#include "engine/Session.h"

namespace engine {

// The BBS type keyword a drop file's name stands for, in any letter case
// (DOOR32.SYS is "DOOR32", DORINFO<x>.DEF "DORINFO" ...); empty for a name
// the door does not read. PCBOARD.SYS is read as PCBoard 14's file.
std::string_view dropFileTypeForName(std::string_view fileName);
struct NamedDropFile {
  std::string folder;  // ends in the separator
  std::string name;
  std::string type;
  // The message that stops start-up: the value names no drop file the door
  // reads, or its folder is too long; empty when it is good.
  std::string problem;
};
// The /D value: drop-file folder, name and type.
NamedDropFile parseDropFileSwitch(std::string_view path);
// /D named the drop file.
bool dropFileNamed(const SessionRecord& record);
// node.cfg is read: always without /D, and with /D when /C names it.
bool nodeConfigInUse(const SessionRecord& record);

}  // namespace engine
