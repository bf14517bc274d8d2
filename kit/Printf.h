#pragma once
// printf-style output to the caller and the local screen, its format checked
// against the arguments while compiling (see FormatString.h):
//   kit::printf("%-30s %d\n\r", name, count);
#include <type_traits>

#include "kit/FormatString.h"
#include "kit/ScreenOutput.h"

namespace kit {

template <class... A>
void printf(FormatString<std::type_identity_t<A>...> format, const A&... args) {
  const FormatArg converted[] = {toFormatArg(args)..., FormatArg{}};
  write(formatText(format.text, converted, sizeof...(A)));
}

}  // namespace kit
