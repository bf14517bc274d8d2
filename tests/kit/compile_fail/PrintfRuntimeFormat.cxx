// Must not compile: a format made while running, such as a caller's text.
#include <string>

#include "kit/Printf.h"

void show(const std::string& callerText) { kit::printf(callerText); }
