/*
 * Runs a tabbed command bar from two menu trees, one for part documents and one for everything
 * else. OnInitDialog loads both trees, ResetTabs turns the top level of the current one into tabs,
 * and ShowTabButtons puts the selected tab's item captions on a fixed row of buttons. A click is
 * traced back by tab and button index to its tree item, which launches a command, at times after
 * handing values to the menu-box library. Tabs, buttons and tree must therefore agree, so
 * ResetTabs has to run again once the active document's kind changes.
 */
#include "frame/XCSvyMenuDlg.h"

#include "documents/CVSvyPartDocument.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "launcher/LaunchCommand.h"
#include "mfc/CButton.h"
#include "mfc/CDataExchange.h"
#include "mfc/CDynLinkLibrary.h"
#include "suite/SuiteLibraries.h"
#include "suite/VfxUtil.h"
#include "win32/Module.h"
#include "win32/WinUser.h"

namespace {

constexpr UINT kCmdOpen = 32774;
// Launched right after the menu-box library was given its values: this one follows a single
// number, the next one a list.
constexpr UINT kCmdMenuBoxValue = 33274;
constexpr UINT kCmdMenuBoxList = 33276;
constexpr UINT kDrawMenuFormat = DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
constexpr int kTabWidth = 100;
constexpr int kTabSlack = 10;  // room kept right of the last tab

// A picture of the module's resources, stretched to the size, shared.
HANDLE ModulePicture(UINT nID, UINT nType, int cx, int cy) {
  HINSTANCE h = AfxFindResourceHandle(MAKEINTRESOURCE(nID), nType == IMAGE_ICON ? RT_ICON : RT_BITMAP);
  return ::LoadImage(h, MAKEINTRESOURCE(nID), nType, cx, cy, LR_SHARED);
}

// The window rectangle of a child in its parent's client coordinates.
CRect ChildRect(CWnd* pParent, CWnd* pChild) {
  // GetWindowRect answers in screen coordinates, while moving a child window needs those of its
  // parent's client area.
  CRect r;
  pChild->GetWindowRect(&r);
  pParent->ScreenToClient(&r);
  return r;
}

}  // namespace

// The command range includes both ends, hence the - 1: eight buttons from 10141 end at 10148.
BEGIN_MESSAGE_MAP(XCSvyMenuDlg, CVfxDialog)
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_COMMAND(XCSvyMenuDlg::IDC_ICON, &XCSvyMenuDlg::OnIconButton)
ON_NOTIFY(TCN_SELCHANGE, XCSvyMenuDlg::IDC_TAB, &XCSvyMenuDlg::OnSelchangeTab)
ON_COMMAND_RANGE(XCSvyMenuDlg::IDC_MENU_FIRST, XCSvyMenuDlg::IDC_MENU_FIRST + XCSvyMenuDlg::kMenuButtons - 1,
                 &XCSvyMenuDlg::OnMenuButton)
END_MESSAGE_MAP()

XCSvyMenuDlg::XCSvyMenuDlg(CWnd* pParent) : CVfxDialog(IDD, pParent) {}

XCSvyMenuDlg::~XCSvyMenuDlg() = default;

void XCSvyMenuDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  // Until this binding m_tabCtrl has no window, which is why the layout and tab methods test
  // GetSafeHwnd first.
  DDX_Control(pDX, IDC_TAB, m_tabCtrl);
}

BOOL XCSvyMenuDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  m_pBkBrush = std::make_unique<CBrush>(::GetSysColor(COLOR_BTNFACE));
  int width = kTabWidth;
  if (!VfxIsNormalSystemDpi()) {
    double fx = 1.0, fy = 1.0;
    VfxGetSystemDpiScalingFactor(&fx, &fy);
    // Adding 0.5 rounds to the nearest pixel: a factor of 1.25 gives 125.5, cut to 125.
    width = (int)(fx * kTabWidth + 0.5);
  }
  // the width goes in, the height stays as the control has it
  CSize old = m_tabCtrl.SetItemSize(CSize(width, 0));
  // SetItemSize answers the size before the call, so this second call puts back the height that
  // the first one passed as 0.
  m_tabCtrl.SetItemSize(CSize(width, old.cy));
  CenterIconButton();
  SetButtonIcon(IDC_ICON, IDI_ICON);
  m_pPartMenu = std::make_unique<CXMenuObj>(XMENU_ROOT, "", 0);
  m_pCadMenu = std::make_unique<CXMenuObj>(XMENU_ROOT, "", 0);
  m_pPartMenu->LoadMenuFile("MenuJknPart.dat");
  m_pCadMenu->LoadMenuFile("MenuJknCad.dat");
  return TRUE;
}

