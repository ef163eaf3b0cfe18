/*
 * Keeps the process-wide resource search order behind one mutex: the program's instance handle, an
 * optional resource handle, and a list of extension modules linked through m_pNextDLL.
 * Constructing a CDynLinkLibrary appends it and destroying it unlinks it. The lookups take a copy
 * of the order from AfxResourceChain and search it with the mutex released. The mutex is not
 * recursive, so no function here may call another one that locks while it holds the lock.
 */
#include "mfc/CDynLinkLibrary.h"

#include <algorithm>
#include <mutex>

#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Resources.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

namespace {

struct ModuleState {
  std::mutex mutex;
  HINSTANCE instance = nullptr;
  HINSTANCE resource = nullptr;
  CDynLinkLibrary* first = nullptr;
};
ModuleState& State() {
  // Allocated once and not deleted, so a CDynLinkLibrary destroyed during static destruction still
  // finds a live mutex and list.
  static ModuleState* s = new ModuleState;
  return *s;
}

}  // namespace

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : CDynLinkLibrary(state.hModule, state.hResource) {
  m_bSystem = bSystem;
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource) : m_hModule(hModule), m_hResource(hResource) {
  ModuleState& s = State();
  std::lock_guard<std::mutex> lk(s.mutex);
  // Walks the links rather than the nodes, so an empty list and a non-empty one are appended to by
  // the same assignment.
  CDynLinkLibrary** at = &s.first;
  while (*at) at = &(*at)->m_pNextDLL;
  *at = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
  ModuleState& s = State();
  std::lock_guard<std::mutex> lk(s.mutex);
  for (CDynLinkLibrary** at = &s.first; *at; at = &(*at)->m_pNextDLL)
    if (*at == this) {
      *at = m_pNextDLL;
      break;
    }
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (!hModule) return FALSE;
  if (state.bInitialized) return TRUE;  // a second start-up of the same module changes nothing
  state.hModule = hModule;
  state.hResource = hModule;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  // The matches are gathered under the lock and deleted after it is released, because the
  // destructor takes the same mutex and changes the list being walked.
  std::vector<CDynLinkLibrary*> mine;
  {
    ModuleState& s = State();
    std::lock_guard<std::mutex> lk(s.mutex);
    for (CDynLinkLibrary* d = s.first; d; d = d->m_pNextDLL)
      if (d->m_hModule == state.hModule) mine.push_back(d);
  }
  for (CDynLinkLibrary* d : mine) delete d;
  // Lets a later AfxInitExtensionModule record a module in this state again.
  state.bInitialized = FALSE;
}

HINSTANCE AfxGetInstanceHandle() {
  ModuleState& s = State();
  std::lock_guard<std::mutex> lk(s.mutex);
  if (!s.instance) s.instance = svy::RegisterModule("svyhost.exe");  // the program, until the host says otherwise
  return s.instance;
}

void AfxSetInstanceHandle(HINSTANCE h) {
  ModuleState& s = State();
  std::lock_guard<std::mutex> lk(s.mutex);
  s.instance = h;
}

HINSTANCE AfxGetResourceHandle() {
  {
    // The inner scope drops the lock before AfxGetInstanceHandle takes it.
    ModuleState& s = State();
    std::lock_guard<std::mutex> lk(s.mutex);
    if (s.resource) return s.resource;
  }
  return AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE h) {
  ModuleState& s = State();
  std::lock_guard<std::mutex> lk(s.mutex);
  s.resource = h;
}

std::vector<HINSTANCE> AfxResourceChain() {
  // Must come before the lock below, as AfxGetResourceHandle locks too. With A as resource handle
  // and libraries holding B, A, null and B, the chain is A, B.
  std::vector<HINSTANCE> chain{AfxGetResourceHandle()};
  ModuleState& s = State();
  std::lock_guard<std::mutex> lk(s.mutex);
  for (CDynLinkLibrary* d = s.first; d; d = d->m_pNextDLL)
    if (d->m_hResource && std::find(chain.begin(), chain.end(), d->m_hResource) == chain.end())
      chain.push_back(d->m_hResource);
  return chain;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type) {
  for (HINSTANCE h : AfxResourceChain())
    if (::FindResource(h, name, type)) return h;
  return AfxGetResourceHandle();
}

HINSTANCE AfxFindStringResourceHandle(UINT nID) {
  for (HINSTANCE h : AfxResourceChain()) {
    svy::ResourceSet* rs = svy::ModuleResources(h);
    if (rs && rs->FindString(nID)) return h;
  }
  return nullptr;
}

int AfxLoadString(UINT nIDS, LPTSTR buf, UINT n) {
  if (!buf || n == 0) return 0;
  HINSTANCE h = AfxFindStringResourceHandle(nIDS);
  if (!h) {
    buf[0] = 0;
    return 0;
  }
  return ::LoadString(h, nIDS, buf, (int)n);
}

HINSTANCE AfxLoadLibrary(LPCTSTR lpszModuleName) { return (HINSTANCE)::LoadLibrary(lpszModuleName); }
BOOL AfxFreeLibrary(HINSTANCE hInstLib) { return hInstLib ? ::FreeLibrary((HMODULE)hInstLib) : FALSE; }
