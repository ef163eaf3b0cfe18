// Menus: a table of menu objects behind HMENU handles, their items, loading from a module's
// menu templates, and popup menus tracked through the responder.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win32/Resources.h"
#include "win32/Responder.h"
#include "win32/WinError.h"
#include "win32/WindowObject.h"
#include "win32/WinUser.h"

namespace svy {
namespace {

struct MenuItem {
  UINT flags = 0;   // MF_* type and state bits, without the by-position and action bits
  UINT_PTR id = 0;  // the command; for a popup item its sub-menu's handle
  std::string text;
  HMENU sub = nullptr;
};

struct MenuObj {
  bool popup = false;
  std::vector<MenuItem> items;
};

// A handle value is never given twice, so a destroyed menu stays detectable.
struct MenuTable {
  // A std::map keeps a MenuObj at the same address while other menus come and go, and pointers
  // from Obj depend on that.
  std::map<HMENU, MenuObj> menus;
  // Make hands this value out and adds 4: the first menu is 0x20000, the second 0x20004.
  uintptr_t next = 0x20000;
  MenuGoneListener gone = nullptr;
};

// Built on first use and not deleted, so menu calls still work while static objects are set up or
// torn down.
MenuTable& T() {
  static MenuTable* t = new MenuTable;
  return *t;
}

// Null for a handle that is null, destroyed or not given out by Make. The pointer holds until that
// menu is destroyed.
MenuObj* Obj(HMENU h) {
  auto it = T().menus.find(h);
  return it == T().menus.end() ? nullptr : &it->second;
}

HMENU Make(bool popup) {
  MenuTable& t = T();
  HMENU h = (HMENU)t.next;
  t.next += 4;
  t.menus[h].popup = popup;
  return h;
}

// Destroys a menu and, through its popup items, the menus below it. A handle that is already dead
// is passed over, so a sub-menu destroyed earlier does no harm.
void Destroy(HMENU h) {
  MenuObj* m = Obj(h);
  if (!m) return;
  // The items are moved out first because the object dies with the erase. The handle is dead
  // before the listener and the recursion run, so menus that contain each other end at the second
  // visit.
  std::vector<MenuItem> items = std::move(m->items);
  T().menus.erase(h);
  if (T().gone) T().gone(h);
  for (const MenuItem& it : items)
    if (it.sub) Destroy(it.sub);
}

// Where an item is: the menu that holds it and its position there. By command the
// sub-menus are searched first, depth first, as Windows does; a popup item answers to its
// sub-menu's handle.
struct Where {
  MenuObj* menu = nullptr;
  size_t pos = 0;
  MenuItem* item() const { return &menu->items[pos]; }
};

bool FindByCommand(HMENU h, UINT id, Where* w, int depth = 0) {
  MenuObj* m = Obj(h);
  // The depth limit ends the search when a menu has been put, directly or not, inside itself.
  if (!m || depth > 32) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    // If the popup item at position 0 holds command 100 and position 1 of this menu is also 100,
    // the one inside the popup is found.
    if (it.sub && FindByCommand(it.sub, id, w, depth + 1)) return true;
    // Separators carry id 0, so without this test a search for command 0 would stop at one.
    if ((UINT)it.id == id && !(it.flags & MF_SEPARATOR)) {
      *w = {m, i};
      return true;
    }
  }
  return false;
}

bool Find(HMENU h, UINT pos, UINT flags, Where* w) {
  // A position counts in h itself; sub-menus are not entered, unlike the search by command.
  if (flags & MF_BYPOSITION) {
    MenuObj* m = Obj(h);
    if (!m || pos >= m->items.size()) return false;
    *w = {m, pos};
    return true;
  }
  return FindByCommand(h, pos, w);
}

// Together with kTypeBits this is what an item stores. MF_BYPOSITION is in neither mask, so it
// serves the lookup and is not kept.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits =
    MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK | MF_RIGHTJUSTIFY;

// An item as AppendMenu, InsertMenu and ModifyMenu describe it; false for a popup item
// whose sub-menu is not a menu.
bool MakeItem(UINT flags, UINT_PTR id, LPCSTR text, MenuItem* out) {
  MenuItem it;
  it.flags = flags & (kStateBits | kTypeBits);
  it.id = id;
  if (flags & MF_POPUP) {
    it.sub = (HMENU)id;
    // A failure leaves *out untouched, and the callers change no menu before this check has
    // passed.
    if (!Obj(it.sub)) return false;
  }
  // For these types the pointer need not be a string, so it is not read. A null text leaves the
  // item's text empty.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  if (flags & MF_SEPARATOR) it.id = 0;
  *out = std::move(it);
  return true;
}

// Builds a menu depth first: the children of a popup entry become a menu of their own before the
// entry is added to its parent.
HMENU FromTemplate(const std::vector<MenuTemplateItem>& items, bool popup) {
  HMENU h = Make(popup);
  for (const MenuTemplateItem& t : items) {
    MenuItem it;
    it.flags = t.flags & (kStateBits | kTypeBits);
    it.text = t.text;
    it.id = t.id;
    if (t.flags & MF_POPUP) {
      it.sub = FromTemplate(t.children, true);
      // The handle replaces the template's id, so loaded popup items look the same as those from
      // MakeItem.
      it.id = (UINT_PTR)it.sub;
    }
    Obj(h)->items.push_back(std::move(it));
  }
  return h;
}

// Sends a menu's message before those of its sub-menus, so items that a handler adds are walked
// too. If a handler destroys h, GetMenuItemCount gives -1 and the loop ends.
void InitPopups(HMENU h, HWND owner, UINT pos, int depth) {
  if (!Obj(h) || depth > 32) return;
  SendMessage(owner, WM_INITMENUPOPUP, (WPARAM)h, MAKELPARAM(pos, FALSE));
  // the handler may have changed the menu: walk what it holds now
  for (int i = 0; i < GetMenuItemCount(h); ++i)
    if (HMENU sub = GetSubMenu(h, i)) InitPopups(sub, owner, (UINT)i, depth + 1);
}

// Copies the tree by value, so the result stays good when the menus change or go.
void Look(HMENU h, std::vector<UiMenuItem>* out, int depth) {
  MenuObj* m = Obj(h);
  if (!m || depth > 32) return;
  for (const MenuItem& it : m->items) {
    UiMenuItem u;
    u.separator = (it.flags & MF_SEPARATOR) != 0;
    u.id = it.sub ? 0 : (UINT)it.id;
    u.text = it.text;
    u.checked = (it.flags & MF_CHECKED) != 0;
    u.grayed = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (it.sub) Look(it.sub, &u.children, depth + 1);
    out->push_back(std::move(u));
  }
}

}  // namespace

