#pragma once
// Numbers typed by the caller.
#include <string_view>

namespace kit {

// The value of the decimal number the text starts with (leading blanks and
// a sign allowed); 0 when it starts with none or it does not fit an int.
int leadingNumber(std::string_view text);

}  // namespace kit
