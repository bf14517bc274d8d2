/*
 * Turns the door's switches into CommandLineSettings. parseCommandLineArguments hands the letter
 * and the text after it of each argument that starts with '/' or '-' to takeSwitch, which fills
 * the matching field and stops the walk on /? or on a value too long for its field.
 * takeBbsDevVariable runs afterwards and fills the drop file from BBSDEV_DRP only when nothing
 * earlier named one or stopped start-up. setCommandLine keeps argv in the context for
 * commandLineArguments to return.
 */
#include "engine/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>

#include "engine/DoorContext.h"
#include "engine/NamedDropFile.h"
#include "engine/Session.h"
#include "engine/StartupMessage.h"
#include "engine/TextHelpers.h"

namespace engine {

namespace {

// Stored in the field's width, so a missing or malformed number (-1) reads
// as the largest value.
std::uint16_t asU16(std::string_view value) { return static_cast<std::uint16_t>(strToIntOr(value)); }
std::uint8_t asU8(std::string_view value) { return static_cast<std::uint8_t>(strToIntOr(value)); }

// Reads only the digits at the start: "12abc" gives 12, while "-5" or "" gives 0.
std::int32_t leadingDecimal(std::string_view value) {
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    // Clamping at each step keeps n*10 within long long, so a long run of digits stays at INT_MAX
    // instead of overflowing.
    n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
  }
  return static_cast<std::int32_t>(n);
}

// False when the switch stops the reading.
bool takeSwitch(char letter, std::string_view value, CommandLineSettings& s) {
  // Letters match in either case, so "/n2" and "/N2" are the same switch; the cast to unsigned
  // char keeps bytes above 127 valid for toupper.
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case '?':
      s.help = true;
      return false;
    case 'B':
      s.debugLevel = asU8(value);
      break;
    case 'C':
      // The length is checked before the value is stored, so a name that is too long leaves
      // configFile as it was.
      s.problem = longerThanItsField("The configuration file", value, decltype(EngineState::configFile)::capacity());
      if (!s.problem.empty()) return false;
      s.configFile = std::string(value);
      // Only a /B1 read earlier counts: "/B1 /Cx" lists x but "/Cx /B1" does not, and stdio
      // likewise records only an /I that came before.
      if (s.debugLevel.value_or(0) == 1) s.configFilesShown.push_back({std::string(value), s.stdio});
      break;
    case 'D': {
      NamedDropFile named = parseDropFileSwitch(value);
      s.problem = named.problem;
      if (!s.problem.empty()) return false;
      s.dropPath = named.folder;
      s.dropFileName = named.name;
      s.bbsType = named.type;
      break;
    }
    case 'G':
      s.igm = true;
      // A value of three characters or fewer sets only igm, so "/GC:\" names no folder while
      // "/GC:\DOORS" does.
      if (value.size() > 3) {
        s.problem = longerThanItsField("The game module's drop file folder", value,
                                       decltype(DoorInfo::dropPath)::capacity());
        if (!s.problem.empty()) return false;
        s.dropPath = std::string(value);
      }
      break;
    case 'H':
      s.lineHandle = leadingDecimal(value);
      break;
    case 'I':
      s.stdio = true;
      break;
    case 'K':
      s.utf8Keys = true;
      break;
    case 'L':
      s.local = true;
      break;
    case 'M':
      s.local = s.maintenance = true;
      break;
    case 'N':
      s.node = asU16(value);
      break;
    case 'P': {
      // Only a real port: anything else leaves the switch off, so the door
      // never connects to a port nobody named.
      const std::int32_t port = strToIntOr(value);
      // "/P2323" gives 2323, while "/P0" or "/P70000" gives 0.
      s.connectPort = port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 0;
      break;
    }
    case 'R':
      // A raw socket is still a socket line, so /R sets telnet as well.
      s.telnet = s.rawSocket = true;
      break;
    case 'S':
      s.securityLevel = asU16(value);
      break;
    case 'T':
      s.telnet = true;
      break;
    case 'U':
      s.utf8 = true;
      break;
    case 'Z':
      s.minutesOverride = asU16(value);
      break;
    default:
      break;  // unknown letters are ignored, as BBSes pass extra switches
  }
  return true;
}

}  // namespace

CommandLineSettings parseCommandLineArguments(const std::vector<std::string>& args) {
  CommandLineSettings settings;
  settings.noArguments = args.empty();
  for (const std::string& arg : args) {
    // "/" alone and "N2" carry no switch and are skipped.
    if (arg.size() < 2 || (arg[0] != '/' && arg[0] != '-')) continue;
    // Once a switch stops the reading, later switches are never read: "/? /Cx" leaves configFile
    // unset.
    if (!takeSwitch(arg[1], std::string_view(arg).substr(2), settings)) break;
  }
  return settings;
}

void takeBbsDevVariable(CommandLineSettings& s, const char* value) {
  // The variable only fills a gap: a /D already taken, an earlier stop or /? leaves it unused.
  if (!value || !*value || s.dropFileName || !s.problem.empty() || s.help) return;
  NamedDropFile named = parseDropFileSwitch(value);
  // A value that parses but names another drop file type becomes a stop as well.
  if (named.problem.empty() && named.type != "BBSDEV")
    named.problem = "\a\a\xFE ERROR: BBSDEV_DRP names '" + named.name + "', not a BBSDEV.DRP!\n\r";
  // A rejected value also ends the no-argument case, so start-up sees the problem and does not
  // treat the run as a plain local session.
  s.noArguments = false;
  if (!named.problem.empty()) {
    // Named as the sysop knows it; the path quoted after it stays as it is.
    if (const std::size_t at = named.problem.find("/D"); at != std::string::npos)
      named.problem.replace(at, 2, "BBSDEV_DRP");
    s.problem = named.problem;
    return;
  }
  s.dropPath = named.folder;
  s.dropFileName = named.name;
  s.bbsType = named.type;
}

void setCommandLine(int argc, char** argv) {
  // With argc 0 the range is empty; otherwise argv[0], the program's name, is left out.
  doorContext().arguments.assign(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

const std::vector<std::string>& commandLineArguments() { return doorContext().arguments; }

}  // namespace engine