void SetMenuGoneListener(MenuGoneListener listener) { T().gone = listener; }
// Sub-menus count as menus of their own here.
size_t LiveMenuCount() { return T().menus.size(); }

std::vector<UiMenuItem> LookAtMenu(HMENU hMenu) {
  std::vector<UiMenuItem> out;
  Look(hMenu, &out, 0);
  return out;
}

}  // namespace svy

using svy::Obj;

HMENU CreateMenu() { return svy::Make(false); }
HMENU CreatePopupMenu() { return svy::Make(true); }

BOOL DestroyMenu(HMENU hMenu) {
  // A second DestroyMenu on the same handle ends here with FALSE.
  if (!Obj(hMenu)) return FALSE;
  svy::Destroy(hMenu);
  return TRUE;
}

BOOL IsMenu(HMENU hMenu) { return Obj(hMenu) != nullptr; }

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName) {
  svy::ResourceSet* rs = svy::ModuleResources(hInstance);
  const svy::MenuTemplate* t = rs ? rs->FindMenu(svy::ResourceId(lpMenuName)) : nullptr;
  if (!t) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return svy::FromTemplate(t->items, false);
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  // The position is past the end of the items, so InsertMenu cuts it down to the item count.
  return InsertMenu(hMenu, 0xFFFFFFFF, uFlags | MF_BYPOSITION, uIDNewItem, lpNewItem);
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  svy::MenuObj* m = Obj(hMenu);
  if (!m) return FALSE;
  svy::MenuItem it;
  if (!svy::MakeItem(uFlags, uIDNewItem, lpNewItem, &it)) return FALSE;
  if (uFlags & MF_BYPOSITION) {
    size_t pos = uPosition >= m->items.size() ? m->items.size() : uPosition;
    m->items.insert(m->items.begin() + (ptrdiff_t)pos, std::move(it));
    return TRUE;
  }
  svy::Where w;
  if (!svy::FindByCommand(hMenu, uPosition, &w)) return FALSE;
  // The new item goes in front of the one found and into the menu that holds it, which may be a
  // sub-menu of hMenu.
  w.menu->items.insert(w.menu->items.begin() + (ptrdiff_t)w.pos, std::move(it));
  return TRUE;
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem) {
  svy::Where w;
  if (!svy::Find(hMnu, uPosition, uFlags, &w)) return FALSE;
  svy::MenuItem it;
  // The new item is made before the old one is touched, so a bad sub-menu handle leaves the menu
  // as it was.
  if (!svy::MakeItem(uFlags, uIDNewItem, lpNewItem, &it)) return FALSE;
  HMENU old = w.item()->sub;
  *w.item() = std::move(it);
  // the sub-menu that the item opened goes with it, unless it is kept as the new one
  if (old && old != w.item()->sub) svy::Destroy(old);
  return TRUE;
}

