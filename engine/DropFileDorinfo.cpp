// DORINFO<n>.DEF: twelve lines, the user's name in two. The file is named
// after the node, and BBSes spell the node differently.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/DropFileFrame.h"
#include "engine/FindFile.h"
#include "engine/Session.h"
#include "engine/TextHelpers.h"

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

void readDorinfo() {
  DropFileFormat format{"dorinfo1.def", "DORINFO1.DEF", false, true};
  std::string name;
  if (session().door.dropFileName.view().empty()) {
    const std::vector<std::string> names = dorinfoNames(session().door.node);
    name = names.front();
    for (const std::string& candidate : names)
      if (!findFileNoCase(session().door.dropPath.view(), candidate).empty()) {
        name = candidate;
        break;
      }
    format.fileName = format.shownName = name;
  }
  DosTextFile file;
  openDropFile(format, file);
  const auto line = readDropLines(file, 12);
  closeDropFile(format, file);

  session().door.bbsName = item(line[0], 30);
  // The sysop's name in two lines, for a node with no node.cfg naming one.
  if (session().door.sysopName.isBlank() || session().door.sysopName.view().empty()) {
    std::string sysop = line[1];
    if (!line[2].empty()) sysop += (sysop.empty() ? "" : " ") + line[2];
    if (!sysop.empty()) session().door.sysopName = item(sysop, 20);
  }
  applyPortCharacter(line[3]);
  session().door.baudRate = strToIntOr(item(line[4], 10));
  session().user.firstName = line[6];
  session().user.lastName = line[7];
  session().user.userName = line[6] + " " + line[7];
  session().user.location = item(line[8], 30);
  if (strToIntLenient(item(line[9], 10)) > 0) session().engine.ansi = true;
  setSecurityLevel(line[10]);
  setMinutesLeft(line[11]);
}
