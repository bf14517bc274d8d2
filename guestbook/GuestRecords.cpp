/*
 * Turns the three binary records into fixed-size byte images and back. One fields template per
 * record lists its fields in file order and serves both directions through codec. Encoders size
 * the image by the file constant; decoders read only its first bytes into a temporary, so the
 * caller's value changes only on success. The helpers below work on a decoded index: finding a
 * name, choosing a new guest number, and choosing the guest's name by mode.
 */
#include "guestbook/GuestRecords.h"

#include "base/ByteCodec.h"

namespace ledger {

// Each file's fields in file order, once for reading and writing.

template <class Io, codec::Either<GuestIndex> R>
void fields(Io& io, R& r) {
  io.integer(r.count);
  // All 1000 entries are written and read, so the image always has kIndexFileSize bytes.
  for (auto& entry : r.entries) io.nulText(entry, kNameField);
}

template <class Io, codec::Either<GuestRecord> R>
void fields(Io& io, R& r) {
  io.integer(r.number);
  for (auto& answer : r.answers) io.nulText(answer, kAnswerField);
}

template <class Io, codec::Either<QuestionBlock> R>
void fields(Io& io, R& r) {
  for (auto& question : r.questions) io.nulText(question, kQuestionField);
  for (auto& heading : r.headings) io.nulText(heading, kHeadingField);
}

namespace {

template <std::size_t N, class Record>
std::vector<std::uint8_t> encodeToVector(const Record& record) {
  auto image = codec::encode<N>(record);
  return {image.begin(), image.end()};
}

template <std::size_t N, class Record>
DecodeResult decodeFirst(std::span<const std::uint8_t> bytes, Record& record) {
  // Bytes beyond N are ignored.
  if (bytes.size() < N) return DecodeResult::shortFile;
  Record read;
  codec::decode(bytes.first(N), read);
  record = std::move(read);
  return DecodeResult::ok;
}

}  // namespace

std::vector<std::uint8_t> encodeIndex(const GuestIndex& index) { return encodeToVector<kIndexFileSize>(index); }
std::vector<std::uint8_t> encodeGuest(const GuestRecord& record) { return encodeToVector<kGuestFileSize>(record); }
std::vector<std::uint8_t> encodeQuestions(const QuestionBlock& block) {
  return encodeToVector<kQuestionFileSize>(block);
}

DecodeResult decodeIndex(std::span<const std::uint8_t> bytes, GuestIndex& index) {
  GuestIndex read;
  if (DecodeResult r = decodeFirst<kIndexFileSize>(bytes, read); r != DecodeResult::ok) return r;
  // The count is checked after decoding, so an out-of-range count leaves index untouched.
  if (read.count < 0 || read.count > kMaxGuests) return DecodeResult::badCount;
  index = std::move(read);
  return DecodeResult::ok;
}

DecodeResult decodeGuest(std::span<const std::uint8_t> bytes, GuestRecord& record) {
  return decodeFirst<kGuestFileSize>(bytes, record);
}

DecodeResult decodeQuestions(std::span<const std::uint8_t> bytes, QuestionBlock& block) {
  return decodeFirst<kQuestionFileSize>(bytes, block);
}

std::string guestFileName(int n) { return "user" + std::to_string(n); }

int findOwnNumber(const GuestIndex& index, std::string_view name) {
  // The second bound keeps the lookup inside the array even for a count that was never decoded.
  for (int n = 1; n <= index.count && n <= kMaxGuests; ++n)
    if (index.entry(n) == name) return n;
  return 0;
}

int registrationNumber(const GuestIndex& index) {
  // A full or negative count gives 0 before the search, even when some entry is "Deleted".
  if (index.count < 0 || index.count >= kMaxGuests) return 0;
  for (int n = 1; n <= index.count; ++n)
    if (index.entry(n) == kDeleted) return n;
  return index.count + 1;
}

std::string guestNameFor(char mode, std::string_view name, std::string_view alias) {
  std::string_view chosen;
  // Example: an alias of one character, such as "X", falls back to the name.
  if (mode == 'A')
    chosen = alias.size() < 2 ? name : alias;
  else if (mode == 'R')
    chosen = name;
  return std::string(chosen.substr(0, kNameLength));
}

}  // namespace ledger