namespace {
// The sub-menu's handle is read before the erase, since w points at another item or past the end
// afterwards.
BOOL Remove(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroy) {
  svy::Where w;
  if (!svy::Find(hMenu, uPosition, uFlags, &w)) return FALSE;
  HMENU sub = w.item()->sub;
  w.menu->items.erase(w.menu->items.begin() + (ptrdiff_t)w.pos);
  if (destroy && sub) svy::Destroy(sub);
  return TRUE;
}
}  // namespace

// The item's sub-menu stays alive, and the caller now has to destroy it or attach it elsewhere.
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return Remove(hMenu, uPosition, uFlags, false); }
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return Remove(hMenu, uPosition, uFlags, true); }

int GetMenuItemCount(HMENU hMenu) {
  svy::MenuObj* m = Obj(hMenu);
  return m ? (int)m->items.size() : -1;
}

// A popup item and a bad position give the same 0xFFFFFFFF; GetSubMenu tells them apart.
UINT GetMenuItemID(HMENU hMenu, int nPos) {
  svy::MenuObj* m = Obj(hMenu);
  if (!m || nPos < 0 || (size_t)nPos >= m->items.size()) return 0xFFFFFFFF;
  const svy::MenuItem& it = m->items[(size_t)nPos];
  return it.sub ? 0xFFFFFFFF : (UINT)it.id;
}

HMENU GetSubMenu(HMENU hMenu, int nPos) {
  svy::MenuObj* m = Obj(hMenu);
  if (!m || nPos < 0 || (size_t)nPos >= m->items.size()) return nullptr;
  return m->items[(size_t)nPos].sub;
}

// A popup item with flags 0x10 and 4 items gives 0x0410.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags) {
  svy::Where w;
  if (!svy::Find(hMenu, uId, uFlags, &w)) return 0xFFFFFFFF;
  const svy::MenuItem& it = *w.item();
  if (!it.sub) return it.flags;
  // a popup item: its flags in the low byte, the number of its items in the high byte
  return (it.flags & 0xFF) | ((UINT)GetMenuItemCount(it.sub) << 8);
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags) {
  svy::Where w;
  if (!svy::Find(hMenu, uIDItem, flags, &w)) {
    if (lpString && cchMax > 0) lpString[0] = 0;
    return 0;
  }
  const std::string& s = w.item()->text;
  // Without a buffer the answer is the full length, not counting the closing zero.
  if (!lpString || cchMax <= 0) return (int)s.size();
  // One byte is kept for the zero: "Open file" with cchMax 5 gives "Open" and returns 4.
  size_t n = std::min(s.size(), (size_t)cchMax - 1);
  s.copy(lpString, n);
  lpString[n] = 0;
  return (int)n;
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck) {
  svy::Where w;
  // uCheck does two jobs: its MF_BYPOSITION bit steers the lookup, its MF_CHECKED bit is the new
  // state.
  if (!svy::Find(hMenu, uIDCheckItem, uCheck, &w)) return 0xFFFFFFFF;
  UINT& f = w.item()->flags;
  DWORD previous = f & MF_CHECKED;
  f = (f & ~(UINT)MF_CHECKED) | (uCheck & MF_CHECKED);
  return previous;
}

