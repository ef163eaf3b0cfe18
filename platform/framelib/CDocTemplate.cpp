/*
 * Makes documents from the run-time classes a template holds, puts a frame and view on them, and
 * tracks the open ones. OpenDocumentFile drives the sequence: create and register the document,
 * load or initialise it, then build its frame and run the initial update. Registration sets the
 * document's back pointer and, in the multi-document class, adds it to m_docList. Closing and
 * saving in the base class reach that list through GetFirstDocPosition and GetNextDoc.
 */
#include "framelib/CDocTemplate.h"

#include <algorithm>

#include "framelib/CDocument.h"
#include "framelib/CFrameWnd.h"
#include "framelib/CView.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

// The back pointer is cleared only when it still names this template, so a document since added to
// another template keeps its link there.
void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  CObject* obj = m_pDocClass->CreateObject();
  // The cast gives null both for a failed creation and for an object of another class; deleting a
  // null pointer does nothing, so one branch covers both.
  CDocument* doc = dynamic_cast<CDocument*>(obj);
  if (!doc) {
    delete obj;
    return nullptr;
  }
  AddDocument(doc);
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass) return nullptr;
  CCreateContext ctx;
  ctx.m_pCurrentFrame = pOther;
  ctx.m_pCurrentDoc = pDoc;
  ctx.m_pNewViewClass = m_pViewClass;
  ctx.m_pNewDocTemplate = this;
  CObject* obj = m_pFrameClass->CreateObject();
  CFrameWnd* frame = dynamic_cast<CFrameWnd*>(obj);
  if (!frame) {
    delete obj;
    return nullptr;
  }
  // a frame that failed to load has deleted itself (PostNcDestroy)
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx)) return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// The documents are copied out first, because a position is an index into the list and would go
// stale if closing a document removed it during the walk.
void CDocTemplate::CloseAllDocuments(BOOL) {
  POSITION pos = GetFirstDocPosition();
  std::vector<CDocument*> docs;
  while (pos) docs.push_back(GetNextDoc(pos));
  for (CDocument* d : docs) d->OnCloseDocument();
}

BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos)
    if (CDocument* d = GetNextDoc(pos))
      if (!d->SaveModified()) return FALSE;
  return TRUE;
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  // Documents still open lose their template; they are the application's to close.
  for (CDocument* d : m_docList) d->m_pDocTemplate = nullptr;
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end()) m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  auto it = std::find(m_docList.begin(), m_docList.end(), pDoc);
  if (it != m_docList.end()) m_docList.erase(it);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const {
  // A position is the index plus one, so that index 0 differs from the null that ends a walk. With
  // three documents the positions are 1, 2 and 3, and reading the third sets rPos to null.
  return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>((intptr_t)1);
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
  intptr_t i = reinterpret_cast<intptr_t>(rPos) - 1;
  if (i < 0 || i >= (intptr_t)m_docList.size()) {
    rPos = nullptr;
    return nullptr;
  }
  CDocument* d = m_docList[(size_t)i];
  rPos = i + 1 < (intptr_t)m_docList.size() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
  return d;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  BOOL ok;
  if (lpszPathName) {
    ok = doc->OnOpenDocument(lpszPathName);
    if (ok) doc->SetPathName(lpszPathName);
  } else {
    CString title;
    // The count goes up before use, so the first untitled document is "Document1"; a number is
    // spent even when OnNewDocument then fails.
    title.Format("Document%u", ++m_nUntitledCount);
    doc->SetTitle(title);
    ok = doc->OnNewDocument();
  }
  if (!ok) {
    doc->m_bAutoDelete = TRUE;
    doc->OnCloseDocument();
    return nullptr;
  }
  if (CFrameWnd* frame = CreateNewFrame(doc, nullptr)) InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
