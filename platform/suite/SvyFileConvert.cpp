/*
 * Appends each import or export command to one process-wide list, in call order, and converts
 * nothing.
 */
#include "suite/SvyFileConvert.h"

namespace svyfileconvert {
std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}
}  // namespace svyfileconvert

void SvyFileConvertImport(UINT nID) { svyfileconvert::Calls().push_back({true, nID}); }
void SvyFileConvertExport(UINT nID) { svyfileconvert::Calls().push_back({false, nID}); }
