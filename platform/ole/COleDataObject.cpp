/*
 * Offers a reader the clipboard's formats and a private copy of one block; both queries give
 * nothing until AttachClipboard has been called.
 */
#include "ole/COleDataObject.h"

#include <cstring>

#include "win32/GlobalMemory.h"

BOOL COleDataObject::AttachClipboard() {
  m_bAttached = TRUE;
  return TRUE;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC) {
  return m_bAttached && IsClipboardFormatAvailable(cfFormat);
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC) {
  if (!m_bAttached || !OpenClipboard(nullptr)) return nullptr;
  HGLOBAL copy = nullptr;
  // The clipboard keeps h, so its bytes are copied into a block the caller can free.
  if (HANDLE h = GetClipboardData(cfFormat)) {
    SIZE_T n = GlobalSize(h);
    copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, n);
    if (copy) {
      std::memcpy(GlobalLock(copy), GlobalLock(h), n);
      GlobalUnlock(copy);
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return copy;
}
