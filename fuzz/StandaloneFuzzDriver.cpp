// Runs a fuzz target without libFuzzer, as a quick test with any compiler:
// every seed in the given folders, then a fixed number of inputs made from
// them by pseudo-random changes. The generator's start is fixed, so a run
// that fails fails again the same way.
//
//   <Name>Fuzz [runs] [seed folder...]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;
using Input = std::vector<std::uint8_t>;

constexpr std::size_t kMaxLength = 8192;

// Small changes of the kinds that find faults in text readers: bytes
// flipped or replaced, runs inserted, cut or repeated, and pieces of another
// input spliced in. Values come from the engine's raw output only, which is
// the same with every standard library.
class Mutator {
 public:
  explicit Mutator(const std::vector<Input>& pool) : pool_(pool) {}

  Input next() {
    Input in = pool_.empty() ? Input{} : pool_[below(pool_.size())];
    const int changes = 1 + static_cast<int>(below(4));
    for (int i = 0; i < changes; ++i) change(in);
    if (in.size() > kMaxLength) in.resize(kMaxLength);
    return in;
  }

 private:
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random_() % n); }

  std::uint8_t interestingByte() {
    static const std::uint8_t kBytes[] = {0, '\r', '\n', 0x1a, ' ', '-', '.', '0', '9', 0x7f, 0x80, 0xff, '\\', '/'};
    return below(2) ? kBytes[below(sizeof kBytes)] : static_cast<std::uint8_t>(random_());
  }

  void change(Input& in) {
    const std::size_t at = below(in.size() + 1);
    switch (below(7)) {
      case 0:  // flip a bit
        if (!in.empty()) in[below(in.size())] ^= static_cast<std::uint8_t>(1u << below(8));
        break;
      case 1:  // replace a byte
        if (!in.empty()) in[below(in.size())] = interestingByte();
        break;
      case 2: {  // insert a run of one byte
        const std::size_t n = 1 + below(below(2) ? 8 : 300);
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), n, interestingByte());
        break;
      }
      case 3: {  // cut a piece (never the first byte, which often picks the reader)
        if (in.size() < 2) break;
        const std::size_t from = 1 + below(in.size() - 1);
        const std::size_t n = 1 + below(std::min<std::size_t>(in.size() - from, 64));
        in.erase(in.begin() + static_cast<std::ptrdiff_t>(from), in.begin() + static_cast<std::ptrdiff_t>(from + n));
        break;
      }
      case 4: {  // repeat a piece
        if (in.empty()) break;
        const std::size_t from = below(in.size());
        const std::size_t n = 1 + below(std::min<std::size_t>(in.size() - from, 64));
        const Input piece(in.begin() + static_cast<std::ptrdiff_t>(from),
                          in.begin() + static_cast<std::ptrdiff_t>(from + n));
        in.insert(in.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        break;
      }
      case 5: {  // splice in the tail of another input
        if (pool_.empty()) break;
        const Input& other = pool_[below(pool_.size())];
        const std::size_t from = below(other.size() + 1);
        in.resize(at);
        in.insert(in.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
      }
      default:  // a digit string, where numbers are read
        for (const char c : std::to_string(static_cast<std::int64_t>(random_()) - (1ll << 31)))
          in.insert(in.begin() + static_cast<std::ptrdiff_t>(std::min(at, in.size())), static_cast<std::uint8_t>(c));
        break;
    }
  }

  const std::vector<Input>& pool_;
  std::mt19937_64 random_{0x5eed};
};

Input readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 20000;
  std::vector<fs::path> seedFiles;
  for (int i = 1; i < argc; ++i) {
    const fs::path arg = argv[i];
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (const auto& entry : fs::directory_iterator(arg, ec))
        if (entry.is_regular_file()) seedFiles.push_back(fs::absolute(entry.path()));
    } else if (fs::is_regular_file(arg, ec)) {
      seedFiles.push_back(fs::absolute(arg));
    } else {
      char* end = nullptr;
      runs = std::strtol(argv[i], &end, 10);
      if (end == argv[i] || *end != '\0' || runs < 0) {
        std::fprintf(stderr, "usage: %s [runs] [seed folder or file...]\n", argv[0]);
        return 2;
      }
    }
  }
  std::sort(seedFiles.begin(), seedFiles.end());  // the same order on every machine

  std::vector<Input> seeds;
  for (const fs::path& file : seedFiles) seeds.push_back(readFile(file));

  // The target may change the current folder, so the seeds are read first.
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  const auto start = std::chrono::steady_clock::now();
  for (const Input& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
  Mutator mutator(seeds);
  for (long i = 0; i < runs; ++i) {
    const Input in = mutator.next();
    LLVMFuzzerTestOneInput(in.data(), in.size());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%zu seeds and %ld changed inputs in %.2f s, no failure\n", seeds.size(), runs, seconds);
  return 0;
}
