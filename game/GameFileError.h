#pragma once
// A game file that cannot be used ends the session with a report on both
// screens; the file is left as it was found.
#include <string_view>

[[noreturn]] void gameFileFailure(std::string_view fileName, std::string_view problem);
