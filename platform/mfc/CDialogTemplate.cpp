/*
 * Keeps an editable copy of a dialog template: Load fills it, SetFont changes its font, and the
 * size methods read it in dialog units or pixels.
 */
#include "mfc/CDialogTemplate.h"

#include "mfc/CDynLinkLibrary.h"
#include "win32/Dialogs.h"
#include "win32/WindowObject.h"

BOOL CDialogTemplate::Load(LPCTSTR id) { return Load(AfxFindResourceHandle(id, RT_DIALOG), id); }

BOOL CDialogTemplate::Load(HINSTANCE hInstance, LPCTSTR id) {
  // A null id counts as not found.
  const svy::DialogTemplate* t = id ? svy::FindDialogTemplate(hInstance, id) : nullptr;
  if (!t) return FALSE;
  // Copied by value, so later font changes do not touch the module's template.
  m_template = *t;
  m_bLoaded = TRUE;
  return TRUE;
}

BOOL CDialogTemplate::SetFont(LPCTSTR lpFaceName, WORD nFontSize) {
  if (!lpFaceName || !*lpFaceName || nFontSize == 0) return FALSE;
  m_template.faceName = lpFaceName;
  m_template.pointSize = nFontSize;
  // The style bit tells that the template carries a font.
  m_template.style |= DS_SETFONT;
  return TRUE;
}

BOOL CDialogTemplate::GetFont(CString& strFaceName, WORD& nFontSize) const {
  // Without a font both outputs stay unchanged.
  if (!HasFont()) return FALSE;
  strFaceName = m_template.faceName.c_str();
  nFontSize = (WORD)m_template.pointSize;
  return TRUE;
}

void CDialogTemplate::GetSizeInDialogUnits(SIZE* pSize) const {
  if (pSize) *pSize = SIZE{m_template.cx, m_template.cy};
}

void CDialogTemplate::GetSizeInPixels(SIZE* pSize) const {
  if (pSize) *pSize = SIZE{svy::DluToPixelX(m_template.cx), svy::DluToPixelY(m_template.cy)};
}
