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
#include "suite/TrelkIni.h"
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
  // Changes the current system; the main frame is told.
  void SetCurSysNo(UINT sysNo);
  // The system whose part system data the binder's parts belong to.
  virtual UINT GetPartSysNo() const { return TRELKSYS_PART; }

  // ---- the binder
  // Opens a binder for a system with the system's part system data, which the host made
  // through the system's own constructor: the frame library opens the binder's part
  // database (made when missing, with the programs of the system's command table),
  // fills the data's base fields, calls InitEx and keeps it (TRUE), or deletes it when
  // InitEx fails (FALSE). A binder already open is closed first.
  BOOL OpenBinder(LPCSTR lpszBinderPath, UINT sysNo, TrelkSysData* pData);
  // Closes the documents of the binder, saves and deletes its part system data, closes its
  // part databases and forgets the binder.
  void CloseBinder();
  // Closes one system of the binder: its documents, then its data (saved first unless told
  // not to).
  void CloseSystem(UINT sysNo, BOOL bSave = TRUE);
  // The current binder's folder ("" without one).
  virtual CString GetBinderPath() const { return m_strBinderPath; }
  // The part system data of a system of the current binder; null when none.
  TrelkSysData* GetPartSysData(UINT sysNo) const;
  // The current cabinet of the document cabinet (0: none).
  virtual int GetCurCabinetNo() const { return m_nCurCabinet; }
  void SetCurCabinetNo(int n) { m_nCurCabinet = n; }
  // The current binder's number in the suite's binder list, which the cabinets' records
  // carry (0: a binder the list does not number).
  virtual int GetCurBinderNo() const { return m_nCurBinderNo; }
  void SetCurBinderNo(int n) { m_nCurBinderNo = n; }

  // ---- documents
  // The current part document: the part document loaded or created last.
  CVDocument* GetCurPartDocument() const { return m_pCurPartDoc; }
  void SetCurPartDocument(CVDocument* pDoc) { m_pCurPartDoc = pDoc; }
  // The templates (owned by the application) and their documents.
  void AddDocTemplate(CVDocTemplate* pTemplate);
  int GetDocTemplateCount() const { return (int)m_templates.size(); }
  CVDocTemplate* GetDocTemplate(int i) const;
  // The template of a system's documents; null when none.
  CVDocTemplate* FindDocTemplate(UINT sysNo) const;
  std::vector<CVDocument*> GetAllDocuments() const;
  // A document that has that file open; null when none.
  CVDocument* FindOpenDocument(LPCSTR lpszPath) const;
  // Whether a document is still one of the open ones (a pointer kept in a posted message
  // may name a document closed meanwhile).
  BOOL IsDocumentOpen(const CVDocument* pDoc) const;
  virtual BOOL IsOpenFileName(LPCSTR lpszPath) const { return FindOpenDocument(lpszPath) != nullptr; }
  // Opens a file as a document of the CAD system (4); the document that has it open
  // already is given again. Null when it cannot be opened.
  virtual CVDocument* PreOpenCadDoc(LPCSTR lpszPath);
  // Opens a file as a document of the system its file says it is of.
  virtual CVDocument* DirectOpenDoc(LPCSTR lpszPath);
  // Opens a form document (system 997) of a cabinet's document number; null without a
  // template of forms.
  virtual CVDocument* PreOpenVfmDoc(DWORD dwDocNo, LPCSTR lpszPath);
  // Hands a file to the program the desktop opens it with; this host has no desktop, so
  // nothing opens (FALSE).
  virtual BOOL DirectShellOpenFile(LPCSTR lpszPath);
  // The system number a document file says it is of (0: not a document file).
  static UINT GetDocFileSysNo(LPCSTR lpszPath);
  // A new document of a system; null when it cannot be made.
  virtual CVDocument* NewDocument(UINT sysNo);
  // The document of a registry number (null when none is open).
  CVDocument* FindDocument(DWORD dwRegNo) const;
  // A new registry number for a document being made.
  DWORD NextDocRegNo() { return ++m_dwLastRegNo; }
  // Moves a document to another file in the host's list of documents.
  virtual BOOL ChangeDocRegistry(UINT sysNo, DWORD dwRegNo, LPCSTR lpszPath);
  // The new-document query: 1 when a new document of that kind is made interactively,
  // so that its creation asks the user (paper, scale).
  virtual int IsNewDocQuery(int nKind) const;
  void SetNewDocQuery(int nAnswer) { m_nNewDocQuery = nAnswer; }
  // The save mode word: non-zero saves straight to the target file.
  DWORD GetSaveMode() const { return m_dwSaveMode; }
  void SetSaveMode(DWORD dw) { m_dwSaveMode = dw; }
  // The host program's name (the suite's tools save differently).
  virtual CString GetProgramName() const;

  // The host's data exchange of CAD and survey data through converter settings: the
  // base has no converters and answers FALSE.
  virtual BOOL ImportData(CVDocument* pDoc, LPCSTR lpszIniName, int* pnChoice);
  virtual BOOL ExportData(CVDocument* pDoc, LPCSTR lpszIniName, int* pnChoice);
  virtual BOOL ImportDropFile(CVDocument* pDoc, LPCSTR lpszIniName, LPCSTR lpszPath);

  // ---- commands
  // The command table of a kind (3 part system, 4 CAD system); made on request.
  VCmdManager* GetCmdManager(UINT nKind, bool bCreate);
  // Ends the running commands of every document; 1 when all ended.
  int AllDocCmdEnd_of_AllSystem();

  // Two state words of the host that a system's frame reads before it closes (what they
  // stand for is the host's).
  DWORD m_dwState1 = 0;
  DWORD m_dwState2 = 0;

 protected:
  UINT m_nCurSysNo = TRELKSYS_PART;
  CString m_strBinderPath;
  struct BinderSystem {
    TrelkSysData* pData = nullptr;   // owned
    void* hPartDB = nullptr;         // the part database, closed after the data go
    CPartList* pPartList = nullptr;  // owned
  };
  std::map<UINT, BinderSystem> m_partSysData;  // by system number
  int m_nCurCabinet = 0;
  int m_nCurBinderNo = 0;
  CVDocument* m_pCurPartDoc = nullptr;
  std::vector<std::unique_ptr<CVDocTemplate>> m_templates;
  DWORD m_dwLastRegNo = 0;
  std::map<UINT, std::unique_ptr<VCmdManager>> m_cmdManagers;
  DWORD m_dwSaveMode = 1;
  int m_nNewDocQuery = 0;
};

// The host application object; NULL while none exists (or the application is not one).
CVApp* TlkGetApp();
