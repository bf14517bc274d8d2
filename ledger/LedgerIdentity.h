#pragma once
// Who the guest book is, on the status bar, the exit banner and in the logs.
#include "base/Version.h"
#include "kit/DoorStart.h"

namespace ledger {

inline constexpr char kProgramName[] = "The Visitor Ledger";
inline constexpr char kProgramVersion[] = DOORS_LEDGER32_VERSION;
inline constexpr char kMakerNotice[] = "Copyright (c) Quillona Software";

inline constexpr kit::DoorIdentity kLedgerIdentity{kProgramName, kProgramVersion, kMakerNotice, "ledger32",
                                                   "The Visitor Ledger " DOORS_LEDGER32_VERSION};

}  // namespace ledger
