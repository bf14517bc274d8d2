#include "server/RateLimit.h"

#include <algorithm>

namespace doorserver {

namespace {

// Past this many addresses, full buckets are forgotten: a full one is what a
// new address starts with anyway.
constexpr std::size_t kKeptAddresses = 4096;

}  // namespace

double RateLimit::filled(const Bucket& bucket, std::int64_t nowMs) const {
  const double refill = static_cast<double>(nowMs - bucket.atMs) * perMinute_ / 60000.0;
  return std::min<double>(perMinute_, bucket.left + refill);
}

bool RateLimit::allow(const std::string& address, std::int64_t nowMs) {
  if (buckets_.size() >= kKeptAddresses)
    std::erase_if(buckets_, [&](const auto& entry) { return filled(entry.second, nowMs) >= perMinute_; });
  auto [at, fresh] = buckets_.try_emplace(address, Bucket{static_cast<double>(perMinute_), nowMs});
  Bucket& bucket = at->second;
  if (!fresh) bucket = {filled(bucket, nowMs), nowMs};
  if (bucket.left < 1) return false;
  bucket.left -= 1;
  return true;
}

}  // namespace doorserver
