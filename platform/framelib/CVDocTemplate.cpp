/*
 * Creates or opens a document and takes it through its set-up. OpenDocumentFile gets the linked
 * object from CreateNewDocument, gives it sub-data, and lets it load or start new; a frame is made
 * only after that has succeeded. A failed step closes the document and gives null.
 */
#include "framelib/CVDocTemplate.h"

#include "framelib/CFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"

IMPLEMENT_DYNAMIC(CVDocTemplate, CMultiDocTemplate)

CVDocTemplate::CVDocTemplate(UINT nIDResource, UINT nSysNo, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                             CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_nSysNo(nSysNo) {}

CVDocTemplate::~CVDocTemplate() = default;

CDocument* CVDocTemplate::CreateNewDocument() {
  CDocument* d = CMultiDocTemplate::CreateNewDocument();
  auto* doc = dynamic_cast<CVDocument*>(d);
  if (!doc) {
    if (d) {
      // Taken off the template first, so that its list keeps no pointer to a deleted document.
      RemoveDocument(d);
      delete d;
    }
    return nullptr;
  }
  CVApp* app = TlkGetApp();
  doc->_Link(app, app ? app->GetPartSysData(doc->GetPartSysNo()) : nullptr, app ? app->NextDocRegNo() : 0);
  return doc;
}

CDocument* CVDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CVApp* app = TlkGetApp();
  if (lpszPathName && app)
    if (CVDocument* open = app->FindOpenDocument(lpszPathName)) return open;
  auto* doc = dynamic_cast<CVDocument*>(CreateNewDocument());
  if (!doc) return nullptr;
  CWnd* main = app ? app->m_pMainWnd : nullptr;
  doc->_SetSubData(doc->CreateSubData(main ? main->GetSafeHwnd() : nullptr));
  BOOL ok = doc->InitDocument(lpszPathName) ? TRUE : FALSE;
  if (ok) {
    // Must precede loading, because the document copies these limits into the model it makes.
    doc->InitDemData();
    if (lpszPathName) {
      ok = doc->OnOpenDocument(lpszPathName);
    } else {
      CString title;
      title.Format("Document%u", ++m_nUntitledCount);
      doc->SetTitle(title);
      ok = doc->OnNewDocument();
    }
  }
  if (!ok) {
    // With m_bAutoDelete set, OnCloseDocument deletes the document, so doc is not touched
    // afterwards.
    doc->m_bAutoDelete = TRUE;
    doc->OnCloseDocument();
    return nullptr;
  }
  if (main)
    if (CFrameWnd* frame = CreateNewFrame(doc, nullptr)) InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
