/*
 * Carries out the book's reads and changes over its three binary files and sysop.cfg. Reads go
 * straight through readFileStart and the decoders in GuestRecords. Each change first takes the
 * folder lock through a local FolderLock, rereads what is on disk, applies the caller's edit and
 * writes each file whole with replaceFile. Merges compare the caller's copy with the copy it
 * loaded, so only slots the caller altered overwrite what other nodes wrote since. Where a change
 * touches two files, the order of the writes and the copy saved by keep decide what is left on
 * disk if the second write fails.
 */
#include "guestbook/GuestBook.h"

#include <algorithm>

#include "guestbook/FileStore.h"
#include "guestbook/FolderLock.h"

namespace ledger {

namespace {

// Builds a failed status; detail stays empty unless the system gave a reason.
LedgerStatus failure(LedgerError error, const std::string& file, std::string detail = {}) {
  return {error, file, std::move(detail)};
}

// Maps the decoder's result onto a status naming the file; the return after the switch is reached
// only for values outside the enum.
LedgerStatus fromDecode(DecodeResult r, const std::string& file) {
  switch (r) {
    case DecodeResult::ok: return {};
    case DecodeResult::shortFile: return failure(LedgerError::shortFile, file);
    case DecodeResult::badCount: return failure(LedgerError::badCount, file);
  }
  return {};
}

// Reads one binary file into value. A missing file leaves value as given
// and reports cannotOpenForReading with missing set.
template <class T>
LedgerStatus readRecordFile(const LedgerFolder& folder, const std::string& name, std::size_t size,
                            DecodeResult (*decode)(std::span<const std::uint8_t>, T&), T& value,
                            bool* missing = nullptr) {
  // At most size bytes are read from the start of the file. value is replaced only when decoding
  // succeeds, because each decoder decodes into a temporary first. missing is written before the
  // result is checked, so callers can tell an absent file from a broken one.
  FileRead read = readFileStart(pathIn(folder.path, name), size);
  if (missing) *missing = read.result == FileRead::Result::missing;
  if (read.result != FileRead::Result::ok) return failure(LedgerError::cannotOpenForReading, name, read.errorText);
  return fromDecode(decode(read.bytes, value), name);
}

LedgerStatus writeRecordFile(const LedgerFolder& folder, const std::string& name,
                             const std::vector<std::uint8_t>& bytes) {
  // The whole image is written in one replaceFile call; a failure carries the system's text in
  // detail.
  FileWrite written = replaceFile(pathIn(folder.path, name), bytes);
  if (written.result != FileWrite::Result::ok)
    return failure(LedgerError::cannotOpenForWriting, name, written.errorText);
  return {};
}

LedgerStatus lock(const LedgerFolder& folder, FolderLock& held) {
  // busy() separates a lock another node held past lockWait, or a wait ended by rest, from a lock
  // file that cannot be used at all.
  if (held.acquire(folder.path, folder.lockWait, folder.rest)) return {};
  return failure(held.busy() ? LedgerError::lockTimeout : LedgerError::lockUnusable, kLockFile, held.errorText());
}

// The index on disk for a change: a missing file is an empty book, which the
// change then creates; a file that is there but unreadable, short or out of
// range is reported and left alone.
LedgerStatus indexForChange(const LedgerFolder& folder, GuestIndex& index) {
  // A missing file is the only failure let through; onDisk then stays the default, count 0 with
  // empty entries.
  bool missing = false;
  GuestIndex onDisk;
  LedgerStatus status = readRecordFile(folder, kIndexFile, kIndexFileSize, decodeIndex, onDisk, &missing);
  if (!status.ok() && !missing) return status;
  index = std::move(onDisk);
  return {};
}

// The range check uses the count on disk, so a number above the highest registered guest is
// refused even if its file exists.
LedgerStatus guestInRange(const GuestIndex& index, int n) {
  if (n < 1 || n > index.count) return failure(LedgerError::noSuchGuest, guestFileName(n));
  return {};
}

LedgerStatus saveIndexFile(const LedgerFolder& folder, const GuestIndex& index) {
  return writeRecordFile(folder, kIndexFile, encodeIndex(index));
}

LedgerStatus saveGuestFile(const LedgerFolder& folder, int n, const GuestRecord& record) {
  return writeRecordFile(folder, guestFileName(n), encodeGuest(record));
}

// Index entries hold at most 39 characters plus a NUL; cutting here makes comparisons match what
// will be stored, e.g. a 45-character name keeps its first 39.
std::string cutName(const std::string& name) { return name.substr(0, kNameLength); }

// Takes over into onDisk every slot where mine differs from loaded.
template <std::size_t N>
void mergeChanged(std::array<std::string, N>& onDisk, const std::array<std::string, N>& mine,
                  const std::array<std::string, N>& loaded) {
  // Example: slot 3 was "A" when loaded, mine changed it to "B", another node wrote "C": onDisk
  // gets "B". A slot mine left as "A" keeps whatever onDisk holds.
  for (std::size_t i = 0; i < N; ++i)
    if (mine[i] != loaded[i]) onDisk[i] = mine[i];
}

// A change to guest n: the lock taken, the index read from disk, n in it.
LedgerStatus lockGuest(const LedgerFolder& folder, int n, FolderLock& held, GuestIndex& index) {
  // The index is read only after the lock is held, so no other node can change it between this
  // check and the write that follows.
  if (LedgerStatus s = lock(folder, held); !s.ok()) return s;
  if (LedgerStatus s = indexForChange(folder, index); !s.ok()) return s;
  return guestInRange(index, n);
}

// As lockGuest, and entry n still the one the sysop picked.
LedgerStatus lockPicked(const LedgerFolder& folder, int n, const std::string& picked, FolderLock& held,
                        GuestIndex& index) {
  if (LedgerStatus s = lockGuest(folder, n, held, index); !s.ok()) return s;
  // Any difference from the entry the sysop saw, including a rename or delete on another node,
  // refuses the change.
  if (index.entry(n) != picked) return failure(LedgerError::guestChanged, kIndexFile);
  return {};
}

// A file as it stands, to be put back if the change it belongs to fails.
struct Kept {
  // False for a missing or unreadable file; putBack then removes the file instead of restoring
  // bytes.
  bool existed = false;
  std::vector<std::uint8_t> bytes;
};

Kept keep(const LedgerFolder& folder, const std::string& name) {
  // Reads kGuestFileSize bytes, which covers a guest file; keep is used only for user<n> files.
  FileRead read = readFileStart(pathIn(folder.path, name), kGuestFileSize);
  return {read.result == FileRead::Result::ok, std::move(read.bytes)};
}

void putBack(const LedgerFolder& folder, const std::string& name, const Kept& kept) {
  const std::string path = pathIn(folder.path, name);
  // Failures of this restore are not reported; the caller returns the error of the write that
  // failed.
  if (kept.existed)
    replaceFile(path, kept.bytes);
  else
    removeFile(path);
}

// What a killed node's replaceFile leaves: a book file's name, ".new" and
// the node's process number.
bool isLeftover(std::string_view name) {
  // Example: "user12.new4711" splits at the last ".new" into "user12" and "4711" and is a
  // leftover; "guest.usr.new" is refused since nothing follows the mark, and "user.new1" since
  // "user" has no digits after it.
  const std::size_t mark = name.rfind(".new");
  if (mark == std::string_view::npos || mark + 4 == name.size()) return false;
  for (char c : name.substr(mark + 4))
    if (c < '0' || c > '9') return false;
  const std::string_view file = name.substr(0, mark);
  if (file == kIndexFile || file == kQuestionFile) return true;
  if (file.size() <= 4 || file.substr(0, 4) != "user") return false;
  for (char c : file.substr(4))
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

Loaded<GuestIndex> loadIndex(const LedgerFolder& folder) {
  Loaded<GuestIndex> out;
  bool missing = false;
  // Only a missing file is forgiven below; value then stays the empty book.
  out.status = readRecordFile(folder, kIndexFile, kIndexFileSize, decodeIndex, out.value, &missing);
  // A new book has no index until its first guest signs.
  if (missing) out.status = {};
  return out;
}

Loaded<GuestRecord> loadGuest(const LedgerFolder& folder, int n) {
  Loaded<GuestRecord> out;
  // Checked against 999 rather than the index count, so loading a guest needs no index.
  if (n < 1 || n > kMaxGuests) {
    out.status = failure(LedgerError::noSuchGuest, guestFileName(n));
    return out;
  }
  out.status = readRecordFile(folder, guestFileName(n), kGuestFileSize, decodeGuest, out.value);
  return out;
}

Loaded<QuestionBlock> loadQuestions(const LedgerFolder& folder) {
  Loaded<QuestionBlock> out;
  out.status = readRecordFile(folder, kQuestionFile, kQuestionFileSize, decodeQuestions, out.value);
  return out;
}

Loaded<SysopConfig> readSysopConfig(const LedgerFolder& folder) {
  Loaded<SysopConfig> out;
  // Far more than any real sysop.cfg; the rest would not be read anyway.
  constexpr std::size_t kLargest = 64 * 1024;
  FileRead read = readFileStart(pathIn(folder.path, kSysopFile), kLargest);
  if (read.result != FileRead::Result::ok) {
    // value keeps its defaults: level 200 and colours 12, 11 and 9.
    out.status = failure(LedgerError::cannotOpenForReading, kSysopFile, read.errorText);
    return out;
  }
  out.value = parseSysopConfig(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
  return out;
}

LedgerStatus refreshIndex(const LedgerFolder& folder, GuestIndex& index) {
  Loaded<GuestIndex> now = loadIndex(folder);
  // index is replaced only on success, so a failed reload keeps the list the caller already has.
  if (now.ok()) index = std::move(now.value);
  return now.status;
}

LedgerStatus canChange(const LedgerFolder& folder) {
  FolderLock held;
  GuestIndex onDisk;
  if (LedgerStatus s = lock(folder, held); !s.ok()) return s;
  // Takes the lock and reads the index exactly as a change would, but writes nothing; onDisk is
  // then dropped.
  return indexForChange(folder, onDisk);
}

Loaded<GuestRecord> registerGuest(const LedgerFolder& folder, const std::string& name, GuestIndex& index,
                                  const GuestRecord& answers) {
  Loaded<GuestRecord> out;
  const std::string guestName = cutName(name);
  // Refused before locking: "Deleted" marks free slots in the index, which registrationNumber
  // reuses.
  if (guestName == kDeleted) {
    out.status = failure(LedgerError::nameNotAllowed, kIndexFile);
    return out;
  }
  FolderLock held;
  GuestIndex onDisk;
  if (out.status = lock(folder, held); !out.ok()) return out;
  if (out.status = indexForChange(folder, onDisk); !out.ok()) return out;
  // The same caller may have registered on another node meanwhile.
  if (const int mine = findOwnNumber(onDisk, guestName); mine != 0) {
    out.status = failure(LedgerError::alreadyRegistered, kIndexFile);
    // The existing number comes back with the refusal, and index takes the disk copy.
    out.value.number = mine;
    index = std::move(onDisk);
    return out;
  }
  // Example: count 5 with entry 3 "Deleted" gives 3; with no deleted entry, 6; count 999 gives 0.
  const int n = registrationNumber(onDisk);
  if (n == 0) {
    out.status = failure(LedgerError::bookFull, kIndexFile);
    index = std::move(onDisk);
    return out;
  }
  GuestRecord record = answers;
  record.number = n;
  // Slot 0 is unused and cleared; slot 2 always holds the cut name, whatever answers carried
  // there.
  record.answers[0].clear();
  record.answers[2] = guestName;
  onDisk.entry(n) = guestName;
  // Reusing a deleted slot leaves count alone; only a new highest number raises it.
  if (n > onDisk.count) onDisk.count = n;
  // The answers first: an index entry never names a guest without a file.
  const Kept before = keep(folder, guestFileName(n));
  if (out.status = saveGuestFile(folder, n, record); !out.ok()) return out;
  if (out.status = saveIndexFile(folder, onDisk); !out.ok()) {
    // Undoing the guest file keeps a file from appearing without its index entry; index and
    // out.value stay untouched.
    putBack(folder, guestFileName(n), before);
    return out;
  }
  index = std::move(onDisk);
  out.value = std::move(record);
  return out;
}

LedgerStatus saveGuest(const LedgerFolder& folder, int n, const GuestRecord& mine, const GuestRecord& loaded) {
  FolderLock held;
  GuestIndex index;
  if (LedgerStatus s = lockGuest(folder, n, held, index); !s.ok()) return s;
  // onDisk starts as loaded, so a missing file leaves the loaded copy as the base and the merge
  // recreates the file from it.
  GuestRecord onDisk = loaded;
  bool missing = false;
  LedgerStatus read = readRecordFile(folder, guestFileName(n), kGuestFileSize, decodeGuest, onDisk, &missing);
  if (!read.ok() && !missing) return read;
  // The name is compared before merging: a renamed or replaced guest refuses every edit.
  if (onDisk.answers[2] != loaded.answers[2]) return failure(LedgerError::guestChanged, guestFileName(n));
  // The number is taken over only when the caller changed it, as each answer is.
  if (mine.number != loaded.number) onDisk.number = mine.number;
  mergeChanged(onDisk.answers, mine.answers, loaded.answers);
  return saveGuestFile(folder, n, onDisk);
}

LedgerStatus saveIndex(const LedgerFolder& folder, GuestIndex& mine, const GuestIndex& loaded) {
  FolderLock held;
  GuestIndex onDisk;
  if (LedgerStatus s = lock(folder, held); !s.ok()) return s;
  if (LedgerStatus s = indexForChange(folder, onDisk); !s.ok()) return s;
  // The merged count is the larger of disk and mine, so through this call a count can rise but
  // never fall.
  if (mine.count < 0 || mine.count > kMaxGuests) return failure(LedgerError::badCount, kIndexFile);
  mergeChanged(onDisk.entries, mine.entries, loaded.entries);
  onDisk.count = std::max(onDisk.count, mine.count);
  if (LedgerStatus s = saveIndexFile(folder, onDisk); !s.ok()) return s;
  // The caller's copy becomes the merged file, including entries other nodes wrote.
  mine = std::move(onDisk);
  return {};
}

LedgerStatus deleteGuest(const LedgerFolder& folder, int n, const std::string& picked, GuestIndex& index) {
  FolderLock held;
  GuestIndex onDisk;
  if (LedgerStatus s = lockPicked(folder, n, picked, held, onDisk); !s.ok()) return s;
  // A guest whose file is gone or broken is still deleted: nothing of the
  // old answers is wanted.
  GuestRecord record;
  record.number = n;
  // Its result is ignored; on failure record stays blank apart from number and is written that
  // way.
  readRecordFile(folder, guestFileName(n), kGuestFileSize, decodeGuest, record);
  // k starts at 1 since slot 0 is unused; slot 2, the name, becomes a blank too.
  for (int k = 1; k <= kQuestionCount; ++k) record.answers[static_cast<std::size_t>(k)] = kClearedAnswer;
  onDisk.entry(n) = kDeleted;
  // The index is written first, so a failure here leaves the guest listed as before; if only the
  // guest file then fails, index already shows "Deleted".
  if (LedgerStatus s = saveIndexFile(folder, onDisk); !s.ok()) return s;
  index = onDisk;
  return saveGuestFile(folder, n, record);
}

LedgerStatus renameGuest(const LedgerFolder& folder, int n, const std::string& picked, const std::string& newName,
                         GuestIndex& index) {
  FolderLock held;
  GuestIndex onDisk;
  if (LedgerStatus s = lockPicked(folder, n, picked, held, onDisk); !s.ok()) return s;
  GuestRecord record;
  // Unlike deleteGuest, a missing or broken guest file refuses the rename, since the record is
  // rewritten whole from it.
  if (LedgerStatus s = readRecordFile(folder, guestFileName(n), kGuestFileSize, decodeGuest, record); !s.ok())
    return s;
  record.answers[2] = cutName(newName);
  onDisk.entry(n) = record.answers[2];
  // Guest file before index, as in registration; a failed index write returns with the new name
  // already in user<n>.
  if (LedgerStatus s = saveGuestFile(folder, n, record); !s.ok()) return s;
  if (LedgerStatus s = saveIndexFile(folder, onDisk); !s.ok()) return s;
  index = std::move(onDisk);
  return {};
}

LedgerStatus saveQuestions(const LedgerFolder& folder, QuestionBlock& mine, const QuestionBlock& loaded) {
  FolderLock held;
  if (LedgerStatus s = lock(folder, held); !s.ok()) return s;
  QuestionBlock onDisk;
  // A missing file is made from what the sysop has in memory; one that is
  // there but damaged or unreadable may hold questions worth mending by
  // hand, so it is left alone.
  bool missing = false;
  LedgerStatus read = readRecordFile(folder, kQuestionFile, kQuestionFileSize, decodeQuestions, onDisk, &missing);
  if (!read.ok() && !missing) return read;
  // Starting from mine makes the merges below change nothing, so a missing file is written from
  // the sysop's copy in full.
  if (missing) onDisk = mine;
  mergeChanged(onDisk.questions, mine.questions, loaded.questions);
  mergeChanged(onDisk.headings, mine.headings, loaded.headings);
  if (LedgerStatus s = writeRecordFile(folder, kQuestionFile, encodeQuestions(onDisk)); !s.ok()) return s;
  mine = std::move(onDisk);
  return {};
}

ClearReport clearAnswers(const LedgerFolder& folder, int k) {
  ClearReport report;
  // An out-of-range k returns an ok report with nothing skipped.
  if (k < 1 || k > kQuestionCount) return report;
  // The index is read once, outside the lock; guests registered after this read are not visited.
  Loaded<GuestIndex> index = loadIndex(folder);
  if (!index.ok()) {
    report.status = index.status;
    return report;
  }
  for (int n = 1; n <= index.value.count; ++n) {
    // A fresh FolderLock for each guest, covering one read and one write.
    FolderLock held;
    if (LedgerStatus s = lock(folder, held); !s.ok()) {
      report.status = s;
      return report;
    }
    GuestRecord record;
    // A guest whose file cannot be read is skipped, not created; deleted guests are rewritten like
    // any other.
    if (!readRecordFile(folder, guestFileName(n), kGuestFileSize, decodeGuest, record).ok()) {
      report.skipped.push_back(n);
      continue;
    }
    record.answers[static_cast<std::size_t>(k)] = kClearedAnswer;
    if (!saveGuestFile(folder, n, record).ok()) report.skipped.push_back(n);
  }
  return report;
}

LedgerStatus removeLeftovers(const LedgerFolder& folder) {
  FolderLock held;
  if (LedgerStatus s = lock(folder, held); !s.ok()) return s;
  // Removal errors are not reported; a folder that cannot be listed yields no names and an ok
  // status.
  for (const std::string& name : namesIn(folder.path))
    if (isLeftover(name)) removeFile(pathIn(folder.path, name));
  return {};
}

}  // namespace ledger
