/*
 * Pairs a loaded library with the one program object its entry made, and gives up both together. A
 * failed Load leaves the loader empty, since the former program is closed first.
 */
#include "framelib/CVPartPrgLoader.h"

#include "framelib/CVPartPrg.h"
#include "win32/Module.h"

CString CVPartPrgLoader::LibraryName(WORD wPrgNo) {
  CString s;
  s.Format("PartPrg%05u.dll", (unsigned)wPrgNo);
  return s;
}

int CVPartPrgLoader::Load(CVDocument* pDoc, WORD wPrgNo) {
  Close();
  if (wPrgNo == 0) return 0;
  HMODULE h = LoadLibrary(LibraryName(wPrgNo));
  if (!h) return 0;
  auto create = reinterpret_cast<PFN_CREATEPARTPRG>(GetProcAddress(h, PARTPRG_ENTRY));
  CVPartPrg* prg = create ? create(pDoc, wPrgNo) : nullptr;
  if (!prg) {
    FreeLibrary(h);
    return 0;
  }
  m_hModule = h;
  m_pPrg = prg;
  m_wPrgNo = wPrgNo;
  return 1;
}

void CVPartPrgLoader::Close() {
  // The program goes before its library, because its destructor's code lives there.
  delete m_pPrg;
  m_pPrg = nullptr;
  if (m_hModule) FreeLibrary(m_hModule);
  m_hModule = nullptr;
  m_wPrgNo = 0;
}
