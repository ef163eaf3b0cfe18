/*
 * Answers in place of three libraries that are loaded by name and keeps what they were asked.
 * RegisterSuiteLibraries binds the functions to their export names; each call then records its
 * arguments in the one shared state and returns the answer set there.
 */
#include "svyhost/SuiteLibraries.h"

#include "gdi/GdiDevice.h"
#include "gdi/WinGdi.h"
#include "suite/SuiteLibraries.h"
#include "win32/Module.h"

namespace svyhost {

namespace {

int SetMenuBoxParam(UINT nValue, const RECT* pRect) {
  auto& s = SuiteLibraries();
  // The list is replaced, not added to, so only the last call's items are kept; a null rectangle
  // is stored as zeros.
  s.menuBoxItems = {nValue};
  s.menuBoxRect = pRect ? *pRect : RECT{};
  return s.menuBoxAnswer;
}

int SetMenuBoxParamMulti(const CDWordArray& commands, const RECT* pRect) {
  auto& s = SuiteLibraries();
  s.menuBoxItems.clear();
  for (INT_PTR i = 0; i < commands.GetSize(); ++i) s.menuBoxItems.push_back(commands[i]);
  s.menuBoxRect = pRect ? *pRect : RECT{};
  return s.menuBoxAnswer;
}

// One A4 page listing the part addresses, a line each.
bool PrintParts(const std::vector<DWORD>& parts, const std::string& pdf) {
  HDC dc = svy::CreatePdfDC(pdf, 210.0, 297.0, 300);
  if (!dc) return false;
  DOCINFOA di{};
  di.cbSize = sizeof di;
  di.lpszDocName = "part list";
  bool ok = StartDoc(dc, &di) > 0 && StartPage(dc) > 0;
  int y = 300;
  for (DWORD p : parts) {
    char line[32];
    // Eight hex digits with leading zeros: 0x1A2B prints as 00001A2B.
    int n = snprintf(line, sizeof line, "%08X", (unsigned)p);
    if (ok) TextOut(dc, 300, y, line, n);
    y += 60;
  }
  // The first failure skips the remaining steps, but the device context is still deleted.
  ok = ok && EndPage(dc) > 0 && EndDoc(dc) > 0;
  DeleteDC(dc);
  return ok;
}

int OutputPartListPrinter(CWnd*, LPARAM*, const CDWordArray& parts) {
  auto& s = SuiteLibraries();
  s.printedParts.clear();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) s.printedParts.push_back(parts[i]);
  // The parts are recorded before printing, so they can be read even when the PDF fails and 0 is
  // returned.
  if (!s.partListPdf.empty() && !PrintParts(s.printedParts, s.partListPdf)) return 0;
  return s.printAnswer;
}

int XJiSan(DWORD nPart, int nMode) {
  auto& s = SuiteLibraries();
  s.jisanCalls.push_back({nPart, nMode});
  return s.jisanAnswer;
}

}  // namespace

SuiteLibraryState& SuiteLibraries() {
  static SuiteLibraryState s_state;
  return s_state;
}

void RegisterSuiteLibraries() {
  // This also puts the answers back to their defaults, so a test must set its own after
  // registering.
  SuiteLibraries() = SuiteLibraryState{};
  svy::RegisterNamedLibrary(SVYMENUBOX_LIBNAME,
                            {{"SetMenuBoxParam", &SetMenuBoxParam}, {"SetMenuBoxParamMulti", &SetMenuBoxParamMulti}});
  svy::RegisterNamedLibrary(VCONDFORM_LIBNAME, {{"OutputPartListPrinter", &OutputPartListPrinter}});
  svy::RegisterNamedLibrary(XJISAN_LIBNAME, {{"_XJiSan", &XJiSan}});
}

}  // namespace svyhost
