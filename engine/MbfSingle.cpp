#include "engine/MbfSingle.h"

#include <cmath>
#include <cstdint>

namespace engine {

double mbfSingleToDouble(const unsigned char bytes[4]) {
  if (bytes[3] == 0) return 0.0;
  // The leading 1 of the mantissa is implied; the exponent's bias is 128 with
  // the binary point before that 1.
  std::uint32_t mantissa = 0x800000u | (static_cast<std::uint32_t>(bytes[2] & 0x7F) << 16) |
                           (static_cast<std::uint32_t>(bytes[1]) << 8) | bytes[0];
  double value = std::ldexp(static_cast<double>(mantissa), static_cast<int>(bytes[3]) - 128 - 24);
  return (bytes[2] & 0x80) ? -value : value;
}

}  // namespace engine
