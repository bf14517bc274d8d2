#include "engine/CallerLine.h"

#include "engine/Session.h"

bool callerLineOnCommandLine() {
  const EngineState& engine = Session.engine;
  // Every switch that names the caller's line belongs here, and nowhere else.
  return engine.stdio || engine.connectPort != 0 || commHandle != 0;
}

void letCommandLineNameTheLine() { Session.engine.local = false; }
