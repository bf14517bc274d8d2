#pragma once
// Start-up reduced to its plan: reads through sources, opens, draws and waits
// for nothing.
#include "engine/StartPlan.h"

namespace engine {

StartPlan makeStartPlan(const StartInputs& inputs, StartSources& sources);

}  // namespace engine
