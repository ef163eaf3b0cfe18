/*
 * Shows a popup menu whose items can be changed and updated just before it opens. Create imports a
 * menu into a bar of buttons, lets the frame alter them, asks the command handlers for each item's
 * state, and exports the result to a fresh system menu. The chosen command then goes through
 * OnCmdMsg to the message window or the frame. Create runs until the menu closes, and s_pActive
 * names the popup in progress meanwhile.
 */
#include "framelib/CMFCPopupMenu.h"

#include "framelib/CFrameWnd.h"
#include "framelib/CMFCToolBarMenuButton.h"
#include "mfc/CCmdUI.h"

IMPLEMENT_DYNAMIC(CMFCPopupMenuBar, CMFCToolBar)
IMPLEMENT_DYNAMIC(CMFCPopupMenu, CWnd)

CMFCPopupMenu* CMFCPopupMenu::s_pActive = nullptr;

CMFCPopupMenuBar::CMFCPopupMenuBar() = default;
CMFCPopupMenuBar::~CMFCPopupMenuBar() = default;

BOOL CMFCPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL) {
  // The old buttons go even when the handle is null, so a failed import leaves an empty bar.
  RemoveAllButtons();
  if (!hMenu) return FALSE;
  // the items as menu buttons: sub-menus keep their items
  CMFCToolBarMenuButton all;
  all.CreateFromMenu(hMenu);
  for (const auto& c : all.GetCommands()) {
    if (c->IsSeparator()) InsertSeparator();
    else InsertButton(*c);
  }
  return TRUE;
}

// The caller owns the returned menu and must destroy it; destroying it also destroys the sub-menus
// attached here.
HMENU CMFCPopupMenuBar::ExportToMenu() const {
  CMFCToolBarMenuButton all;
  HMENU h = ::CreatePopupMenu();
  for (int i = 0; i < GetCount(); ++i) {
    const CMFCToolBarButton* b = GetButton(i);
    if (b->IsSeparator()) {
      ::AppendMenu(h, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const auto* m = dynamic_cast<const CMFCToolBarMenuButton*>(b);
    // Flags kept from the imported menu are combined with the button's current style, so an item
    // is greyed or checked if either one says so.
    UINT flags = m ? m->m_nMenuFlags : 0;
    if (b->m_nStyle & TBBS_DISABLED) flags |= MF_GRAYED;
    if (b->m_nStyle & TBBS_CHECKED) flags |= MF_CHECKED;
    if (m && !m->GetCommands().empty())
      ::AppendMenu(h, MF_POPUP | MF_STRING | flags, (UINT_PTR)m->CreateMenu(), b->m_strText);
    else ::AppendMenu(h, MF_STRING | flags, b->m_nID, b->m_strText);
  }
  return h;
}

CMFCPopupMenu::CMFCPopupMenu() = default;

CMFCPopupMenu::~CMFCPopupMenu() {
  // Keeps the static pointer from outliving the popup it names.
  if (s_pActive == this) s_pActive = nullptr;
}

namespace {
CFrameWnd* FrameOf(CWnd* w) {
  // the frame that holds the window (a bar floating in its mini frame too)
  for (; w; w = w->GetParent())
    if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
  // Without a frame among the parents the main window is used, and the result is null if that is
  // not a frame either.
  return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}
}  // namespace

namespace {
// The state of a popup item's command, asked before the popup shows.
class ItemCmdUI : public CCmdUI {
 public:
  CMFCToolBarButton* m_pItem = nullptr;
  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    m_pItem->m_nStyle = bOn ? (m_pItem->m_nStyle & ~TBBS_DISABLED) : (m_pItem->m_nStyle | TBBS_DISABLED);
    // The imported grey flags are cleared in both cases. ExportToMenu adds them to the button
    // style, so an item that was grey in the source menu would otherwise stay grey after being
    // enabled.
    if (auto* m = dynamic_cast<CMFCToolBarMenuButton*>(m_pItem)) m->m_nMenuFlags &= ~(UINT)(MF_GRAYED | MF_DISABLED);
  }
  void SetCheck(int nCheck) override {
    m_pItem->m_nStyle = nCheck ? (m_pItem->m_nStyle | TBBS_CHECKED) : (m_pItem->m_nStyle & ~TBBS_CHECKED);
    if (auto* m = dynamic_cast<CMFCToolBarMenuButton*>(m_pItem)) m->m_nMenuFlags &= ~(UINT)MF_CHECKED;
  }
  void SetText(LPCTSTR lpszText) override { m_pItem->m_strText = lpszText ? lpszText : ""; }
};
}  // namespace

BOOL CMFCPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL) {
  m_pParentWnd = pWndParent;
  m_wndMenuBar.ImportFromMenu(hMenu, TRUE);
  // The previous popup is remembered and put back at the end, so one popup may be opened while
  // another is running.
  CMFCPopupMenu* outer = s_pActive;
  s_pActive = this;
  CFrameWnd* frame = FrameOf(pWndParent);
  BOOL shown = frame ? frame->OnShowPopupMenu(this) : TRUE;
  // The count is read after the frame has had its say, since it may have added or removed items.
  if (shown && m_wndMenuBar.GetCount() > 0) {
    // the items' states from their handlers, as the user sees them
    for (int i = 0; i < m_wndMenuBar.GetCount(); ++i) {
      CMFCToolBarButton* item = m_wndMenuBar.GetButton(i);
      if (item->IsSeparator() || item->m_nID == 0 || item->m_nID == (UINT)-1) continue;
      ItemCmdUI ui;
      ui.m_pItem = item;
      ui.m_nID = item->m_nID;
      ui.m_nIndex = (UINT)i;
      OnCmdMsg(item->m_nID, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr);
    }
    HMENU h = m_wndMenuBar.ExportToMenu();
    CWnd* owner = m_pMessageWnd ? m_pMessageWnd : (frame ? (CWnd*)frame : pWndParent);
    // The call waits for the user and returns the chosen id, or 0 when the menu is dismissed. It
    // sends no command itself, which is why OnCmdMsg is called afterwards.
    m_nChosen = (UINT)::TrackPopupMenu(h, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr,
                                       nullptr);
    ::DestroyMenu(h);
    if (m_nChosen) OnCmdMsg(m_nChosen, CN_COMMAND, nullptr, nullptr);
  } else {
    shown = FALSE;
  }
  s_pActive = outer;
  // With m_bAutoDelete set the object is gone when Create returns, so a caller that wants to read
  // m_nChosen must clear the flag first. The result is a local variable and survives the deletion.
  if (m_bAutoDelete) delete this;
  return shown;
}

BOOL CMFCPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  CWnd* target = m_pMessageWnd ? m_pMessageWnd : FrameOf(m_pParentWnd);
  if (!target) return FALSE;
  // A plain command is sent as a message and counts as handled whatever the window does with it.
  // Other requests, such as the state queries from Create, go straight into the target's routing
  // and return its answer.
  if (nCode == CN_COMMAND && !pExtra && !pHandlerInfo) {
    // a chosen command reaches its window as a menu's would
    target->SendMessage(WM_COMMAND, nID, 0);
    return TRUE;
  }
  return target->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
