#pragma once
// The guest book's files in the door's folder, shared by every node. Every
// change takes the folder's lock, reads what is on disk now, applies itself
// and replaces each file whole, so nodes never undo one another's changes
// and no file is ever left half written. Failures come back as values; the
// door shows the texts of LedgerMessages.h.
#include <chrono>
#include <string>
#include <vector>

#include "guestbook/FolderLock.h"
#include "guestbook/GuestRecords.h"
#include "guestbook/SysopConfig.h"

namespace ledger {

enum class LedgerError {
  none,
  cannotOpenForReading,  // the file exists but cannot be opened or read
  cannotOpenForWriting,  // the file could not be created or written in full
  shortFile,             // the file holds less than one whole record
  badCount,              // guest.usr's count is outside 0 to 999
  lockTimeout,           // another node held the lock too long
  lockUnusable,          // vl.lck cannot be opened or locked (detail says why)
  alreadyRegistered,     // the name is in the index already
  nameNotAllowed,        // a name the index uses for something else ("Deleted")
  bookFull,              // 999 guest numbers are in use
  noSuchGuest,           // the number is outside 1 to the count
  guestChanged,          // the guest was renamed, deleted or replaced meanwhile
};

struct LedgerStatus {
  LedgerError error = LedgerError::none;
  std::string file;    // the file concerned, inside the folder
  std::string detail;  // the system's reason, when there is one
  bool ok() const { return error == LedgerError::none; }
};

template <class T>
struct Loaded {
  T value{};
  LedgerStatus status;
  bool ok() const { return status.ok(); }
};

struct LedgerFolder {
  std::string path;
  std::chrono::milliseconds lockWait{10000};
  // The rest between tries while another node holds the lock: false (the
  // caller is gone) ends the wait at once, the change not made (lockTimeout).
  FolderLock::Rest rest;
};

// Reading. A missing guest.usr is an empty book (count 0), not an error; a
// missing vl.que (empty questions) says cannotOpenForReading.
Loaded<GuestIndex> loadIndex(const LedgerFolder& folder);
Loaded<GuestRecord> loadGuest(const LedgerFolder& folder, int n);
Loaded<QuestionBlock> loadQuestions(const LedgerFolder& folder);
// A missing sysop.cfg gives the defaults (sysop level 200) and
// cannotOpenForReading.
Loaded<SysopConfig> readSysopConfig(const LedgerFolder& folder);
// Replaces index with what is on disk now, so the lists show guests who
// registered on other nodes; on failure index stays as it was.
LedgerStatus refreshIndex(const LedgerFolder& folder, GuestIndex& index);

// Changes. On success index (where given) holds guest.usr as now written.

// Whether a change could be made now: the lock can be taken and the index
// is missing or sound. Asked before a caller types answers that a damaged
// book or an unusable lock would then refuse.
LedgerStatus canChange(const LedgerFolder& folder);

// Takes a number for name (registrationNumber on the index on disk) and
// writes user<n> (number, answer 2 the name, the other answers from answers)
// and the index entry, and returns that record. Two nodes registering at
// once get different numbers; a name already in the index is refused
// (alreadyRegistered), as is "Deleted". When the index cannot be written,
// user<n> is put back as it was, so nothing is left behind.
Loaded<GuestRecord> registerGuest(const LedgerFolder& folder, const std::string& name, GuestIndex& index,
                                  const GuestRecord& answers = {});
// Writes the answers that differ between mine and loaded (the record as it
// was loaded) over user<n> as it is on disk, so a clearing of answers done
// meanwhile stands for the answers not edited. Refused with guestChanged
// when the name in answer 2 on disk is no longer loaded's.
LedgerStatus saveGuest(const LedgerFolder& folder, int n, const GuestRecord& mine, const GuestRecord& loaded);
// Writes the entries that differ between mine and loaded (the index as it
// was loaded) over guest.usr as it is on disk; the count becomes the larger
// of the two. On success mine holds the file as written. The operations
// below are the usual way to change the index; this is for whatever they do
// not cover.
LedgerStatus saveIndex(const LedgerFolder& folder, GuestIndex& mine, const GuestIndex& loaded);
// Index entry "Deleted", answers 1 to 30 a single blank; the number stays.
// Refused with guestChanged when entry n on disk is no longer picked (the
// name the sysop chose it by): another node deleted or replaced it.
LedgerStatus deleteGuest(const LedgerFolder& folder, int n, const std::string& picked, GuestIndex& index);
// Index entry and answer 2 become newName (cut to 39 characters); refused
// as deleteGuest is when entry n is no longer picked.
LedgerStatus renameGuest(const LedgerFolder& folder, int n, const std::string& picked, const std::string& newName,
                         GuestIndex& index);
// Writes the questions and headings that differ between mine and loaded over
// vl.que as it is on disk; on success mine holds the file as written. A
// vl.que that is there but damaged or unreadable is never written over.
LedgerStatus saveQuestions(const LedgerFolder& folder, QuestionBlock& mine, const QuestionBlock& loaded);

struct ClearReport {
  LedgerStatus status;       // the index or the lock failed: nothing further done
  std::vector<int> skipped;  // guests whose file could not be read or written
};
// Answer k becomes a single blank for every guest from 1 to the count,
// deleted guests too. One guest at a time under the lock, so other nodes
// wait for one file, not for the whole book.
ClearReport clearAnswers(const LedgerFolder& folder, int k);

// Under the lock, removes the temporary copies that nodes killed in the
// middle of a change left beside the book's files; no live node has one
// while another holds the lock.
LedgerStatus removeLeftovers(const LedgerFolder& folder);

}  // namespace ledger
