#pragma once
// Files in the door's folder. Whole files are read and replaced as a unit
// (base/WholeFile.h); anything else in the folder that bears a door file's
// name (a link, a pipe, a device) is never written through and never
// waited on. One implementation per platform.
#include <string>
#include <vector>

#include "base/WholeFile.h"

namespace ledger {

// Removes the name (a link itself, not what it points to); false with
// errorText when it was there and stays.
bool removeFile(const std::string& path, std::string* errorText = nullptr);

// The names in folder, folders and other special entries included.
std::vector<std::string> namesIn(const std::string& folder);

// path joined to a file name with the platform's separator.
std::string pathIn(const std::string& folder, const std::string& name);

}  // namespace ledger
