// The start plan in start-up's fixed order: command line, status-bar
// settings, the local logon or the node configuration and drop file, then
// the defaults. Each source that names the caller's line says so as it goes.
#include "engine/MakeStartPlan.h"

#include "engine/CommandLine.h"
#include "engine/LocalLogon.h"
#include "engine/SessionDefaults.h"
#include "engine/StartupApply.h"

namespace engine {

StartPlan makeStartPlan(const StartInputs& inputs, StartSources& sources) {
  StartPlan plan;
  plan.record = startingSessionRecord();
  EngineState& engine = plan.record.engine;
  engine.configFile = "node.cfg";
  const console::LocalTime now = sources.now();
  engine.startHour = static_cast<std::uint16_t>(now.hour);
  engine.startMinute = static_cast<std::uint16_t>(now.minute);
  engine.startSecond = static_cast<std::uint16_t>(now.second);

  CommandLineSettings settings = parseCommandLineArguments(inputs.arguments);
  takeBbsDevVariable(settings, inputs.bbsDevDrp ? inputs.bbsDevDrp->c_str() : nullptr);
  applyCommandLine(plan, settings);
  if (plan.stop) return plan;

  if (engine.igmMode)
    readStatusSettings(plan, sources, "igm.dat", 4);
  else
    readStatusSettings(plan, sources, "sysop.dat", 1);

  const bool local = isLocal(plan.record.line);
  if (local) plan.localLogon = planLocalLogon(plan.record);
  if (!local && !engine.igmMode) {
    readConfigFile(plan, sources);
    if (plan.stop) return plan;
    plan.enterDoorFolder = true;
  }
  applySessionDefaults(plan.record);
  return plan;
}

}  // namespace engine
