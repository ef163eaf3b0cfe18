/*
 * Creates the edit control and fetches single lines of its text.
 */
#include "mfc/CEdit.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CWnd::Create("Edit", nullptr, style, rect, parent, nID);
}

int CEdit::GetLine(int nIndex, LPTSTR buf, int nMax) const {
  if (!buf || nMax < (int)sizeof(WORD)) return 0;
  // EM_GETLINE reads the buffer's capacity from its first WORD.
  WORD cap = (WORD)nMax;
  std::memcpy(buf, &cap, sizeof cap);
  return (int)SendMessage(EM_GETLINE, (WPARAM)nIndex, (LPARAM)buf);
}
