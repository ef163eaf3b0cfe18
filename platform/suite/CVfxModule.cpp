/*
 * Looks up strings and the name of a module by its instance; a null instance or an unknown ID
 * gives FALSE and an empty text.
 */
#include "suite/CVfxModule.h"

#include "win32/Resources.h"

BOOL CVfxModule::LoadString(UINT nID, CString& rString) const {
  rString.Empty();
  const svy::ResourceSet* r = m_hInstance ? svy::ModuleResources(m_hInstance) : nullptr;
  const std::string* s = r ? r->FindString(nID) : nullptr;
  if (!s) return FALSE;
  rString = s->c_str();
  return TRUE;
}

CString CVfxModule::LoadString(UINT nID) const {
  CString s;
  LoadString(nID, s);
  return s;
}

CString CVfxModule::GetModuleName() const { return CString(svy::ModuleName(m_hInstance).c_str()); }
