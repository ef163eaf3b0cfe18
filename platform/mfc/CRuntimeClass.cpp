/*
 * Tests descent along the chain of class records and creates objects from a record or a class
 * name. Names are looked up in a mutex-guarded registry that AfxClassInit fills and AfxClassTerm
 * empties, so a class that was not registered is not found by name.
 */
#include "mfc/CRuntimeClass.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "mfc/CObject.h"

namespace {

struct ClassRegistry {
  std::mutex mutex;
  std::vector<CRuntimeClass*> classes;
};

// Built on first use, so that classes registered from static initialisers of any
// library find it ready whatever the order of initialisation.
ClassRegistry& Registry() {
  // Never freed, so AfxClassTerm can still use it during program exit.
  static ClassRegistry* s_registry = new ClassRegistry;
  return *s_registry;
}

}  // namespace

CObject* CRuntimeClass::CreateObject() const {
  if (m_pfnCreateObject == nullptr) return nullptr;
  return (*m_pfnCreateObject)();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // Starting at this makes a class count as derived from itself; a null argument gives FALSE.
  for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
    if (p == pBaseClass) return TRUE;
  return FALSE;
}

CRuntimeClass* PASCAL CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  ClassRegistry& reg = Registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // Names match by case, and the first registered of two equal names wins.
  for (CRuntimeClass* p : reg.classes)
    if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0) return p;
  return nullptr;
}

CObject* PASCAL CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* p = FromName(lpszClassName);
  return p ? p->CreateObject() : nullptr;
}

void AfxClassInit(CRuntimeClass* pNewClass) {
  if (pNewClass == nullptr) return;
  ClassRegistry& reg = Registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // Registering the same record again has no effect; the comparison is by address, not by name.
  for (CRuntimeClass* p : reg.classes)
    if (p == pNewClass) return;
  reg.classes.push_back(pNewClass);
}

void AfxClassTerm(CRuntimeClass* pOldClass) {
  ClassRegistry& reg = Registry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // A record that is not in the list is ignored.
  std::erase(reg.classes, pOldClass);
}
