/*
 * Turns a drop file's name into the BBS type keyword that reads it, and splits the /D value into
 * folder, name and type. parseDropFileSwitch normalises the separators, cuts at the last one, then
 * asks dropFileTypeForName, which upper-cases the name, checks the fixed table and then the
 * DORINFO pattern. Any failure becomes a ready start-up message in problem. The two predicates
 * read the session record to say whether /D named the file and whether node.cfg is still read.
 */
#include "engine/NamedDropFile.h"

#include <string>

#include "engine/DirectoryText.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

// fileName is upper case because lookups compare it with the upper-cased input.
struct NamedType {
  std::string_view fileName;  // upper case
  std::string_view keyword;
};

constexpr NamedType kNames[] = {
    {"DOOR32.SYS", "DOOR32"},  {"DOOR.SYS", "DOORSYS"},     {"CHAIN.TXT", "WWIV"},
    {"TRIBBS.SYS", "TRIBBS"},  {"SFDOORS.DAT", "SPITFIRE"}, {"PCBOARD.SYS", "PCBOARD14"},
    {"BBSDEV.DRP", "BBSDEV"},
};

// DORINFO, the node as BBSes write it (1, A, 0, 12 ...), then .DEF.
bool isDorinfoName(const std::string& upper) {
  constexpr std::string_view kHead = "DORINFO", kTail = ".DEF";
  // Between DORINFO and .DEF there must be one to three characters: "DORINFO1.DEF" (12) passes,
  // "DORINFO.DEF" (11) and "DORINFO1234.DEF" (15) fail.
  if (upper.size() <= kHead.size() + kTail.size() || upper.size() > kHead.size() + kTail.size() + 3) return false;
  if (upper.compare(0, kHead.size(), kHead) != 0 || upper.compare(upper.size() - kTail.size(), kTail.size(), kTail) != 0)
    return false;
  // The node part may hold only digits or letters; the input is already upper-cased, so lower-case
  // letters pass too.
  for (std::size_t i = kHead.size(); i < upper.size() - kTail.size(); ++i) {
    const char c = upper[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// Two bells, the marker, the text, then the line end.
std::string namedDropFileProblem(const std::string& text) { return "\a\a\xFE ERROR: " + text + "\n\r"; }

}  // namespace

std::string_view dropFileTypeForName(std::string_view fileName) {
  const std::string upper = upperCase(fileName);
  for (const NamedType& n : kNames)
    if (upper == n.fileName) return n.keyword;
  // Not in the table: the DORINFO pattern, else an empty view.
  return isDorinfoName(upper) ? "DORINFO" : "";
}

NamedDropFile parseDropFileSwitch(std::string_view path) {
  NamedDropFile named;
  std::string text(path);
  // Backslashes become slashes, so a DOS-style path splits the same way.
  for (char& c : text)
    if (c == '\\') c = '/';
  const std::size_t cut = text.find_last_of('/');
  // With no separator the whole value is the name and the folder is empty; "C:/BBS/N1/DOOR32.SYS"
  // gives folder "C:/BBS/N1/" and name "DOOR32.SYS".
  const std::string name = cut == std::string::npos ? text : text.substr(cut + 1);
  const std::string folder = asDirectory(cut == std::string::npos ? std::string() : text.substr(0, cut + 1));
  // An empty value, or one ending in a separator, has no name.
  if (name.empty()) {
    named.problem = namedDropFileProblem("/D names no drop file: '" + std::string(path) + "'!");
    return named;
  }
  const std::string_view type = dropFileTypeForName(name);
  if (type.empty()) {
    named.problem = namedDropFileProblem(
        "/D names '" + name +
        "', which is no drop file the door reads (DOOR32.SYS, DOOR.SYS, DORINFO<n>.DEF, CHAIN.TXT, "
        "TRIBBS.SYS, SFDOORS.DAT, PCBOARD.SYS, BBSDEV.DRP)!");
    return named;
  }
  // The fields are filled whether or not the folder is too long; start-up goes by problem.
  named.problem = longerThanItsField("The drop file folder in /D", folder, decltype(DoorInfo::dropPath)::capacity());
  named.folder = folder;
  named.name = name;
  named.type = type;
  return named;
}

bool dropFileNamed(const SessionRecord& record) { return !record.door.dropFileName.view().empty(); }

// Without /D node.cfg is read; with /D it is read only if /C also named one.
bool nodeConfigInUse(const SessionRecord& record) { return !dropFileNamed(record) || record.engine.configGiven; }

}  // namespace engine
