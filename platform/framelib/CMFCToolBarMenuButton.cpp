/*
 * Keeps a menu as a tree of buttons and opens it as a popup under the button. CreateFromMenu reads
 * a menu handle into m_commands, and CreateMenu builds a fresh handle from that list each time
 * OpenPopupMenu runs. Copying, archiving and both conversions recurse through the items, which
 * belong to their parent's list.
 */
#include "framelib/CMFCToolBarMenuButton.h"

#include "framelib/CMFCPopupMenu.h"
#include "framelib/CMFCToolBar.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CMFCToolBarMenuButton, CMFCToolBarButton, 1)

CMFCToolBarMenuButton::CMFCToolBarMenuButton() = default;

CMFCToolBarMenuButton::CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText, BOOL bUserButton)
    : CMFCToolBarButton(uiID, iImage, lpszText, bUserButton) {
  CreateFromMenu(hMenu);
}

CMFCToolBarMenuButton::CMFCToolBarMenuButton(const CMFCToolBarMenuButton& src) : CMFCToolBarButton() { CopyFrom(src); }

CMFCToolBarMenuButton::~CMFCToolBarMenuButton() = default;

void CMFCToolBarMenuButton::CopyFrom(const CMFCToolBarButton& src) {
  CMFCToolBarButton::CopyFrom(src);
  // Emptied before the type test, so copying from a plain button leaves no items.
  m_commands.clear();
  const auto* m = dynamic_cast<const CMFCToolBarMenuButton*>(&src);
  if (!m || m == this) return;
  m_nMenuFlags = m->m_nMenuFlags;
  m_pWndMessage = m->m_pWndMessage;
  // Each item is cloned with its own sub-items, so the two buttons share none; an open popup is
  // not carried over.
  for (const auto& c : m->m_commands) m_commands.push_back(std::make_unique<CMFCToolBarMenuButton>(*c));
}

void CMFCToolBarMenuButton::Serialize(CArchive& ar) {
  CMFCToolBarButton::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (DWORD)m_commands.size();
    for (auto& c : m_commands) c->Serialize(ar);
    return;
  }
  DWORD n;
  ar >> n;
  m_commands.clear();
  // Reads at most 4096 items, whatever the count in the archive says. Menu flags are not archived,
  // so the new items have none set.
  for (DWORD i = 0; i < n && i < 4096; ++i) {
    auto c = std::make_unique<CMFCToolBarMenuButton>();
    c->Serialize(ar);
    m_commands.push_back(std::move(c));
  }
}

void CMFCToolBarMenuButton::CreateFromMenu(HMENU hMenu) {
  m_commands.clear();
  if (!hMenu) return;
  int n = ::GetMenuItemCount(hMenu);
  for (int i = 0; i < n; ++i) {
    auto item = std::make_unique<CMFCToolBarMenuButton>();
    UINT state = ::GetMenuState(hMenu, (UINT)i, MF_BYPOSITION);
    char text[512] = "";
    ::GetMenuString(hMenu, (UINT)i, text, sizeof text, MF_BYPOSITION);
    item->m_strText = text;
    item->m_nMenuFlags = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // Sub-menus must be tested first: for them GetMenuState puts the item count in the high byte,
    // and a count of 8 gives 0x800, the value of MF_SEPARATOR.
    if (HMENU sub = ::GetSubMenu(hMenu, i)) {
      item->CreateFromMenu(sub);
      // Marks a sub-menu, so that CreateMenu makes a popup of it even when it has no items.
      item->m_nID = (UINT)-1;
    } else if (state & MF_SEPARATOR) {
      item->m_nStyle = TBBS_SEPARATOR;
    } else {
      item->m_nID = ::GetMenuItemID(hMenu, i);
    }
    m_commands.push_back(std::move(item));
  }
}

// A sub-menu appended with MF_POPUP belongs to its parent, so destroying the returned handle frees
// the whole tree.
HMENU CMFCToolBarMenuButton::CreateMenu() const {
  HMENU h = ::CreatePopupMenu();
  for (const auto& c : m_commands) {
    if (c->IsSeparator()) {
      ::AppendMenu(h, MF_SEPARATOR, 0, nullptr);
    } else if (!c->m_commands.empty() || c->m_nID == (UINT)-1) {
      ::AppendMenu(h, MF_POPUP | MF_STRING | c->m_nMenuFlags, (UINT_PTR)c->CreateMenu(), c->m_strText);
    } else {
      ::AppendMenu(h, MF_STRING | c->m_nMenuFlags, c->m_nID, c->m_strText);
    }
  }
  return h;
}

CMFCPopupMenu* CMFCToolBarMenuButton::CreatePopupMenu() { return new CMFCPopupMenu; }

BOOL CMFCToolBarMenuButton::OnClick(CWnd* pWnd, BOOL) { return OpenPopupMenu(pWnd); }

BOOL CMFCToolBarMenuButton::OpenPopupMenu(CWnd* pWnd) {
  // Comes before the empty test because an override may fill the list here.
  OnBeforeDropDown();
  if (m_commands.empty()) return FALSE;  // a menu button without a list acts as a plain one
  CPoint pt(m_rect.left, m_rect.bottom);
  if (pWnd && pWnd->GetSafeHwnd()) pWnd->ClientToScreen(&pt);
  HMENU h = CreateMenu();
  CMFCPopupMenu* popup = CreatePopupMenu();
  popup->SetParentButton(this);
  m_pPopupMenu = popup;
  // The button's own message window wins; otherwise the bar's command target is used, or null when
  // the bar routes through its frame.
  if (m_pWndMessage) popup->SetMessageWnd(m_pWndMessage);
  else if (auto* bar = dynamic_cast<CMFCToolBar*>(pWnd))
    popup->SetMessageWnd(bar->GetRouteCommandsViaFrame() ? nullptr : bar->GetCommandTarget());
  popup->Create(pWnd, pt.x, pt.y, h);  // closes (and goes) before it returns
  // The popup has deleted itself by now, so the pointer is valid only while Create runs.
  m_pPopupMenu = nullptr;
  ::DestroyMenu(h);
  return TRUE;
}
