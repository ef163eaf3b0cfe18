#include "framelib/CVPartDocument.h"

#include "framelib/CVApp.h"

IMPLEMENT_DYNAMIC(CVPartDocument, CVDocument)

BEGIN_MESSAGE_MAP(CVPartDocument, CVDocument)
END_MESSAGE_MAP()

CVPartDocument::CVPartDocument() = default;

CVPartDocument::~CVPartDocument() = default;

// The binder's parts are reached through the current part document while it is made or
// loaded: it takes the place before its own steps run.
BOOL CVPartDocument::OnNewDocument() {
  if (m_pApp) m_pApp->SetCurPartDocument(this);
  return CVDocument::OnNewDocument();
}

BOOL CVPartDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  if (m_pApp) m_pApp->SetCurPartDocument(this);
  return CVDocument::OnOpenDocument(lpszPathName);
}
