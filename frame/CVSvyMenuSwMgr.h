// The hidden categories of the standard survey command menu, by category text. A text that
// is absent is shown; a text stored with 0 is hidden. Categories of equal text share one
// switch.
//
// Stored form (the "MenuSw" value of the category bar's state section), an archive stream,
// little-endian:
//   u32  format, 0 (a reader that finds another value empties the table and stops)
//   u32  count of the texts that follow
//   count archive strings: the hidden texts in the table's iteration order (length prefix
//        of 1 byte below 255, else 0xFF and a 16-bit length below 0xFFFE, else 0xFF 0xFFFF
//        and a 32-bit length; then the Shift-JIS bytes)
// Reading empties the table first and hides each text read. It stops at the block's end: a
// count or a length beyond it ends the read (an archive exception) with what was read kept.
#pragma once
#include "mfc/CMapStringToPtr.h"
#include "mfc/CString.h"

class CArchive;

class CVSvyMenuSwMgr {
 public:
  CVSvyMenuSwMgr() = default;
  virtual ~CVSvyMenuSwMgr() = default;

  // The switch of a category text: 1 (shown) when it is not stored.
  int GetSw(LPCTSTR lpszText) const;
  void SetSw(LPCTSTR lpszText, BOOL bOn);
  void RemoveAll() { m_map.RemoveAll(); }
  INT_PTR GetCount() const { return m_map.GetCount(); }
  virtual void Serialize(CArchive& ar);

 private:
  CMapStringToPtr m_map{10};
};
