/*
 * Sorts a copy of the samples and reads the median, p95 and worst from it by index; no samples
 * give all zeros.
 */
#include "Percentiles.h"

#include <algorithm>

namespace bench {

Figures summary(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double q) {
    // The index is q times the size, rounded down and capped at the last: five samples give median
    // index 2 and p95 index 4.
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(q * static_cast<double>(samples.size())))];
  };
  return {at(0.5), at(0.95), samples.back()};
}

}  // namespace bench
