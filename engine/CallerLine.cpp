#include "engine/CallerLine.h"

#include "engine/Session.h"

bool callerLineOnCommandLine() {
  const EngineState& engine = session().engine;
  // Every switch that names the caller's line belongs here, and nowhere else.
  return engine.stdio || engine.connectPort != 0 || lineHandle() != 0;
}

void letCommandLineNameTheLine() { session().engine.local = false; }
