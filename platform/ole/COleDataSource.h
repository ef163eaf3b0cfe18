// Data offered to the clipboard: global memory blocks by format. SetClipboard hands the
// blocks and the source itself to the clipboard, which deletes the source when it is next
// emptied (another source's SetClipboard, or EmptyClipboard); the caller lets go of it.
#pragma once
#include <map>

#include "mfc/CCmdTarget.h"
#include "win32/Clipboard.h"

typedef struct tagFORMATETC FORMATETC, *LPFORMATETC;

class COleDataSource : public CCmdTarget {
  DECLARE_DYNAMIC(COleDataSource)
 public:
  COleDataSource() = default;
  ~COleDataSource() override;  // frees the blocks still cached

  // The source owns the block from here on; a second block of the format replaces the first.
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
  void Empty();
  void SetClipboard();
  // The source now on the clipboard; null when none is.
  static COleDataSource* GetClipboardOwner();
  static void FlushClipboard();

 private:
  std::map<CLIPFORMAT, HGLOBAL> m_cache;
};
