// Must not compile: a text given where the format wants a number.
#include <string>

#include "kit/Printf.h"

void show(const std::string& name) { kit::printf("%d\n\r", name); }
