#pragma once
// The one record of everything known about the caller, the node and the
// engine's state. Written by the engine and the drop-file readers; the game
// reads it and sets programName and programVersion.
#include <cstdint>
#include <memory>

#include "base/PString.h"
#include "engine/CallerLine.h"

namespace comm {
class CommLink;
}

namespace engine {

struct DoorInfo {
  PString<30> bbsName;
  PString<20> sysopName;
  PString<80> dropPath;   // ends in the path separator once node.cfg was read
  PString<80> doorDir;    // ends in the path separator once node.cfg was read
  PString<80> startDir;
  PString<15> bbsType;
  // The drop file's own name when /D named it; empty when the reader looks
  // for the names its BBS type uses.
  PString<15> dropFileName;
  std::uint16_t commPort = 0;
  std::uint16_t node = 0;
  std::uint16_t minutesAllowed = 0;
  std::uint16_t minutesOverride = 0;  // /Z; 0 = none
  std::int32_t baudRate = 0;
  std::int32_t lockedBaud = 0;
};

struct UserInfo {
  PString<30> userName;
  PString<20> firstName;
  PString<20> lastName;
  PString<20> alias;
  // The BBS gave an alias; false when alias holds the "No Alias" default.
  bool aliasGiven = false;
  PString<30> location;
  PString<40> email;
  std::uint16_t securityLevel = 0;
};

struct EngineState {
  std::uint8_t statusFore = 0, statusBack = 0;
  std::uint8_t remoteFore = 15, remoteBack = 0;
  std::uint8_t statusStyle = 0;
  std::uint8_t idleLimit = 4;
  std::uint8_t debugLevel = 0;
  bool maintenance = false;
  bool igmMode = false;
  bool inChat = false;
  bool ansi = false;
  // What else the drop file says the caller's terminal shows; the engine
  // itself draws only ANSI.
  bool avatar = false;
  bool rip = false;
  // The caller's terminal speaks UTF-8 (/U, or node.cfg line 7 "UTF8"): the
  // link turns code page 437 into UTF-8 and back; the local screen is as ever.
  bool utf8 = false;
  // The caller's keys arrive in UTF-8 while the door's output stays code
  // page 437 (/K): the BBS converts only what it sends.
  bool utf8Keys = false;
  // The caller's terminal as the BBS measured it (BBSDEV.DRP); 0 when no
  // drop file says. Every screen is drawn for 80 x 25 still.
  std::uint16_t terminalColumns = 0, terminalRows = 0;
  // DOOR32.SYS line 1 said the caller is on a serial line.
  bool serialLine = false;
  // /C named the node configuration file.
  bool configGiven = false;
  PString<60> configFile;
  PString<30> programName;
  PString<12> programVersion;
  PString<30> programAuthor;

  // Time keeping (key reader and status bar).
  std::uint16_t startHour = 0, startMinute = 0, startSecond = 0;
  std::int32_t minutesAdjust = 0;  // the sysop's +5 / -5 minute changes
};

struct SessionRecord {
  DoorInfo door;
  UserInfo user;
  EngineState engine;
  CallerLine line;
};

// Every field blank (" ") or zero, as start-up finds the record before the
// command line and the files are read.
SessionRecord startingSessionRecord();

// What is known about the caller, the node and the engine's state.
SessionRecord& session();
// The connection to the caller; empty in a local session.
std::unique_ptr<comm::CommLink>& callerLink();

}  // namespace engine
