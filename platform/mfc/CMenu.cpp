/*
 * Wraps menu handles in CMenu objects and forwards the menu operations to the global functions of
 * the same names. Two maps tie handles to objects: one for a CMenu that attached its handle, one
 * for wrappers that FromHandle makes on demand. Attach and Detach maintain the first map, and
 * FromHandle looks there before it uses the second. MenuGone, registered as a listener, removes a
 * handle from both and clears the objects' m_hMenu.
 */
#include "mfc/CMenu.h"

#include <memory>
#include <unordered_map>

#include "mfc/CDynLinkLibrary.h"
#include "mfc/CWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// The menus attached to a CMenu, and the temporary wrappers FromHandle made for the others.
struct MenuMaps {
  // Not owned: each CMenu enters itself in Attach and leaves in Detach.
  std::unordered_map<HMENU, CMenu*> permanent;
  // Owned here, so callers of FromHandle must not delete the result.
  std::unordered_map<HMENU, std::unique_ptr<CMenu>> temporary;
};
MenuMaps& Maps() {
  // The maps are never freed, so a CMenu destroyed during program exit can still reach them.
  static MenuMaps* m = new MenuMaps;
  return *m;
}

void MenuGone(HMENU h) {
  MenuMaps& m = Maps();
  if (auto it = m.permanent.find(h); it != m.permanent.end()) {
    it->second->m_hMenu = nullptr;
    m.permanent.erase(it);
  }
  if (auto it = m.temporary.find(h); it != m.temporary.end()) {
    // The wrapper leaves the map first and has its handle cleared before it is deleted; otherwise
    // its destructor would call DestroyMenu on the same handle again.
    std::unique_ptr<CMenu> w = std::move(it->second);
    m.temporary.erase(it);
    w->m_hMenu = nullptr;
  }
}

const bool g_listener = [] {
  svy::SetMenuGoneListener(&MenuGone);
  return true;
}();

}  // namespace

CMenu::~CMenu() { DestroyMenu(); }

// Repeated calls for a live menu give the same object, and a handle that is no menu gives nullptr.
CMenu* CMenu::FromHandle(HMENU hMenu) {
  (void)g_listener;
  if (!::IsMenu(hMenu)) return nullptr;
  MenuMaps& m = Maps();
  if (auto it = m.permanent.find(hMenu); it != m.permanent.end()) return it->second;
  auto& t = m.temporary[hMenu];
  if (!t) {
    t = std::make_unique<CMenu>();
    t->m_hMenu = hMenu;
  }
  return t.get();
}

// One handle belongs to at most one attached CMenu, and one CMenu holds at most one handle; a call
// that would break either returns FALSE and changes nothing.
BOOL CMenu::Attach(HMENU hMenu) {
  (void)g_listener;
  if (m_hMenu || !::IsMenu(hMenu) || Maps().permanent.count(hMenu)) return FALSE;
  m_hMenu = hMenu;
  Maps().permanent[hMenu] = this;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) Maps().permanent.erase(h);
  m_hMenu = nullptr;
  return h;
}

// The test of m_hMenu comes first so that no menu is created which Attach would then refuse,
// leaving it without an owner.
BOOL CMenu::CreateMenu() { return !m_hMenu && Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return !m_hMenu && Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
  if (m_hMenu) return FALSE;
  HINSTANCE h = AfxFindResourceHandle(lpszResourceName, RT_MENU);
  return Attach(::LoadMenu(h, lpszResourceName));
}
BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCE(nIDResource)); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detaching first takes this object out of the permanent map before the menu goes. No member is
  // touched after the global call, because MenuGone may delete a temporary wrapper during it.
  HMENU h = Detach();
  return ::DestroyMenu(h);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
// nPosition is a command ID or a zero-based position, depending on MF_BYCOMMAND or MF_BYPOSITION
// in nFlags.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
  return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

// A result of -1 becomes 0xFFFFFFFF in the unsigned return type, so a test for a negative count
// cannot catch it.
UINT CMenu::GetMenuItemCount() const { return (UINT)::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}
int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // The first call only asks for the length. For "Open" it gives 4, and the buffer then takes 5
  // characters with the terminator. An empty text and a failure both end as an empty string and 0.
  int n = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  if (n <= 0) {
    rString.Empty();
    return 0;
  }
  std::string buf((size_t)n + 1, '\0');
  n = ::GetMenuString(m_hMenu, nIDItem, buf.data(), n + 1, nFlags);
  rString = CString(buf.c_str());
  return n;
}
// An item without a submenu gives a null handle, which FromHandle turns into nullptr.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  return (UINT)::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, pWnd ? pWnd->GetSafeHwnd() : nullptr, lptpm);
}
