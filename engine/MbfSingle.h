#pragma once

namespace engine {

// Single-precision numbers in Microsoft Binary Format, as old BASIC-era BBS
// files store them: three bytes of mantissa (the sign in the top bit of the
// third), then a biased exponent; an exponent of 0 is the value 0.
double mbfSingleToDouble(const unsigned char bytes[4]);

}  // namespace engine
