// libFuzzer target for the guest book's file readers: guest.usr, user<n>,
// vl.que and sysop.cfg. Every input goes to every reader. What a reader
// accepts must write out and read back to the same bytes after one round.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "guestbook/GuestRecords.h"
#include "guestbook/SysopConfig.h"

namespace {

template <class Record>
void roundTrip(std::span<const std::uint8_t> bytes, ledger::DecodeResult (*decode)(std::span<const std::uint8_t>, Record&),
               std::vector<std::uint8_t> (*encode)(const Record&)) {
  Record first;
  if (decode(bytes, first) != ledger::DecodeResult::ok) return;
  const auto once = encode(first);
  Record second;
  if (decode(once, second) != ledger::DecodeResult::ok) std::abort();
  if (encode(second) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);

  ledger::GuestIndex index;
  if (ledger::decodeIndex(bytes, index) == ledger::DecodeResult::ok) {
    if (index.count < 0 || index.count > ledger::kMaxGuests) std::abort();
    const int n = ledger::registrationNumber(index);
    if (n < 0 || n > ledger::kMaxGuests) std::abort();
    ledger::findOwnNumber(index, index.entry(1));
  }
  roundTrip(bytes, ledger::decodeIndex, ledger::encodeIndex);
  roundTrip(bytes, ledger::decodeGuest, ledger::encodeGuest);
  roundTrip(bytes, ledger::decodeQuestions, ledger::encodeQuestions);

  const auto config = ledger::parseSysopConfig(std::string_view(reinterpret_cast<const char*>(data), size));
  if (config.bbsName.size() > 60 || config.unusedLine.size() > 40) std::abort();
  for (int color : config.listColors)
    if (color < 1 || color > 15) std::abort();
  ledger::guestNameFor(config.nameMode, config.bbsName, config.unusedLine);
  return 0;
}
