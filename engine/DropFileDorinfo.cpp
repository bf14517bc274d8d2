// DORINFO<n>.DEF: twelve lines, the user's name in two. The file is named
// after the node, and BBSes spell the node differently.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/DropFileFrame.h"
#include "engine/DropFileParsers.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

std::string dorinfoName(const std::string& node) { return "DORINFO" + node + ".DEF"; }

}  // namespace

// Tried in this order. Synchronet writes the node in hex (node 10 is
// DORINFOA.DEF, 16 DORINFO10.DEF), all nodes in one folder when the door
// starts in its own; ENiGMA writes node 10 as DORINFO0.DEF and letters from
// node 11 (DORINFOA.DEF), each node in a folder of its own; others write
// the node in decimal. The node's own spelling thus comes before anything
// that could be another node's file in a shared folder. DORINFO1.DEF, which
// many BBSes write on every node, comes last.
std::vector<std::string> dorinfoNames(std::uint16_t node) {
  std::vector<std::string> names;
  auto add = [&names](std::string name) {
    for (const std::string& n : names)
      if (n == name) return;
    names.push_back(std::move(name));
  };
  if (node >= 2) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(node));
    add(dorinfoName(hex));
    if (node == 10) add(dorinfoName("0"));
    if (node >= 11 && node <= 36) add(dorinfoName(std::string(1, static_cast<char>('A' + (node - 11)))));
    add(dorinfoName(std::to_string(node)));
  }
  add(dorinfoName("1"));
  return names;
}

DropFileFields parseDorinfo(SourceText text) {
  DropFileFields f;
  const auto line = readDropLines(text, 12, f);
  f.bbsName = item(line[0], 30);
  // The sysop's name in two lines.
  std::string sysop = line[1];
  if (!line[2].empty()) sysop += (sysop.empty() ? "" : " ") + line[2];
  if (!sysop.empty()) f.sysopNameIfNone = item(sysop, 20);
  takePortCharacter(line[3], f);
  f.baudRate = strToIntOr(item(line[4], 10));
  f.firstName = line[6];
  f.lastName = line[7];
  f.userName = line[6] + " " + line[7];
  f.location = item(line[8], 30);
  if (strToIntLenient(item(line[9], 10)) > 0) f.ansi = true;
  takeSecurityLevel(line[10], f);
  takeMinutesLeft(line[11], 12, f);
  return f;
}

}  // namespace engine
