// The host application object of the frame library: the systems it hosts and the one
// it works under now, the open binder with the part system data of each system, the
// document templates and the current part document, the command managers, the save
// mode and the host's own document operations. It is the process's class-library
// application object, so the host and tests set it up by constructing one.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CWinApp.h"
#include "win32/WinTypes.h"

class CPartList;
class CVDocTemplate;
class CVDocument;
class CWnd;
class TrelkSysData;
class VCmdManager;

class CVApp : public CWinApp {
  DECLARE_DYNAMIC(CVApp)

 public:
  explicit CVApp(LPCSTR lpszAppName = NULL);
  ~CVApp() override;

  // ---- systems
  // The current system number: the number under which the host looks up the part
  // system data of the active system and finds the system's definition data.
  virtual UINT GetCurSysNo() const { return m_nCurSysNo; }
  void SetCurSysNo(UINT sysNo) { m_nCurSysNo = sysNo; }
  // The system whose part system data the binder's parts belong to.
  virtual UINT GetPartSysNo() const { return 3; }

  // ---- the binder
  // Opens a binder for a system with the system's part system data, which the host made
  // through the system's own constructor: the frame library opens the binder's part
  // database (made when missing, with the programs of the system's command table),
  // fills the data's base fields, calls InitEx and keeps it (TRUE), or deletes it when
  // InitEx fails (FALSE). A binder already open is closed first.
  BOOL OpenBinder(LPCSTR lpszBinderPath, UINT sysNo, TrelkSysData* pData);
  // Saves and deletes the binder's part system data, closes its part databases and
  // forgets the binder.
  void CloseBinder();
  // Closes one system of the binder (saving its data first unless told not to).
  void CloseSystem(UINT sysNo, BOOL bSave = TRUE);
  // The current binder's folder ("" without one).
  virtual CString GetBinderPath() const { return m_strBinderPath; }
  // The part system data of a system of the current binder; null when none.
  TrelkSysData* GetPartSysData(UINT sysNo) const;
  // The current cabinet of the document cabinet (0: none).
  virtual int GetCurCabinetNo() const { return m_nCurCabinet; }
  void SetCurCabinetNo(int n) { m_nCurCabinet = n; }

  // ---- documents
  // The current part document: the part document loaded or created last.
  CVDocument* GetCurPartDocument() const { return m_pCurPartDoc; }
  void SetCurPartDocument(CVDocument* pDoc) { m_pCurPartDoc = pDoc; }
  // The new-document query: 1 when a new document of that kind is made interactively,
  // so that its creation asks the user (paper, scale).
  virtual int IsNewDocQuery(int nKind) const;
  void SetNewDocQuery(int nAnswer) { m_nNewDocQuery = nAnswer; }
  // The save mode word: non-zero saves straight to the target file.
  DWORD GetSaveMode() const { return m_dwSaveMode; }
  void SetSaveMode(DWORD dw) { m_dwSaveMode = dw; }
  // The host program's name (the suite's tools save differently).
  virtual CString GetProgramName() const;

  // ---- commands
  // The command table of a kind (3 part system, 4 CAD system); made on request.
  VCmdManager* GetCmdManager(UINT nKind, bool bCreate);
  // Ends the running commands of every document; 1 when all ended.
  int AllDocCmdEnd_of_AllSystem();

  // ---- windows
  CWnd* GetMainWnd() const { return m_pMainFrame; }
  void SetMainWnd(CWnd* pWnd) { m_pMainFrame = pWnd; }

 protected:
  UINT m_nCurSysNo = 3;  // the survey system
  CString m_strBinderPath;
  struct BinderSystem {
    TrelkSysData* pData = nullptr;  // owned
    void* hPartDB = nullptr;        // the part database, closed after the data go
    CPartList* pPartList = nullptr;  // owned
  };
  std::map<UINT, BinderSystem> m_partSysData;  // by system number
  int m_nCurCabinet = 0;
  CVDocument* m_pCurPartDoc = nullptr;
  std::map<UINT, std::unique_ptr<VCmdManager>> m_cmdManagers;
  DWORD m_dwSaveMode = 1;
  int m_nNewDocQuery = 0;
  CWnd* m_pMainFrame = nullptr;
};

// The host application object; NULL while none exists (or the application is not one).
CVApp* TlkGetApp();
