// The survey frame's command menus: which menu file of which type the category bar shows,
// the popups the frame fills before they show, and the main bar of the active document's kind.
#include <memory>
#include <vector>

#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyModule.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvyMenuObj.h"
#include "framelib/CDrawMap.h"
#include "framelib/CMFCPopupMenu.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/Tlk.h"
#include "suite/TrelkIni.h"
#include "mfc/CMenu.h"
#include "win32/FileApi.h"

namespace {
// Gives 1 only when the file was read; a null menu, or a type that has no file name, gives 0
// before anything is loaded.
int LoadMenuOf(CVMenuObj* pMenu, BOOL bPart) {
  if (!pMenu) return 0;
  int type = GetSvyMenuBarType(bPart);
  LPCSTR file = GetSvyMenuJknFileName(bPart, type);
  if (!file) return 0;
  int kind = bPart ? 3 : 4;
  // Type 0 is read with LoadJknFile and every other type with LoadJknUserFile.
  BOOL ok = type == 0 ? pMenu->LoadJknFile(kind, file, TRUE) : pMenu->LoadJknUserFile(kind, file, TRUE);
  // Pruning runs before the result is looked at, so it also happens after a failed load. A menu
  // object of another class is loaded but left unpruned.
  if (auto* svy = dynamic_cast<CVSvyMenuObj*>(pMenu)) PruneEmptyMenuGroups(svy);
  return ok ? 1 : 0;
}

BOOL IsPartDocument(CVDocument* doc) { return doc && doc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)); }

// Hands a menu's items to a popup about to show, in place of its own, and destroys it.
void TakeOverItems(CMFCPopupMenu* pPopup, CMenu& menu) {
  // The items must be imported while the handle is still alive, so the menu is destroyed only
  // afterwards. Callers empty the popup first.
  pPopup->GetMenuBar()->ImportFromMenu(menu.GetSafeHmenu(), TRUE);
  menu.DestroyMenu();
}
}  // namespace

int CVSvyFrameWnd::LaodPartMenuObj(CVMenuObj* pMenu) { return LoadMenuOf(pMenu, TRUE); }
int CVSvyFrameWnd::LaodCadMenuObj(CVMenuObj* pMenu) { return LoadMenuOf(pMenu, FALSE); }

// Loads into a fresh object and replaces the frame's menu only after success, so a failed load
// leaves both the bar and the stored menu as they were.
void CVSvyFrameWnd::ReLoadSvyCategoryMenuToolBar() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return;
  BOOL part = IsPartDocument(doc);
  auto menu = std::make_unique<CVSvyMenuObj>();
  if (!(part ? LaodPartMenuObj(menu.get()) : LaodCadMenuObj(menu.get()))) return;
  auto* cat = dynamic_cast<CVSvyCategoryMenuToolBar*>(m_pCategoryBar);
  if (cat) {
    cat->SetMenuType(GetSvyMenuBarType(part));
    cat->Setup(menu.get());
  }
  // The slot refers to the member itself, so the delete and the assignment below act on the
  // frame's own pointer, and the other kind's menu stays loaded. The old menu goes only after the
  // bar was set up with the new one; release() then passes ownership to the frame.
  CVSvyMenuObj*& slot = part ? m_pPartMenuObj : m_pCadMenuObj;
  delete slot;
  slot = menu.release();
}

int CVSvyFrameWnd::SettingSvyCategoryMenuToolBar() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return 0;
  BOOL part = IsPartDocument(doc);
  int type = GetSvyMenuBarType(part);
  if (type != 1 && type != 2) return 0;  // the standard file is never edited
  CString path;
  path.Format("%s\\%s", (LPCSTR)TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING), GetSvyMenuJknFileName(part, type));
  // With no file at the path the setting is not run and the result is 0.
  if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
  return RunMenuBarFileSetting((void*)(LPCTSTR)path);
}

void CVSvyFrameWnd::RestoreRecentCategory() {
  if (!m_pCategoryBar) return;
  CString name = ReadRecentCategory();
  if (!name.IsEmpty()) m_pCategoryBar->SelectByName(name);
}

// A popup to be filled is recognised by a placeholder command in it: 33601 for the bars, 33631 for
// the panes, 32963 for the drawing kinds. The base class goes first, and its refusal ends the
// call.
BOOL CVSvyFrameWnd::OnShowPopupMenu(CMFCPopupMenu* pMenuPopup) {
  if (!CVFrameWnd::OnShowPopupMenu(pMenuPopup)) return FALSE;
  if (!pMenuPopup) return TRUE;
  CMFCPopupMenuBar* bar = pMenuPopup->GetMenuBar();
  if (bar->CommandToIndex(33601) >= 0) {
    CMenu menu;
    menu.CreatePopupMenu();
    BuildToolBarsMenu(menu);
    pMenuPopup->RemoveAllItems();
    TakeOverItems(pMenuPopup, menu);
  }
  if (bar->CommandToIndex(33631) >= 0) {
    CMenu menu;
    menu.CreatePopupMenu();
    BuildPanesMenu(menu);
    pMenuPopup->RemoveAllItems();
    TakeOverItems(pMenuPopup, menu);
  }
  if (bar->CommandToIndex(32963) >= 0) {
    // The placeholder goes even when there is no map or no kind to list; the popup is then left
    // empty.
    pMenuPopup->RemoveAllItems();
    CDrawMap* map = GetDrawMap();
    if (map && !map->GetKindTbl().empty()) {
      CMenu menu;
      menu.CreatePopupMenu();
      // the access key counts every kind listed, the ones left out too
      const std::vector<int>& kinds = map->GetKindTbl();
      for (size_t i = 0; i < kinds.size(); ++i) {
        // The command carries the kind, not its position, so this limit keeps the highest id at
        // 33667 + 19 = 33686.
        if (kinds[i] >= 20) continue;
        CString name = map->GetKindName(kinds[i]);
        if (name.IsEmpty()) continue;
        CString text;
        // The number is hexadecimal: the tenth kind (i = 9) gets "(&A)". If the second of three is
        // left out, the others keep 1 and 3.
        text.Format("%s(&%X)", (LPCSTR)name, (unsigned)(i + 1));
        menu.AppendMenu(MF_STRING, (UINT)(33667 + kinds[i]), text);
      }
      TakeOverItems(pMenuPopup, menu);
    }
  }
  return TRUE;
}

// Anything but a CAD document numbered 4, including no document at all, gives the part bar.
CVSvyMainBar* CVSvyFrameWnd::PSvyMainBar() const {
  CVDocument* doc = TlkGetActiveDocument();
  if (doc && doc->GetSysNo() == 4 && doc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) return m_pCadMainBar;
  return m_pPartMainBar;
}

void CVSvyFrameWnd::ApplyAllWinTempImageMode(CVAllWinPane* pPane, BYTE bMode) {
  if (!pPane) return;
  // Both bits are cleared and the rest of the option is kept. Bit 29 comes back for any nonzero
  // mode, while bit 30 ends up clear in either case.
  DWORD option = pPane->GetDrawOption() & ~((1u << 29) | (1u << 30));
  if (bMode) option |= 1u << 29;
  pPane->SetDrawOption(option);
}
