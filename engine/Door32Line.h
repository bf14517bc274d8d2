#pragma once
// How the door reaches its caller when the command line and the drop file
// both say: /H, /I and /P name the line themselves and win over what the
// drop file gives (DOOR32.SYS lines 1 and 2, a port or flag that says local).
#include <string>
#include <string_view>

#include "engine/StartPlan.h"

namespace engine {

// DOOR32.SYS lines 1 (comm type) and 2 (handle) into the plan. Returns the
// text of the stop for a pair that names no line the door can use, else "".
std::string takeDoor32Line(StartPlan& plan, std::string_view commType, std::string_view handle,
                           StartSources& sources);
// After the rest of DOOR32.SYS: a remote session the file named needs the
// connection the BBS handed over. The stop's text, else "".
std::string door32HandleProblem(const StartPlan& plan, StartSources& sources);

}  // namespace engine
