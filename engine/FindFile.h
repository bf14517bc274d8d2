#pragma once
// Files the door reads but did not write are found without regard to letter
// case: BBSes write DOOR32.SYS as well as door32.sys.
#include <string>
#include <string_view>

namespace engine {

// The path of the entry in dir ("" = current directory) whose name equals
// name in any letter case; an exact match wins. Empty when there is none.
std::string findFileNoCase(std::string_view dir, std::string_view name);
// The same for a whole path: only its last part is matched without case.
std::string findPathNoCase(std::string_view path);

}  // namespace engine
