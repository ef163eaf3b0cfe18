// The class library's copy of a dialog template: loaded from a module's resources, changed
// (its font) and handed to CDialog::CreateIndirect.
#pragma once
#include "mfc/CString.h"
#include "win32/Resources.h"

class CDialogTemplate {
 public:
  CDialogTemplate() = default;
  explicit CDialogTemplate(const svy::DialogTemplate& tmpl) : m_template(tmpl), m_bLoaded(TRUE) {}

  // From the resource chain, or from the given module; FALSE (the copy unchanged) when it
  // has no such template.
  BOOL Load(LPCTSTR lpDialogTemplateID);
  BOOL Load(HINSTANCE hInstance, LPCTSTR lpDialogTemplateID);
  BOOL IsLoaded() const { return m_bLoaded; }

  // Replaces the template's font (face name, size in points); the template then has
  // DS_SETFONT. FALSE for an empty face or a size of 0.
  BOOL SetFont(LPCTSTR lpFaceName, WORD nFontSize);
  BOOL HasFont() const { return !m_template.faceName.empty(); }
  BOOL GetFont(CString& strFaceName, WORD& nFontSize) const;
  // The size of the client area in dialog units and in pixels.
  void GetSizeInDialogUnits(SIZE* pSize) const;
  void GetSizeInPixels(SIZE* pSize) const;

  svy::DialogTemplate m_template;

 private:
  BOOL m_bLoaded = FALSE;
};