void XCSvyMenuDlg::CenterIconButton() {
  CWnd* pIcon = GetDlgItem(IDC_ICON);
  if (!pIcon || !m_tabCtrl.GetSafeHwnd()) return;
  CRect tab = ChildRect(this, &m_tabCtrl), icon = ChildRect(this, pIcon);
  // Half the room minus half the icon: with the tabs starting at 80 and an icon 36 wide, x is 40 -
  // 18 = 22, leaving 22 on either side.
  const int x = tab.left / 2 - icon.Width() / 2;
  const int y = (tab.top + tab.bottom) / 2 - icon.Height() / 2;
  pIcon->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void XCSvyMenuDlg::SetButtonIcon(UINT nID, UINT nIconID) {
  // the button may be any window object of the class library: only its messages are used
  CWnd* pButton = GetDlgItem(nID);
  if (!pButton) return;
  CSize size(32, 32);
  // Large command images set the icon size; 32 by 32 remains when there is no application or
  // command manager.
  if (CVApp* app = TlkGetApp())
    if (VCmdManager* mgr = app->GetCmdManager(TRELKSYS_PART, true)) size = mgr->GetImageSizeH();
  HICON hIcon = (HICON)ModulePicture(nIconID, IMAGE_ICON, size.cx, size.cy);
  CRect r = ChildRect(this, pButton);
  // The button is resized around its old centre with a margin of 2 on each side: a 32-pixel icon
  // gives a width of 36, so a centre at 50 puts the left edge at 32.
  const CPoint centre = r.CenterPoint();
  const int cx = size.cx + 4, cy = size.cy + 4;
  pButton->SetWindowPos(nullptr, centre.x - cx / 2, centre.y - cy / 2, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // BS_ICON makes the button show the image set by the next message instead of its text.
  pButton->ModifyStyle(0x8B, BS_ICON);
  pButton->SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon);
}

void XCSvyMenuDlg::LayoutControls(CSize size) {
  // The given size is that of the whole window, so the client area is read only after this call.
  SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!m_tabCtrl.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // With a client height of 60 and a tab top of 4, the new bottom is 56.
  CRect tab = ChildRect(this, &m_tabCtrl);
  // as much room below the tabs as above them
  tab.bottom = client.Height() - tab.top;
  m_tabCtrl.MoveWindow(&tab);
  // The icon is centred against the tab control, so it must follow the move.
  CenterIconButton();
  // the display area as a tab row makes it
  m_tabCtrl.SetRedraw(FALSE);
  // The temporary tab gives AdjustRect a row to measure even while the control is empty. It goes
  // in and out at index 0, so existing tabs get their old indexes back, and redrawing is off so
  // that it never shows.
  m_tabCtrl.InsertItem(0, SJIS("データ交換"));
  CRect display = tab;
  m_tabCtrl.AdjustRect(FALSE, &display);
  m_tabCtrl.DeleteItem(0);
  m_tabCtrl.SetRedraw(TRUE);
  for (int i = 0; i < kMenuButtons; ++i) {
    CWnd* pButton = GetDlgItem(IDC_MENU_FIRST + i);
    if (!pButton) continue;
    CRect r = ChildRect(this, pButton);
    // Just the top and bottom change; the buttons keep their horizontal places.
    r.top = display.top + 2;
    r.bottom = display.bottom - 1;
    pButton->MoveWindow(&r);
  }
}

CXMenuObj* XCSvyMenuDlg::GetCurrentMenu() const {
  CVDocument* pDoc = TlkGetActiveDocument(nullptr);
  // The kind is told by class here but by system number in RememberedTab; both tests must agree
  // for the remembered index to belong to this tree.
  if (pDoc && pDoc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) return m_pPartMenu.get();
  return m_pCadMenu.get();
}

// Returns a reference so that OnSelchangeTab can store through it and ResetTabs can read the same
// field.
int& XCSvyMenuDlg::RememberedTab() {
  CVDocument* pDoc = TlkGetActiveDocument(nullptr);
  return pDoc && pDoc->GetSysNo() == TRELKSYS_PART ? m_nPartTab : m_nOtherTab;
}

void XCSvyMenuDlg::ResetTabs() {
  if (!m_tabCtrl.GetSafeHwnd()) return;
  m_tabCtrl.DeleteAllItems();
  CXMenuObj* pMenu = GetCurrentMenu();
  const int n = pMenu ? pMenu->GetCount() : 0;
  // A tab's index equals its index in the tree; ShowTabButtons and OnMenuButton look items up by
  // it.
  for (int i = 0; i < n; ++i) m_tabCtrl.InsertItem(i, pMenu->GetAt(i)->m_strCaption);
  if (n > 0) {
    CRect tab, last;
    m_tabCtrl.GetWindowRect(&tab);
    m_tabCtrl.GetItemRect(n - 1, &last);
    // The item rectangle is relative to the tab control, so it is moved to screen coordinates to
    // be compared with the control's window rectangle.
    m_tabCtrl.ClientToScreen(&last);
    // widen to the last tab; never shrink
    const int grow = last.right + kTabSlack - tab.right;
    // If the last tab ends at 540 and the control at 500, grow is 540 + 10 - 500 = 50. The dialog
    // widens by the same amount, which keeps the room right of the control.
    if (grow > 0) {
      m_tabCtrl.SetWindowPos(nullptr, 0, 0, tab.Width() + grow, tab.Height(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      CRect dlg;
      GetWindowRect(&dlg);
      SetWindowPos(nullptr, 0, 0, dlg.Width() + grow, dlg.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // With no tabs there is nothing to select; this call just hides every button.
  if (n == 0) {
    ShowTabButtons(pMenu);
    return;
  }
  // Selecting a tab from code sends no TCN_SELCHANGE, so the buttons have to be filled by the call
  // that follows.
  m_tabCtrl.SetCurSel(TlkGetActiveDocument(nullptr) ? RememberedTab() : 0);
  ShowTabButtons(pMenu);
}

void XCSvyMenuDlg::ShowTabButtons(CXMenuObj* pMenu) {
  // Hiding all first keeps a tab with few items from showing leftovers of the tab before it.
  for (int i = 0; i < kMenuButtons; ++i)
    if (CWnd* pButton = GetDlgItem(IDC_MENU_FIRST + i)) pButton->ShowWindow(SW_HIDE);
  const int sel = m_tabCtrl.GetSafeHwnd() ? m_tabCtrl.GetCurSel() : -1;
  if (!pMenu || sel < 0 || sel >= pMenu->GetCount()) return;
  CXMenuObj* pTab = pMenu->GetAt(sel);
  // Items past the eighth have no button and cannot be reached from here.
  for (int i = 0; i < pTab->GetCount() && i < kMenuButtons; ++i) {
    CWnd* pButton = GetDlgItem(IDC_MENU_FIRST + i);
    if (!pButton) continue;
    pButton->SetWindowText(pTab->GetAt(i)->m_strCaption);
    pButton->ShowWindow(SW_SHOW);
  }
}

void XCSvyMenuDlg::OnSelchangeTab(NMHDR*, LRESULT* pResult) {
  if (TlkGetActiveDocument(nullptr)) {
    RememberedTab() = m_tabCtrl.GetCurSel();
    ShowTabButtons(GetCurrentMenu());
  }
  if (pResult) *pResult = 0;
}

void XCSvyMenuDlg::OnMenuButton(UINT nID) {
  if (!TlkGetActiveDocument(nullptr)) return;
  CWnd* pButton = GetDlgItem(nID);
  CRect r;
  // The screen rectangle of the pressed button tells the menu box where to show.
  if (pButton) pButton->GetWindowRect(&r);
  CXMenuObj* pMenu = GetCurrentMenu();
  const int sel = m_tabCtrl.GetCurSel();
  if (!pMenu || sel < 0 || sel >= pMenu->GetCount()) return;
  CXMenuObj* pTab = pMenu->GetAt(sel);
  // Control numbers follow the item order: 10143 - 10141 = 2, the tab's third item.
  const int i = (int)nID - (int)IDC_MENU_FIRST;
  if (i < 0 || i >= pTab->GetCount()) return;
  CXMenuObj* pItem = pTab->GetAt(i);
  switch (pItem->m_nKind) {
    case XMENU_LIST: {
      CDWordArray commands;
      for (int k = 0; k < pItem->GetCount(); ++k) commands.Add(pItem->GetAt(k)->m_dwValue);
      // The values must be handed over before the command is launched, since the command itself
      // carries none of them.
      CallSetMenuBoxParamMulti(commands, &r);
      RunCommand(kCmdMenuBoxList);
      break;
    }
    case XMENU_BOX:
      CallSetMenuBoxParam(pItem->m_dwValue, &r);
      RunCommand(kCmdMenuBoxValue);
      break;
    case XMENU_COMMAND: RunCommand(pItem->m_dwValue); break;
    default: break;
  }
}

void XCSvyMenuDlg::OnIconButton() { RunCommand(kCmdOpen); }

void XCSvyMenuDlg::RunCommand(DWORD nCmdID) { LaunchCommand(nCmdID); }

// Returning TRUE ends the message here, before the base class's dialog handling can take Escape as
// cancel.
BOOL XCSvyMenuDlg::PreTranslateMessage(MSG* pMsg) {
  // Escape never closes the bar's dialog
  if (pMsg->message == WM_KEYDOWN && (::GetKeyState(VK_ESCAPE) & 0x8000)) return TRUE;
  return CVfxDialog::PreTranslateMessage(pMsg);
}

void XCSvyMenuDlg::OnDestroy() {
  // Once these are gone OnCtlColor falls back to the base class and GetCurrentMenu answers null,
  // which its users test for.
  m_pBkBrush.reset();
  m_pPartMenu.reset();
  m_pCadMenu.reset();
  CVfxDialog::OnDestroy();
}

HBRUSH XCSvyMenuDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The dialog keeps ownership of the brush; the system merely paints with it.
  if (m_pBkBrush) return (HBRUSH)m_pBkBrush->GetSafeHandle();
  return CVfxDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void XCSvyMenuDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (nIDCtl >= (int)IDC_MENU_FIRST && nIDCtl < (int)IDC_MENU_FIRST + kMenuButtons) {
    DrawMenuButton((UINT)nIDCtl, lpDrawItemStruct);
    return;
  }
  CVfxDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
}

void XCSvyMenuDlg::DrawMenuButton(UINT nID, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  CWnd* pButton = GetDlgItem(nID);
  if (!pDC || !pButton) return;
  CRect item(lpDrawItemStruct->rcItem);
  CString caption;
  // The caption comes from the button's window text, where ShowTabButtons put it, so drawing needs
  // no look at the tree.
  pButton->GetWindowText(caption);
  CRect wr;
  pButton->GetWindowRect(&wr);
  HBITMAP hFace = (HBITMAP)ModulePicture(IDB_FACE, IMAGE_BITMAP, wr.Width(), wr.Height());
  if (hFace) {
    pDC->DrawState(item.TopLeft(), item.Size(), hFace, DST_BITMAP);
    ::DeleteObject(hFace);
  }
  pDC->SetTextColor((lpDrawItemStruct->itemState & ODS_SELECTED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
  pDC->SetBkColor(RGB(240, 240, 240));
  DrawMenuText(pDC, caption, &item, kDrawMenuFormat);
}

void DrawMenuText(CDC* pDC, const CString& strText, LPCRECT lpRect, UINT nFormat) {
  if (!pDC || !lpRect) return;
  CRect rc(lpRect);
  if (!(nFormat & DT_SINGLELINE)) {
    pDC->DrawText(strText, &rc, nFormat);
    return;
  }
  const CSize ext = pDC->GetTextExtent(strText);
  int x = rc.left, y = rc.top;
  // Centring splits the spare room: a text 60 wide in a rectangle from 0 to 100 starts at 20.
  if (nFormat & DT_CENTER) x = rc.left + (rc.Width() - ext.cx) / 2;
  else if (nFormat & DT_RIGHT) x = rc.right - ext.cx;
  if (nFormat & DT_VCENTER) y = rc.top + (rc.Height() - ext.cy) / 2;
  else if (nFormat & DT_BOTTOM) y = rc.bottom - ext.cy;
  // TextOut reads its point according to the context's alignment, so top-left is forced to match x
  // and y and the caller's setting is put back afterwards.
  const UINT old = pDC->SetTextAlign(TA_LEFT | TA_TOP);
  pDC->TextOut(x, y, strText);
  pDC->SetTextAlign(old);
}

namespace {

// Loads the menu-box library for one call of its entry; the user hears which part is missing.
template <class F, class... A>
int CallMenuBox(const char* entry, A&&... args) {
  HMODULE h = ::LoadLibrary(SVYMENUBOX_LIBNAME);
  if (!h) {
    AfxMessageBox("Dll not opensucsess");
    return 0;
  }
  // The cast is unchecked: F must match the signature the library exports under this name.
  F f = reinterpret_cast<F>(::GetProcAddress(h, entry));
  if (!f) {
    AfxMessageBox("Event not opensucsess");
    ::FreeLibrary(h);
    return 0;
  }
  // The answer is kept in a local because the library is released before returning.
  const int r = f(static_cast<A&&>(args)...);
  ::FreeLibrary(h);
  return r;
}

}  // namespace

int CallSetMenuBoxParam(DWORD dwValue, LPCRECT lpRect) {
  return CallMenuBox<PFN_SetMenuBoxParam>("SetMenuBoxParam", (UINT)dwValue, lpRect);
}

int CallSetMenuBoxParamMulti(const CDWordArray& commands, LPCRECT lpRect) {
  return CallMenuBox<PFN_SetMenuBoxParamMulti>("SetMenuBoxParamMulti", commands, lpRect);
}
