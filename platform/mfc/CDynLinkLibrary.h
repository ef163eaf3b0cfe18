// The resource chain: the application's resources first, then those of every extension
// module that registered itself at start-up (AfxInitExtensionModule and a
// CDynLinkLibrary), so that a dialog, string or menu id is found in whichever module has it.
#pragma once
#include <vector>

#include "mfc/CCmdTarget.h"
#include "win32/WinUser.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
  CRuntimeClass* pFirstSharedClass = nullptr;
  void* pFirstSharedFactory = nullptr;
};

class CDynLinkLibrary : public CCmdTarget {
  DECLARE_DYNAMIC(CDynLinkLibrary)
 public:
  // Adds the module to the end of the chain; the chain does not own the object.
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  ~CDynLinkLibrary() override;  // takes the module out of the chain

  HMODULE m_hModule = nullptr;
  HMODULE m_hResource = nullptr;
  BOOL m_bSystem = FALSE;
  CDynLinkLibrary* m_pNextDLL = nullptr;
};

// Records the module once; FALSE for a null module.
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Takes the module's CDynLinkLibrary objects out of the chain and deletes them.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// The application's instance and the module searched first for resources.
HINSTANCE AfxGetInstanceHandle();
void AfxSetInstanceHandle(HINSTANCE hInst);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module of the chain that has the resource; the resource handle when none has it.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
HINSTANCE AfxFindStringResourceHandle(UINT nID);
// The string of the chain; 0 (and an empty buffer) when none has it.
int AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf = 256);
// The modules of the chain, in search order (the resource handle first).
std::vector<HINSTANCE> AfxResourceChain();

// A library of the suite loaded for the class library (the named-library loader of
// win32/Module.h); AfxFreeLibrary matches each load.
HINSTANCE AfxLoadLibrary(LPCTSTR lpszModuleName);
BOOL AfxFreeLibrary(HINSTANCE hInstLib);
