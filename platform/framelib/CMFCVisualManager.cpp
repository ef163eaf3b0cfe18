/*
 * Owns the one current visual manager and replaces it on request. Current holds the owning pointer
 * and s_pInstance mirrors it, so SetDefaultManager sets both together; GetInstance calls it to
 * make the default manager on first use.
 */
#include "framelib/CMFCVisualManager.h"

#include <memory>

IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)

CMFCVisualManager* CMFCVisualManager::s_pInstance = nullptr;

namespace {
std::unique_ptr<CMFCVisualManager>& Current() {
  static std::unique_ptr<CMFCVisualManager> p;
  return p;
}
}  // namespace

CMFCVisualManager::CMFCVisualManager() = default;
CMFCVisualManager::~CMFCVisualManager() = default;

CMFCVisualManager* CMFCVisualManager::GetInstance() {
  if (!Current()) SetDefaultManager(nullptr);
  return s_pInstance;
}

BOOL CMFCVisualManager::SetDefaultManager(CRuntimeClass* pRTI) {
  if (!pRTI) pRTI = RUNTIME_CLASS(CMFCVisualManager);
  if (!pRTI->IsDerivedFrom(RUNTIME_CLASS(CMFCVisualManager)) || !pRTI->m_pfnCreateObject) return FALSE;
  std::unique_ptr<CMFCVisualManager> p(static_cast<CMFCVisualManager*>(pRTI->CreateObject()));
  // This destroys the previous manager, so pointers obtained earlier from GetInstance must not be
  // kept across a change.
  Current() = std::move(p);
  s_pInstance = Current().get();
  return TRUE;
}
