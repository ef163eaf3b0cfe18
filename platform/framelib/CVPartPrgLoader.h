// Loads one part program for a document: the program's library is loaded by its
// program number and stays loaded, with the program made for the document, until Close.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVDocument;
class CVPartPrg;

class CVPartPrgLoader {
 public:
  CVPartPrgLoader() = default;
  CVPartPrgLoader(const CVPartPrgLoader&) = delete;
  CVPartPrgLoader& operator=(const CVPartPrgLoader&) = delete;
  ~CVPartPrgLoader() { Close(); }

  // Loads the program of a program number for the document (closing what was loaded
  // before); 1 when the program was made.
  int Load(CVDocument* pDoc, WORD wPrgNo);
  void Close();
  CVPartPrg* PartPrgPtr() const { return m_pPrg; }
  WORD GetPrgNo() const { return m_wPrgNo; }

  // The library file of a program number ("PartPrg00101.dll").
  static CString LibraryName(WORD wPrgNo);

 private:
  HMODULE m_hModule = nullptr;
  CVPartPrg* m_pPrg = nullptr;
  WORD m_wPrgNo = 0;
};
