/*
 * Builds the menu tree by hanging each line under the latest node of the level above, so file
 * order alone decides the parent. LoadMenuFile opens the reader and LoadMenuLines makes the nodes.
 * Each node owns its children, so a pointer from GetAt lasts no longer than its parent.
 */
#include "frame/CXMenuObj.h"

#include "mfc/CException.h"
#include "suite/CSVCLASS.h"
#include "suite/MenuJknLine.h"
#include "suite/TrelkIni.h"

void CXMenuObj::AddChild(BYTE nKind, LPCSTR lpszCaption, DWORD dwValue) {
  m_children.push_back(std::make_unique<CXMenuObj>(nKind, lpszCaption, dwValue));
}

void CXMenuObj::AddToLastChild(BYTE nKind, LPCSTR lpszCaption, DWORD dwValue) {
  if (CXMenuObj* last = Last()) last->AddChild(nKind, lpszCaption, dwValue);
}

void CXMenuObj::AddToLastGrandChild(BYTE nKind, LPCSTR lpszCaption, DWORD dwValue) {
  if (CXMenuObj* last = Last()) last->AddToLastChild(nKind, lpszCaption, dwValue);
}

CXMenuObj* CXMenuObj::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) AfxThrowInvalidArgException();
  return m_children[(size_t)nIndex].get();
}

int CXMenuObj::LoadMenuFile(LPCSTR lpszFileName) {
  if (m_nKind != XMENU_ROOT) return 0;
  CString path = TrelkIni().GetTrelkPath(TRELKPATH_STDJKN) + "\\" + (lpszFileName ? lpszFileName : "");
  CSVCLASS csv(path, 32, 1024, ',');
  return LoadMenuLines(csv);
}

int CXMenuObj::LoadMenuLines(CSVCLASS& csv) {
  // Children already present are kept, so a second load appends to them.
  if (m_nKind != XMENU_ROOT) return 0;
  bool tab = false, button = false;
  MenuJknLine line;
  // Lines of kinds 1, 2, 101, 101 give one tab with one button holding two commands; lines of
  // unknown kinds are skipped.
  while (ReadMenuJknLine(csv, line)) {
    const BYTE kind = (BYTE)line.nKind;
    const DWORD value = (DWORD)line.nValue;
    if (kind == XMENU_TAB) {
      AddChild(kind, line.strCaption, value);
      tab = true;
    } else if (kind == XMENU_LIST || kind == XMENU_BOX || kind == XMENU_COMMAND) {
      // A button line before the first tab has no parent and is dropped.
      if (!tab) continue;
      AddToLastChild(kind, line.strCaption, value);
      button = true;
    } else if (kind == XMENU_LISTCMD) {
      // a new tab keeps the flag: a command straight after it finds no button and is dropped
      if (tab && button) AddToLastGrandChild(kind, line.strCaption, value);
    }
  }
  return 1;
}
