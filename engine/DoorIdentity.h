#pragma once

namespace engine {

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

}  // namespace engine
