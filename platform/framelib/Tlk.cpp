/*
 * Finds the host's current windows and documents by walking down from the application: main
 * window, active child, view, document. Each step returns null when the one above it did, so
 * callers need to test only the final result. It also loads the host's resources when first
 * needed, and keeps one shared font and the list of parts last shown.
 */
#include "framelib/Tlk.h"

#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMDIChildWnd.h"
#include "gdi/CGdiObject.h"
#include "mfc/CDWordArray.h"
#include "mfc/CDynLinkLibrary.h"
#include "win32/Resources.h"

namespace {
// A null argument stands for the process's own application, which may itself be null.
CVApp* App(CVApp* pApp) { return pApp ? pApp : TlkGetApp(); }
}  // namespace

HINSTANCE TlkInstanceHandle() {
  // the program's instance; its resources come from the host's folder the first time
  HINSTANCE h = AfxGetInstanceHandle();
  svy::ResourceSet* rs = svy::ModuleResources(h);
  // No strings and no menus is taken as not loaded yet. A failed load answers null, and a later
  // call tries again while both are still empty.
  if (rs && rs->strings.empty() && rs->menus.empty()) {
    std::string err;
    if (!svy::LoadResourceModule(svy::ModuleName(h), svy::DefaultHostResourceFolder(), &err)) return nullptr;
  }
  return h;
}

CWnd* TlkGetMainWnd(CVApp* pApp) {
  CVApp* app = App(pApp);
  return app ? app->m_pMainWnd : nullptr;
}

CVMDIChildWnd* TlkGetActiveChildWnd(CVApp* pApp) {
  // The cast gives null both for a missing main window and for one that isn't an MDI frame.
  auto* frame = dynamic_cast<CMDIFrameWnd*>(TlkGetMainWnd(pApp));
  return frame ? dynamic_cast<CVMDIChildWnd*>(frame->MDIGetActive()) : nullptr;
}

CVDocView* TlkGetActiveView(CVApp* pApp) {
  CVMDIChildWnd* child = TlkGetActiveChildWnd(pApp);
  return child ? child->GetDocView() : nullptr;
}

CVDocument* TlkGetActiveDocument(CVApp* pApp) {
  CVDocView* view = TlkGetActiveView(pApp);
  return view ? view->GetDocument() : nullptr;
}

// Models are compared by address, so an equal copy of a model doesn't match.
CVDocument* TlkSrchDocFromDem(const DEM* pDem, CVApp* pApp) {
  CVApp* app = App(pApp);
  if (!app || !pDem) return nullptr;
  for (CVDocument* d : app->GetAllDocuments())
    if (d->GetDem() == pDem) return d;
  return nullptr;
}

CFont* TlkGetDefaultGUIFont() {
  static CFont* font = [] {
    CFont* f = new CFont;
    // The size is in tenths of a point, so 90 is 9 points. The font is created once and shared;
    // callers must not delete it.
    f->CreatePointFont(90, "MS UI Gothic");
    return f;
  }();
  return font;
}

namespace {
std::vector<DWORD>& ShownParts() {
  static std::vector<DWORD> parts;
  return parts;
}
}  // namespace

BOOL TlkShowPartProperty(const CDWordArray* pPartAddrs, CWnd*) {
  if (!pPartAddrs || pPartAddrs->GetSize() == 0) return FALSE;
  std::vector<DWORD>& shown = ShownParts();
  // Each successful call replaces the earlier list, while a null or empty one returns above and
  // leaves it as it was.
  shown.clear();
  for (INT_PTR i = 0; i < pPartAddrs->GetSize(); ++i) shown.push_back(pPartAddrs->GetAt(i));
  return TRUE;
}

const std::vector<DWORD>& TlkGetShownPartProperty() { return ShownParts(); }
