#pragma once
// Median, 95th percentile and worst of a set of samples.
#include <vector>

namespace bench {

struct Figures {
  double median = 0, p95 = 0, worst = 0;
};

Figures summary(std::vector<double> samples);

}  // namespace bench
