#include "kit/TextNumbers.h"

#include "engine/TextHelpers.h"

namespace kit {

int leadingNumber(std::string_view text) { return strToIntLenient(text); }

}  // namespace kit
