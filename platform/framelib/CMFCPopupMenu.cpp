#include "framelib/CMFCPopupMenu.h"

#include "framelib/CFrameWnd.h"
#include "framelib/CMFCToolBarMenuButton.h"

IMPLEMENT_DYNAMIC(CMFCPopupMenuBar, CMFCToolBar)
IMPLEMENT_DYNAMIC(CMFCPopupMenu, CWnd)

CMFCPopupMenu* CMFCPopupMenu::s_pActive = nullptr;

CMFCPopupMenuBar::CMFCPopupMenuBar() = default;
CMFCPopupMenuBar::~CMFCPopupMenuBar() = default;

BOOL CMFCPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL) {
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
  if (s_pActive == this) s_pActive = nullptr;
}

namespace {
CFrameWnd* FrameOf(CWnd* w) {
  // the frame that holds the window (a bar floating in its mini frame too)
  for (; w; w = w->GetParent())
    if (auto* f = dynamic_cast<CFrameWnd*>(w)) return f;
  return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}
}  // namespace

BOOL CMFCPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL) {
  m_pParentWnd = pWndParent;
  m_wndMenuBar.ImportFromMenu(hMenu, TRUE);
  CMFCPopupMenu* outer = s_pActive;
  s_pActive = this;
  CFrameWnd* frame = FrameOf(pWndParent);
  BOOL shown = frame ? frame->OnShowPopupMenu(this) : TRUE;
  if (shown && m_wndMenuBar.GetCount() > 0) {
    HMENU h = m_wndMenuBar.ExportToMenu();
    CWnd* owner = m_pMessageWnd ? m_pMessageWnd : (frame ? (CWnd*)frame : pWndParent);
    m_nChosen = (UINT)::TrackPopupMenu(h, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr,
                                       nullptr);
    ::DestroyMenu(h);
    if (m_nChosen) {
      if (m_pMessageWnd) m_pMessageWnd->SendMessage(WM_COMMAND, m_nChosen, 0);
      else OnCmdMsg(m_nChosen, CN_COMMAND, nullptr, nullptr);
    }
  } else {
    shown = FALSE;
  }
  s_pActive = outer;
  if (m_bAutoDelete) delete this;
  return shown;
}

BOOL CMFCPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pMessageWnd) return m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  CFrameWnd* frame = FrameOf(m_pParentWnd);
  if (!frame) return FALSE;
  if (nCode == CN_COMMAND && !pExtra && !pHandlerInfo) {
    // a chosen command reaches the frame as a menu's would
    frame->SendMessage(WM_COMMAND, nID, 0);
    return TRUE;
  }
  return frame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
