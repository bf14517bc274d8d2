#pragma once
// The program entry every door shares: the sysop's terminal, start-up
// messages, the command line, and the session's end turned into the process's
// exit code. A door's main is one call.
#include <functional>

// Who the door is. Texts must outlive the program (string literals).
struct DoorIdentity {
  const char* programName = "";
  const char* programVersion = "";
  // The maker's notice on the program-information status page; may be "".
  const char* programAuthor = "";
  // Put before the reasons the door writes on standard error, where a BBS
  // logs them: "gallop: ...".
  const char* logPrefix = "door";
  // What the exit banner thanks the sysop for using; "" keeps the engine's
  // own name there.
  const char* exitTitle = "";
};

// Runs body as the door identified by id, with argc/argv as main received
// them, in a door context of its own that lasts the run; returns the exit
// code the session ended with (0 when body returns).
int runDoorProgram(const DoorIdentity& id, int argc, char** argv, const std::function<void()>& body);

// Writes the running door's (the context's) name, version and maker into the session record; the
// door calls it once start-up has applied its defaults.
void showDoorIdentity();
