/*
 * Holds a document's title, path, modified flag and view list, and drives saving and closing. The
 * list and each view's back pointer change together, and when the last view leaves, a document
 * that deletes itself closes. Saves run through DoSave into OnSaveDocument, and the path is
 * replaced only after that succeeds. The base open and save operations touch no file; they only
 * reset state for derived documents.
 */
#include "framelib/CDocument.h"

#include <algorithm>

#include "framelib/CDocTemplate.h"
#include "framelib/CFrameWnd.h"
#include "framelib/CView.h"
#include "mfc/CException.h"
#include "mfc/CWnd.h"
#include "win32/OsPath.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CString AfxGetFilePromptText(UINT nIDPrompt) {
  switch (nIDPrompt) {
    case AFX_IDP_INVALID_FILENAME: return CString(SJIS("ファイル名が正しくありません。"));
    case AFX_IDP_FAILED_TO_OPEN_DOC: return CString(SJIS("ドキュメントを開けませんでした。"));
    case AFX_IDP_FAILED_TO_SAVE_DOC: return CString(SJIS("ドキュメントを保存できませんでした。"));
    // SaveModified fills the %s with the document's name, so the text needs exactly that one
    // placeholder.
    case AFX_IDP_ASK_TO_SAVE: return CString(SJIS("%s への変更を保存しますか？"));
    case AFX_IDP_FAILED_TO_CREATE_DOC: return CString(SJIS("新しいドキュメントを作成できませんでした。"));
    default: return CString();
  }
}

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views still attached lose their document (a document deleted without closing).
  for (CView* v : m_viewList) v->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
  m_strPathName = lpszPathName ? lpszPathName : "";
  // Replaces any title set before, so a different title has to be set after the path.
  SetTitle(svy::ModulePathFileName(m_strPathName).c_str());
}

void CDocument::AddView(CView* pView) {
  if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end()) return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  // Only pointer values are compared until a match is found, so a null or already removed view is
  // harmless here.
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  pView->m_pDocument = nullptr;
  // Has to come last: with no views left this may delete the document.
  OnChangedViewList();
}

// A position is the index of the next view plus one, so that NULL ends a walk.
POSITION CDocument::GetFirstViewPosition() const {
  return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>((intptr_t)1);
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  // With three views the positions run 1, 2, 3, then NULL. Position 1 gives index 0 and moves on
  // to 2. Adding or removing views during a walk shifts these indices.
  intptr_t i = reinterpret_cast<intptr_t>(rPosition) - 1;
  if (i < 0 || i >= (intptr_t)m_viewList.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  CView* v = m_viewList[(size_t)i];
  rPosition = i + 1 < (intptr_t)m_viewList.size() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
  return v;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // Walks a copy, so an OnUpdate that adds or removes views does not upset the loop. A view still
  // waiting in the copy must not be deleted meanwhile.
  std::vector<CView*> views = m_viewList;
  for (CView* v : views)
    if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}

// The last view gone closes a document that deletes itself.
void CDocument::OnChangedViewList() {
  if (m_viewList.empty() && m_bAutoDelete) OnCloseDocument();
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  // Cleared after DeleteContents, so an override that marks the document modified while emptying
  // it still ends up unmodified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR) {
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR) {
  // An override calls this once its file is written; calling it earlier would lose the modified
  // mark if the write failed.
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // the frames going do not close the document a second time
  // Each pass takes the front view and destroys its frame, or the view's own window when there is
  // no frame window. The RemoveView at the end does nothing if the view has already left;
  // otherwise it shortens the list, so the loop ends.
  while (!m_viewList.empty()) {
    CView* v = m_viewList.front();
    CFrameWnd* f = v->GetParentFrame();
    if (f && f->GetSafeHwnd()) {
      f->DestroyWindow();
    } else if (v->GetSafeHwnd()) {
      v->DestroyWindow();
    }
    RemoveView(v);  // a view that did not leave on its own
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  // No member may be touched after this, which also holds for callers such as OnFileClose. Such a
  // document has to be allocated with new.
  if (m_bAutoDelete) delete this;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL, UINT nIDPDefault) {
  CString text = AfxGetFilePromptText(nIDPDefault);
  // An unknown prompt id falls back to the open prompt, so the message has a first line. The path
  // and the exception's message follow on lines of their own.
  if (text.IsEmpty()) text = AfxGetFilePromptText(AFX_IDP_FAILED_TO_OPEN_DOC);
  if (lpszPathName && *lpszPathName) text += CString("\n") + lpszPathName;
  if (e) {
    CString why = e->GetErrorMessage();
    if (!why.IsEmpty()) text += CString("\n") + why;
  }
  AfxMessageBox(text, MB_ICONEXCLAMATION);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  // NULL means the document's own path, while an empty string stays empty and fails below.
  CString path = lpszPathName ? CString(lpszPathName) : m_strPathName;
  if (path.IsEmpty()) return FALSE;  // a file name is asked of the user by the host
  if (!OnSaveDocument(path)) return FALSE;
  // Without bReplace the document keeps its old path and title, as when writing a copy.
  if (bReplace) SetPathName(path);
  return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : (LPCTSTR)m_strPathName); }

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : CString(svy::ModulePathFileName(m_strPathName).c_str());
  CString prompt;
  prompt.Format(AfxGetFilePromptText(AFX_IDP_ASK_TO_SAVE), (const char*)name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL: return FALSE;
    // Closing goes on only if the save succeeds. A document without a path fails in DoSave, so Yes
    // then keeps it open.
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

BOOL CDocument::CanCloseFrame(CWnd* pFrame) {
  // Another frame that shows the document lets this one go without asking.
  for (CView* v : m_viewList) {
    CFrameWnd* f = v->GetParentFrame();
    if (f && f != pFrame) return TRUE;
  }
  // No other frame shows the document, so this is the last chance to ask about changes.
  return SaveModified();
}

void CDocument::OnFileClose() {
  if (!SaveModified()) return;
  OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }
