// The class library's document template: the run-time classes of a kind of document,
// of its frame and of its view, and the documents of that kind that are open. It makes
// a document with its frame and view, and opens a file into a new document.
#pragma once
#include <vector>

#include "mfc/AfxTypes.h"
#include "mfc/CCmdTarget.h"
#include "mfc/CString.h"

class CDocument;
class CFrameWnd;
class CWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 public:
  ~CDocTemplate() override;

  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  // A new document of the template's class (added to the template); null when the
  // class cannot be made.
  virtual CDocument* CreateNewDocument();
  // A new frame with its view on a document; null when no frame can be made.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // Opens a file (NULL: a new document); null when it fails.
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void CloseAllDocuments(BOOL bEndSession);
  virtual BOOL SaveAllModified();

  UINT GetResourceID() const { return m_nIDResource; }
  CRuntimeClass* GetDocClass() const { return m_pDocClass; }

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
};

// A template of documents that each have their own child frame in the MDI frame.
class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)

 public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  int GetDocCount() const { return (int)m_docList.size(); }

 protected:
  std::vector<CDocument*> m_docList;
  UINT m_nUntitledCount = 0;
};
