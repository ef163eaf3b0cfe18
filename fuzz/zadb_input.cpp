// Typed point identifiers: whatever the user types, in every id mode, is either
// refused with a message or split into parts that the check accepts again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "win32/Responder.h"
#include "zadb/SvyZaDbBase.h"
#include "zadb/SvyZaDbDef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  svy::ClearShownLog();  // refusals are shown as message boxes and logged
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();  // the callers hand over C strings
  for (WORD mode = 0; mode <= 4; ++mode) {
    BOOL ok = SvyZaDbBase::CheckInputNoName(mode, text.c_str(), nullptr);
    DWORD addr = 0, no = 0;
    CString name;
    BOOL split = SvyZaDbBase::SplitInputNoName(mode, text.c_str(), addr, no, name);
    if (ok != split) std::abort();
    if (!split) continue;
    if (no > SVYZA_MAXNO) std::abort();
    if (name.GetLength() > SvyZaDbBase::MAXINPUTNAME) std::abort();
    if (addr != SVYZA_NOADDR && (addr == 0 || no != 0 || !name.IsEmpty())) std::abort();
    // a name that was accepted is accepted again as a name
    if (!name.IsEmpty() && !SvyZaDbBase::CheckInputNoName(2, name, nullptr)) std::abort();
  }
  DWORD addr = 0;
  SvyZaDbBase::IsAddr(text.c_str(), addr);
  CString report = SvyZaDbBase::MakeReportName(text.c_str());
  if (report.GetLength() > (int)text.size()) std::abort();
  // the report form is a fixed point
  if (SvyZaDbBase::MakeReportName(report) != report) std::abort();
  return 0;
}
