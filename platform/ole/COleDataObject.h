// Data on the clipboard, as a reader sees it: which formats there are, and a copy of a
// format's block (the caller's to free).
#pragma once
#include "win32/Clipboard.h"

typedef struct tagFORMATETC FORMATETC, *LPFORMATETC;

class COleDataObject {
 public:
  COleDataObject() = default;
  ~COleDataObject() = default;
  COleDataObject(const COleDataObject&) = delete;
  COleDataObject& operator=(const COleDataObject&) = delete;

  BOOL AttachClipboard();
  void Release() { m_bAttached = FALSE; }
  BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);
  // A copy of the block of the format, null when there is none.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr);

 private:
  BOOL m_bAttached = FALSE;
};
