/*
 * Fills a drop-down button from the main menu at the moment it opens. The button keeps only a path
 * of item texts; SetupCommandLists follows it through the main window's menu and builds the list
 * from the sub-menu found.
 */
#include "framelib/CVDynamicMenuToolBarButton.h"

#include "mfc/CArchive.h"
#include "mfc/CMenu.h"
#include "mfc/CWnd.h"

IMPLEMENT_SERIAL(CVDynamicMenuToolBarButton, CVToolBarMenuButton, 1)

namespace {
// An item's text without its access key: "ファイル(&F)" and "&File" give "ファイル" and "File".
CString BareText(const CString& s) {
  CString t = s;
  int tab = t.Find('\t');
  if (tab >= 0) t = t.Left(tab);
  // Only a trailing "(&" group is cut, so "A(&B)C" keeps its brackets and loses just the "&".
  int k = t.Find("(&");
  if (k >= 0 && t.Right(1) == ")") t = t.Left(k);
  t.Remove('&');
  t.TrimRight();
  return t;
}
}  // namespace

HMENU TlkFindSubMenuByTexts(HMENU hMenu, const CStringArray& path) {
  for (INT_PTR d = 0; d < path.GetSize() && hMenu; ++d) {
    HMENU next = nullptr;
    int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n && !next; ++i) {
      char text[512] = "";
      ::GetMenuString(hMenu, (UINT)i, text, sizeof text, MF_BYPOSITION);
      // An item that matches but opens no sub-menu gives null, so the search goes on to later
      // items.
      if (BareText(text) == BareText(path[d])) next = ::GetSubMenu(hMenu, i);
    }
    hMenu = next;
  }
  return hMenu;
}

void CVDynamicMenuToolBarButton::CopyFrom(const CMFCToolBarButton& src) {
  CVToolBarMenuButton::CopyFrom(src);
  if (const auto* m = dynamic_cast<const CVDynamicMenuToolBarButton*>(&src); m && m != this)
    SetMenuTexts(m->m_menuTexts);
}

void CVDynamicMenuToolBarButton::SetMenuTexts(const CStringArray& texts) {
  // Copying a list onto itself would empty it at RemoveAll.
  if (&texts == &m_menuTexts) return;
  m_menuTexts.RemoveAll();
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) m_menuTexts.Add(texts[i]);
}

BOOL CVDynamicMenuToolBarButton::SetupCommandLists() {
  CWnd* main = AfxGetMainWnd();
  CMenu* bar = main ? main->GetMenu() : nullptr;
  HMENU sub = bar && m_menuTexts.GetSize() ? TlkFindSubMenuByTexts(bar->GetSafeHmenu(), m_menuTexts) : nullptr;
  CreateFromMenu(sub);
  return sub != nullptr;
}
