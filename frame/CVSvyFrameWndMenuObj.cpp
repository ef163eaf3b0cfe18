// The survey frame's command menus: which menu file of which type the category bar shows,
// the user menu files, and the main bar of the active document's kind.
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyModule.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvyMenuObj.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/Tlk.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"

namespace {
// The menu file of a kind and a type (0 standard, 1 and 2 the user's); null for another type.
const char* MenuFile(BOOL bPart, int nType) {
  static const char* const kPart[] = {"StdMenuJknPart.dat", "UserMenuJknPart1.dat", "UserMenuJknPart2.dat"};
  static const char* const kCad[] = {"StdMenuJknCad.dat", "UserMenuJknCad1.dat", "UserMenuJknCad2.dat"};
  if (nType < 0 || nType > 2) return nullptr;
  return bPart ? kPart[nType] : kCad[nType];
}

int LoadMenuOf(CVMenuObj* pMenu, BOOL bPart) {
  if (!pMenu) return 0;
  int type = GetSvyMenuBarType(bPart);
  const char* file = MenuFile(bPart, type);
  if (!file) return 0;
  int kind = bPart ? 3 : 4;
  BOOL ok = type == 0 ? pMenu->LoadJknFile(kind, file, TRUE) : pMenu->LoadJknUserFile(kind, file, TRUE);
  return ok ? 1 : 0;
}

BOOL IsPartDocument(CVDocument* doc) { return doc && doc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)); }
}  // namespace

int CVSvyFrameWnd::LaodPartMenuObj(CVMenuObj* pMenu) { return LoadMenuOf(pMenu, TRUE); }
int CVSvyFrameWnd::LaodCadMenuObj(CVMenuObj* pMenu) { return LoadMenuOf(pMenu, FALSE); }

void CVSvyFrameWnd::PrepareUserMenuFiles() {
  TrelkIni ini;
  CString std = ini.GetTrelkPath(TRELKPATH_STDJKN), user = ini.GetTrelkPath(TRELKPATH_USERSETTING);
  for (BOOL part : {TRUE, FALSE})
    for (int type : {1, 2}) {
      CString to = user + "\\" + MenuFile(part, type);
      if (GetFileAttributes(to) == INVALID_FILE_ATTRIBUTES) CopyFile(std + "\\" + MenuFile(part, 0), to, TRUE);
    }
}

void CVSvyFrameWnd::ReLoadSvyCategoryMenuToolBar() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return;
  BOOL part = IsPartDocument(doc);
  auto* menu = new CVSvyMenuObj;
  if (!(part ? LaodPartMenuObj(menu) : LaodCadMenuObj(menu))) {
    delete menu;
    return;
  }
  auto* cat = dynamic_cast<CVSvyCategoryMenuToolBar*>(m_pCategoryBar);
  if (cat) {
    cat->SetMenuType(GetSvyMenuBarType(part));
    cat->Setup(menu);
  }
  CVSvyMenuObj*& slot = part ? m_pPartMenuObj : m_pCadMenuObj;
  delete slot;
  slot = menu;
}

int CVSvyFrameWnd::SettingSvyCategoryMenuToolBar() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return 0;
  BOOL part = IsPartDocument(doc);
  int type = GetSvyMenuBarType(part);
  if (type != 1 && type != 2) return 0;
  CString path = TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\" + MenuFile(part, type);
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
  return RunMenuBarFileSetting((void*)(LPCTSTR)path);
}

CVSvyMainBar* CVSvyFrameWnd::PSvyMainBar() const {
  CVDocument* doc = TlkGetActiveDocument();
  if (doc && doc->GetSysNo() == 4 && doc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) return m_pCadMainBar;
  return m_pPartMainBar;
}

void CVSvyFrameWnd::ApplyAllWinTempImageMode(CVAllWinPane* pPane, BYTE bMode) {
  if (!pPane) return;
  DWORD option = pPane->GetDrawOption() & ~((1u << 29) | (1u << 30));
  if (bMode) option |= 1u << 29;
  pPane->SetDrawOption(option);
}

CString CVSvyFrameWnd::LoadHostCommandText(UINT nID) {
  char buf[512] = "";
  ::LoadString(TlkInstanceHandle(), nID, buf, sizeof buf);
  CString text(buf);
  int nl = text.Find('\n');
  return nl < 0 ? text : text.Mid(nl + 1);
}
