// The survey file-conversion library: imports and exports survey files in the formats of
// other programs, one command id per format. Its dialogs are its own; this stand-in keeps
// the commands it was given.
#pragma once
#include <vector>

#include "win32/WinTypes.h"

void SvyFileConvertImport(UINT nID);
void SvyFileConvertExport(UINT nID);

namespace svyfileconvert {
struct Call {
  bool bImport;
  UINT nID;
  bool operator==(const Call&) const = default;
};
std::vector<Call>& Calls();
}  // namespace svyfileconvert
