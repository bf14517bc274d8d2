#pragma once
// Ending the process. The door's paths out call exitProcess, which throws
// SessionExit; the program's entry catches it, lets every destructor run
// (link released, terminal restored) and returns the code. Tests catch it to
// see the exit code without the test process ending.
struct SessionExit {
  int code;
};

[[noreturn]] inline void exitProcess(int code) { throw SessionExit{code}; }