// Returns the old gray and disabled bits, or -1 when the item is not found; 0 means that it was
// enabled.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  svy::Where w;
  if (!svy::Find(hMenu, uIDEnableItem, uEnable, &w)) return -1;
  UINT& f = w.item()->flags;
  BOOL previous = (BOOL)(f & (MF_GRAYED | MF_DISABLED));
  f = (f & ~(UINT)(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

// Clears the marks from first to last, in either order, and sets the one at check. The ends must
// lie in one menu; a check item outside the range leaves the whole range unmarked.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags) {
  svy::Where wf, wl, wc;
  if (!svy::Find(hmenu, first, flags, &wf) || !svy::Find(hmenu, last, flags, &wl) ||
      !svy::Find(hmenu, check, flags, &wc) || wf.menu != wl.menu)
    return FALSE;
  for (size_t i = std::min(wf.pos, wl.pos); i <= std::max(wf.pos, wl.pos); ++i) {
    UINT& f = wf.menu->items[i].flags;
    f &= ~(UINT)MF_CHECKED;
    if (wc.menu == wf.menu && wc.pos == i) f |= MF_CHECKED;
  }
  return TRUE;
}

HMENU GetMenu(HWND hWnd) {
  svy::WindowObject* w = svy::GetWindowObject(hWnd);
  if (!w || (w->style & WS_CHILD)) return nullptr;  // a child's "menu" is its id
  return w->menu;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  svy::WindowObject* w = svy::GetWindowObject(hWnd);
  // A null menu is accepted and takes the menu off the window. The menu that was there before is
  // not destroyed.
  if (!w || (w->style & WS_CHILD) || (hMenu && !Obj(hMenu))) return FALSE;
  w->menu = hMenu;
  return TRUE;
}

BOOL DrawMenuBar(HWND hWnd) { return IsWindow(hWnd); }

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  if (!Obj(hMenu) || !IsWindow(hWnd)) return FALSE;
  bool notify = !(uFlags & TPM_NONOTIFY);
  if (notify) {
    SendMessage(hWnd, WM_ENTERMENULOOP, TRUE, 0);
    SendMessage(hWnd, WM_INITMENU, (WPARAM)hMenu, 0);
    // headless, every sub-menu is opened at once: each gets its WM_INITMENUPOPUP before
    // the user sees any of them
    svy::InitPopups(hMenu, hWnd, 0, 0);
  }
  if (!Obj(hMenu)) return FALSE;  // destroyed by a handler
  svy::UiPopupMenu ui;
  ui.owner = hWnd;
  ui.at = {x, y};
  ui.flags = uFlags;
  // The popup is shown from a copy made after the handlers ran, so it has their last changes.
  ui.items = svy::LookAtMenu(hMenu);
  UINT cmd = svy::ShowPopupMenu(ui);
  if (notify && IsWindow(hWnd)) SendMessage(hWnd, WM_EXITMENULOOP, TRUE, 0);
  // The caller gets the command itself and no WM_COMMAND is posted; 0 means that nothing was
  // chosen.
  if (uFlags & TPM_RETURNCMD) return (BOOL)cmd;
  // The command is posted after WM_EXITMENULOOP was sent, so the window has left the menu loop
  // when it handles it.
  if (cmd && IsWindow(hWnd)) PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
  return TRUE;
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm) {
  return TrackPopupMenu(hMenu, uFlags, x, y, 0, hwnd, lptpm ? &lptpm->rcExclude : nullptr);
}
