// The class library's document: a command target with a title, a file, a modified
// mark and the views that show it; its template made it and closes it. Opening and
// saving go through the virtual operations below, which derived documents override.
#pragma once
#include <vector>

#include "mfc/AfxTypes.h"
#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CDocTemplate;
class CException;
class CView;
class CWnd;

// Commands of the file menu and their prompts.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define AFX_IDP_INVALID_FILENAME 0xF100
#define AFX_IDP_FAILED_TO_OPEN_DOC 0xF101
#define AFX_IDP_FAILED_TO_SAVE_DOC 0xF102
#define AFX_IDP_ASK_TO_SAVE 0xF103
#define AFX_IDP_FAILED_TO_CREATE_DOC 0xF104

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // Sets the file; the title becomes the file's name.
  virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // ---- views
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  int GetViewCount() const { return (int)m_viewList.size(); }
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
  virtual void OnChangedViewList();

  // ---- life
  virtual void DeleteContents() {}
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
  virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
  // Closes the views' frames, then deletes the document when it deletes itself.
  virtual void OnCloseDocument();
  // Tells the user that a file could not be opened or saved (the exception's message
  // when it has one, else the prompt of nIDPDefault).
  virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  // Saves to a file (NULL: the document's own); FALSE when the save failed.
  virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  // Asks whether to save a modified document; FALSE when the user cancelled or the save
  // failed.
  virtual BOOL SaveModified();
  virtual BOOL CanCloseFrame(CWnd* pFrame);

  BOOL m_bAutoDelete = TRUE;  // OnCloseDocument deletes the document
  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  CString m_strTitle;
  CString m_strPathName;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_viewList;

  DECLARE_MESSAGE_MAP()
};

// The prompt text of a file prompt id ("" for an id it does not know).
CString AfxGetFilePromptText(UINT nIDPrompt);
