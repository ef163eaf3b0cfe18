// The launcher dialog's colour schemes, row heights, context menu and tab drawing.
#include <algorithm>

#include "framelib/CVVisualManager.h"
#include "gdi/CDC.h"
#include "gdi/WinGdi.h"
#include "launcher/CVSvyWinsDlg.h"
#include "mfc/CColorDialog.h"
#include "mfc/CMenu.h"
#include "win32/CommCtrl.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

namespace {

// One fixed scheme, found by command ID less 625: ID 629 gives index 4, button mode 2 on white.
// Colours are in blue, green, red order, so 0x504000 is a dark navy with no red.
struct Scheme {
  int nButtonMode;
  COLORREF clrBack;
};
// 625 to 631
constexpr Scheme kSchemes[] = {{0, 0x80FFFF}, {1, 0x504000}, {2, 0x504000}, {0, 0xFFFFFF},
                               {2, 0xFFFFFF}, {1, 0x3C3C3C}, {2, 0x3C3C3C}};

}  // namespace

// Makes m_clrBack visible everywhere. The brush is replaced before the redraw because OnCtlColor
// hands it out during painting, and the old one is deleted first because a CBrush holds only one
// handle.
void CVSvyWinsDlg::ApplyBkColor() {
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(m_clrBack);
  if (m_pStatus && m_pStatus->GetSafeHwnd()) m_pStatus->SetBkColor(m_clrBack);
  m_wndTab.SetColors(RGB(255, 255, 255), m_clrBack);
  // The status line may not exist yet and the other windows may not be created, so each is tested
  // before it is redrawn.
  for (CWnd* w : std::initializer_list<CWnd*>{this, m_pStatus.get(), &m_wndTab, &m_wndDocPsw, &m_wndPartPsw})
    if (w && w->GetSafeHwnd()) w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CVSvyWinsDlg::ApplyFrameLook() {
  m_nButtonMode = 2;
  UpdateGroupButtons(FALSE);
  m_clrBack = RGB(255, 255, 255);
  // The cast gives null when another visual manager is active, and the white set above then stays.
  if (auto* look = dynamic_cast<CVVisualManager*>(CMFCVisualManager::GetInstance())) m_clrBack = look->GetLookColor();
  ApplyBkColor();
}

// The IDs split into three separate ranges: 625 to 631 index kSchemes, 632 to 634 the heights, and
// 635 is the frame's look. ID 633, for instance, gives index 1 and a height of 29.
void CVSvyWinsDlg::OnScheme(UINT nID) {
  if (nID == ID_WINSDLG_SCHEME_FRAME) {
    ApplyFrameLook();
  } else if (nID >= ID_WINSDLG_ROW_NARROW && nID <= ID_WINSDLG_ROW_WIDE) {
    const int heights[] = {24, 29, 34};
    SetCellHeight(heights[nID - ID_WINSDLG_ROW_NARROW]);
  } else if (nID >= ID_WINSDLG_SCHEME_FIRST && nID < ID_WINSDLG_ROW_NARROW) {
    const Scheme& s = kSchemes[nID - ID_WINSDLG_SCHEME_FIRST];
    // The mode is set before the buttons are updated, so that the update works with the new one.
    m_nButtonMode = s.nButtonMode;
    UpdateGroupButtons(FALSE);
    m_clrBack = s.clrBack;
    ApplyBkColor();
  }
}

void CVSvyWinsDlg::OnBkColor() {
  CColorDialog dlg(m_clrBack, 0, this);
  // Cancelling leaves the colour and the brush untouched.
  if (dlg.DoModal() != IDOK) return;
  m_clrBack = dlg.GetColor();
  ApplyBkColor();
}

void CVSvyWinsDlg::SetCellHeight(int nHeight) {
  MessageBox(SJIS("行高の設定が変更されました。\n変更された設定は再起動後に有効になります。"), nullptr,
             MB_OK | MB_ICONINFORMATION);
  // Only the field changes here: the menu tick moves at once, but the grids got their height in
  // OnInitDialog. The destructor saves the value, and the constructor accepts it only between 16
  // and 96.
  m_nCellHeight = nHeight;
}

std::vector<WinsMenuItem> CVSvyWinsDlg::GetMenuItems() const {
  // A height other than 24 or 29 ticks the wide entry, so a stored 40 shows as wide.
  const UINT row = m_nCellHeight == 24   ? ID_WINSDLG_ROW_NARROW
                   : m_nCellHeight == 29 ? ID_WINSDLG_ROW_STANDARD
                                         : ID_WINSDLG_ROW_WIDE;
  // Only the row height entries can be ticked, since row is one of their three IDs; the schemes
  // show no tick.
  auto item = [&](UINT id, const char* text) { return WinsMenuItem{id, CString(text), id == row}; };
  const WinsMenuItem sep{0, CString(), FALSE};
  return {item(635, SJIS("配色（画面の色）")),
          item(625, SJIS("配色（ZARPH）")),
          sep,
          item(626, SJIS("配色（ネイビー）")),
          item(628, SJIS("配色（ホワイト）")),
          item(630, SJIS("配色（ブラック）")),
          sep,
          item(627, SJIS("配色（ネイビー）単色ボタン")),
          item(629, SJIS("配色（ホワイト）単色ボタン")),
          item(631, SJIS("配色（ブラック）単色ボタン")),
          sep,
          item(617, SJIS("背景色の設定")),
          sep,
          item(632, SJIS("行間（狭い）")),
          item(633, SJIS("行間（標準）")),
          item(634, SJIS("行間（広い）"))};
}

void CVSvyWinsDlg::OnRButtonUp(UINT nFlags, CPoint point) {
  CMenu menu;
  if (menu.CreatePopupMenu()) {
    for (const WinsMenuItem& m : GetMenuItems()) {
      // An ID of 0 is how GetMenuItems marks a separator.
      if (m.nID == 0) menu.AppendMenu(MF_SEPARATOR);
      else menu.AppendMenu(MF_STRING | (m.bChecked ? MF_CHECKED : 0), m.nID, m.strText);
    }
    CPoint at;
    ::GetCursorPos(&at);
    // The menu needs screen coordinates, so the cursor position is used rather than the client
    // point. The choice arrives as a command to this dialog and goes through its message map.
    menu.TrackPopupMenu(TPM_LEFTALIGN, std::max(0, (int)at.x), std::max(0, (int)at.y), this);
    menu.DestroyMenu();
  }
  CVfxDialog::OnRButtonUp(nFlags, point);
}

void CVSvyWinsDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // Other owner-drawn controls are left to the base class; only the tab control is drawn further
  // here.
  CVfxDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
  if (nIDCtl != IDC_TAB || !lpDrawItemStruct || !m_wndTab.GetSafeHwnd()) return;
  char text[100] = "";
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  // One less than the buffer, which starts out empty, so a failed GetItem draws no text.
  item.cchTextMax = 99;
  m_wndTab.GetItem((int)lpDrawItemStruct->itemID, &item);
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!dc) return;
  const CRect rc(lpDrawItemStruct->rcItem);
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  DrawGradientRect(dc, rc, RGB(255, 255, 255), selected ? 0xFFDCC0 : RGB(255, 255, 255), selected, FALSE, TRUE);
  // With centred alignment the x passed to TextOut is the middle of the text: a tab from 100 to
  // 200 draws around 150. Alignment and background mode are put back because the DC is only
  // borrowed.
  const UINT align = dc->SetTextAlign(TA_CENTER | TA_TOP);
  const int mode = dc->SetBkMode(TRANSPARENT);
  dc->TextOut((rc.left + rc.right) / 2, rc.top + 4, text);
  dc->SetBkMode(mode);
  dc->SetTextAlign(align);
}
