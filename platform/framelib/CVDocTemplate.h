// The frame library's document template: documents of one system made from their
// run-time class records, linked to the application and to the binder's part system
// data, and created, opened and set up in the frame library's order (CreateSubData,
// InitDocument, InitDemData, then CreateNewData or the file's loading), each with its
// child frame and view in the main frame when there is one.
#pragma once
#include "framelib/CDocTemplate.h"

class CVDocument;

class CVDocTemplate : public CMultiDocTemplate {
  DECLARE_DYNAMIC(CVDocTemplate)

 public:
  CVDocTemplate(UINT nIDResource, UINT nSysNo, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                CRuntimeClass* pViewClass);
  ~CVDocTemplate() override;

  UINT GetSysNo() const { return m_nSysNo; }
  CDocument* CreateNewDocument() override;
  // NULL makes a new document. A file already open gives its document.
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

 private:
  UINT m_nSysNo;
};
