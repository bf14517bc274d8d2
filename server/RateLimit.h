#pragma once
// New connections per address: a bucket per address that holds a minute's
// allowance and fills again at that pace, so a board's burst of callers
// gets in while a flood from one address is turned away early.
#include <cstdint>
#include <map>
#include <string>

namespace doorserver {

class RateLimit {
 public:
  explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
  // Takes one connection from the address's allowance at nowMs (any steady
  // clock); false when none is left.
  bool allow(const std::string& address, std::int64_t nowMs);
  std::size_t addresses() const { return buckets_.size(); }

 private:
  struct Bucket {
    double left = 0;
    std::int64_t atMs = 0;
  };
  double filled(const Bucket& bucket, std::int64_t nowMs) const;
  int perMinute_;
  std::map<std::string, Bucket> buckets_;
};

}  // namespace doorserver
