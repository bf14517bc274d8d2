#pragma once
// Numbers typed by the caller.
#include <string_view>

namespace kit {

// The value of the number the text starts with (leading blanks and a sign
// allowed); 0 when it starts with none.
int leadingNumber(std::string_view text);

}  // namespace kit
