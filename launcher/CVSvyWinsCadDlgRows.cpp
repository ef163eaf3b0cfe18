// The CAD palette's attribute and snap rows: their fixed tables, their buttons, the snap
// states the frame reports and the commands the buttons give.
#include <cstdio>

#include "dem/DemAttr.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsCadDlg.h"
#include "launcher/LaunchCommand.h"
#include "launcher/XAtrButton.h"
#include "launcher/XSnpButton.h"
#include "mfc/CToolTipCtrl.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"

namespace {

// An nCmd of 0 marks a row that opens a picker instead of giving a command; nKind then selects the
// picker through GetPicker.
struct AttrRow {
  UINT nCmd;
  const char* pszTip;  // UTF-8
  int nKind;
};
// The index is the button's offset from IDC_ATTR_FIRST and also picks its picture, so moving a row
// changes both which control it drives and which bitmap it loads.
const AttrRow kAttrRows[CVSvyWinsCadDlg::kRowButtons] = {
    {0, "レイヤ", XAtrButton::kLayer},
    {0, "線種", XAtrButton::kPenPat},
    {0, "線幅", XAtrButton::kPenWidth},
    {0, "色", XAtrButton::kColor},
    {32827, "補助図形モード", XAtrButton::kAux},
    {32828, "スポイト図形属性", XAtrButton::kCommand},
    {33596, "表示フィルタ", XAtrButton::kCommand},
    {33147, "図形基本属性", XAtrButton::kCommand},
    {33270, "作図・編集設定", XAtrButton::kCommand},
};

struct SnapRow {
  UINT nCmd;
  const char* pszTip;  // UTF-8
};
// OnSnapButton treats row 0 as the free/auto switch, so that row must stay first. A command added
// here also needs a case in SnapOn, or its button never shows as on.
const SnapRow kSnapRows[CVSvyWinsCadDlg::kRowButtons] = {
    {33108, "フリー/オート切り替え"},
    {33127, "グリッド"},
    {33128, "端点"},
    {33129, "線上"},
    {33130, "中点"},
    {33131, "交点"},
    {33132, "点パーツ"},
    {33133, "ラスタ"},
    {33135, "新点対象外"},
};

// The snap switch's command given while the free/auto button is on.
constexpr UINT kSnapAutoOnCmd = 33114;
// Must equal the display-filter row's number in kAttrRows, because OnAttrButton recognises the row
// by it.
constexpr UINT kDrawFilterCmd = 33596;

// A numbered picture of a row: "\\<base><row + 1, three digits><suffix>.bmp".
CString RowPicture(const char* base, int nRow, const char* suffix = "") {
  // Row 0 of "winsatr" gives "\winsatr001.bmp"; row 8 of "winssnp" with "ex" gives
  // "\winssnp009ex.bmp". A name over 63 characters is cut short.
  char name[64];
  std::snprintf(name, sizeof name, "\\%s%03d%s.bmp", base, nRow + 1, suffix);
  return TrelkIni().GetTrelkPath(TRELKPATH_BITMAP) + name;
}

}  // namespace

// Fills only the empty slots, so a repeated call leaves attached buttons alone and tries again for
// those that failed before.
void CVSvyWinsCadDlg::CreateRowButtons() {
  for (int i = 0; i < kRowButtons; ++i) {
    if (!m_pAtrButton[i]) {
      auto b = std::make_unique<XAtrButton>(kAttrRows[i].nKind);
      // A button moves into the member array only once its control is subclassed. On failure the
      // unique_ptr destroys it and the slot stays null, which is why the other methods test each
      // slot.
      if (b->SubclassDlgItem(IDC_ATTR_FIRST + i, this)) {
        b->LoadBitmapFile(RowPicture("winsatr", i));
        b->Invalidate(TRUE);
        m_pAtrButton[i] = std::move(b);
      }
    }
    if (!m_pSnpButton[i]) {
      auto b = std::make_unique<XSnpButton>();
      if (b->SubclassDlgItem(IDC_SNAP_FIRST + i, this)) {
        b->LoadBitmapFile(RowPicture("winssnp", i));
        b->LoadExBitmapFile(RowPicture("winssnp", i, "ex"));
        b->Invalidate(TRUE);
        m_pSnpButton[i] = std::move(b);
      }
    }
  }
}

void CVSvyWinsCadDlg::AddRowTips() {
  if (!m_pToolTip) return;
  for (int i = 0; i < kRowButtons; ++i) {
    if (m_pSnpButton[i]) m_pToolTip->AddTool(m_pSnpButton[i].get(), svy::Utf8ToCp932(kSnapRows[i].pszTip).c_str());
    if (m_pAtrButton[i]) m_pToolTip->AddTool(m_pAtrButton[i].get(), svy::Utf8ToCp932(kAttrRows[i].pszTip).c_str());
  }
}

void CVSvyWinsCadDlg::UpdateAttrTips() {
  if (!m_pToolTip) return;
  for (auto& b : m_pAtrButton) {
    // The test relies on the numeric order of XAtrButton's kinds. A button outside the range keeps
    // the fixed tip given by AddRowTips.
    if (!b || b->GetKind() < XAtrButton::kColor || b->GetKind() > XAtrButton::kAux) continue;
    CString text;
    // UpdateAttr both fills the text and decides whether it is used; on false the present tip
    // stays.
    if (b->UpdateAttr(text)) m_pToolTip->UpdateTipText(text, b.get());
  }
}

void CVSvyWinsCadDlg::UpdateAttrButtons() {
  if (!TlkGetMainWnd()) return;
  for (auto& b : m_pAtrButton)
    if (b && b->GetSafeHwnd() && b->GetKind() >= XAtrButton::kColor) b->Invalidate(TRUE);
  UpdateAttrTips();
}

// The free/auto button is on in mode 0, whatever the flags; each other button follows one bit of
// wFlags. With wFlags 0x42, 33128 (0x2) and 33132 (0x40) are on. No row here uses bit 0x20.
bool CVSvyWinsCadDlg::SnapOn(UINT nCmd, WORD wMode, WORD wFlags) {
  switch (nCmd) {
    case 33108: return wMode == 0;
    case 33127: return wFlags & 0x1;
    case 33128: return wFlags & 0x2;
    case 33129: return wFlags & 0x4;
    case 33130: return wFlags & 0x8;
    case 33131: return wFlags & 0x10;
    case 33132: return wFlags & 0x40;
    case 33133: return wFlags & 0x80;
    case 33135: return wFlags & 0x100;
  }
  return false;
}

// The states set here also matter to OnSnapButton, which reads the one of row 0 to choose its
// command.
void CVSvyWinsCadDlg::SetSnapStates(WORD wMode, WORD wFlags) {
  for (int i = 0; i < kRowButtons; ++i)
    if (m_pSnpButton[i]) m_pSnpButton[i]->SetOnState(SnapOn(kSnapRows[i].nCmd, wMode, wFlags));
}

void CVSvyWinsCadDlg::OnSnapButton(UINT nID) {
  // The cast turns an ID below the first into a negative row, so the range check catches both
  // ends.
  const int row = (int)(nID - IDC_SNAP_FIRST);
  if (row < 0 || row >= kRowButtons) return;
  CWnd* main = TlkGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return;
  UINT cmd = kSnapRows[row].nCmd;
  // Row 0 sends 33108 while its button is off and 33114 while it is on. The button is not switched
  // here; its state changes through SetSnapStates.
  if (row == 0 && m_pSnpButton[0] && m_pSnpButton[0]->GetOnState()) cmd = kSnapAutoOnCmd;
  // SendMessage returns only after the main window has handled the command.
  main->SendMessage(WM_COMMAND, (WPARAM)(cmd & 0xFFFF), 0);
}

void CVSvyWinsCadDlg::OnAttrButton(UINT nID) {
  const int row = (int)(nID - IDC_ATTR_FIRST);
  if (row < 0 || row >= kRowButtons) return;
  const UINT cmd = kAttrRows[row].nCmd;
  if (cmd == kDrawFilterCmd) return;  // the display-filter pane is the frame's to show
  if (cmd != 0) {
    LaunchCommand(cmd);
    return;
  }
  if (XAtrButton* b = m_pAtrButton[row].get(); b && b->GetSafeHwnd()) {
    CRect rc;
    b->GetWindowRect(&rc);
    OpenPicker(b->GetKind(), rc);
  }
}

// Returns a member of the dialog, so the caller must not delete it. Null means the kind has no
// picker, and OpenPicker then does nothing.
CDAButton* CVSvyWinsCadDlg::GetPicker(int nKind) {
  switch (nKind) {
    case XAtrButton::kColor: return &m_pickColor;
    case XAtrButton::kLayer: return &m_pickLayer;
    case XAtrButton::kPenWidth: return &m_pickPenWidth;
    case XAtrButton::kPenPat: return &m_pickPenPat;
  }
  return nullptr;
}

namespace {

constexpr BYTE kHidden = 4;  // a record left out of the pickers

}  // namespace

// Refills the picker from the active attributes at each opening, then selects the frame's current
// value, so nothing from an earlier opening is left in the list.
void CVSvyWinsCadDlg::OpenPicker(int nKind, const CRect& rcScreen) {
  CVFrameWnd* frame = XAtrButton::MainFrame();
  const DemAttr* attr = XAtrButton::ActiveAttr();
  CDAButton* picker = GetPicker(nKind);
  if (!frame || !attr || !picker) return;
  const CURGRAPHICDATA& cur = frame->GetCurrentGraphicData();
  switch (nKind) {
    case XAtrButton::kColor:
      m_pickColor.RemoveAllColors();
      // Items carry their index in the attribute table, not their place in the list. With record 1
      // hidden the picker holds 0 and 2, and OnPicked can store the chosen 2 as it is.
      for (size_t i = 0; i < attr->Color().size(); ++i)
        if (!(attr->Color()[i].bFlag & kHidden)) m_pickColor.AddColor((int)i, attr->Color()[i].rgb, 0);
      m_pickColor.SetSelectNo(cur.nColor);
      break;
    case XAtrButton::kLayer: {
      // The switch changes only the text shown; the layer's number stays the same.
      const bool byLabel = attr->Record().bLayerByLabel != 0;
      m_pickLayer.ClearLayerInfo();
      for (size_t i = 0; i < attr->Layer().size(); ++i) {
        const DEMATTR_LAYER& r = attr->Layer()[i];
        if (!(r.bFlag & kHidden)) m_pickLayer.AppendLayerInfo((int)i, 0, byLabel ? r.strLabel : r.strName);
      }
      m_pickLayer.SetSelectNo(cur.nLayer);
      break;
    }
    case XAtrButton::kPenPat:
      m_pickPenPat.ClearPenPatInfo();
      for (size_t i = 0; i < attr->PenPat().size(); ++i) {
        const DEMATTR_PENPAT& r = attr->PenPat()[i];
        if (!(r.bFlag & kHidden)) m_pickPenPat.AppendPenPatInfo((int)i, r.bCode, 0, r.strName);
      }
      m_pickPenPat.SetSelectNo(cur.nPattern);
      break;
    case XAtrButton::kPenWidth:
      m_pickPenWidth.ClearPenThkInfo();
      for (size_t i = 0; i < attr->PenWidth().size(); ++i) {
        const DEMATTR_PENWIDTH& r = attr->PenWidth()[i];
        if (!(r.bFlag & kHidden)) m_pickPenWidth.AppendPenThkInfo((int)i, r.dWidth, r.bCode, r.strName);
      }
      m_pickPenWidth.SetSelectNo(cur.nWidth);
      break;
  }
  picker->DropDown(&rcScreen, this, this, 1);
}

void CVSvyWinsCadDlg::OnPicked(UINT nID) {
  CVFrameWnd* frame = XAtrButton::MainFrame();
  if (!frame) return;
  // A reference into the frame's own data: the cases below change it in place, and the call at the
  // end applies it.
  CURGRAPHICDATA& cur = frame->GetCurrentGraphicData();
  switch (nID) {
    case IDC_PICK_COLOR: cur.nColor = m_pickColor.GetSelectNo(); break;
    case IDC_PICK_PENPAT: cur.nPattern = m_pickPenPat.GetSelectNo(); break;
    case IDC_PICK_PENWIDTH: cur.nWidth = m_pickPenWidth.GetSelectNo(); break;
    case IDC_PICK_LAYER: {
      cur.nLayer = m_pickLayer.GetSelectNo();
      const DemAttr* attr = XAtrButton::ActiveAttr();
      // When pens follow the layer, picking a layer also replaces the current colour and pattern;
      // the width is left as it was.
      if (attr && attr->Record().bPenFollowLayer && !attr->Layer().empty()) {
        // A layer number outside the table, such as -1, takes its pens from layer 0, while
        // cur.nLayer keeps the picked number.
        const size_t no = cur.nLayer >= 0 && (size_t)cur.nLayer < attr->Layer().size() ? (size_t)cur.nLayer : 0;
        cur.nColor = attr->Layer()[no].wColor;
        cur.nPattern = attr->Layer()[no].wPenPat;
        // Keeps the two other pickers in step with the values just taken from the layer.
        m_pickColor.SetSelectNo(cur.nColor);
        m_pickPenPat.SetSelectNo(cur.nPattern);
      }
      break;
    }
    // An unknown ID returns before the apply call, so the frame is not refreshed for nothing.
    default: return;
  }
  frame->ApplyCurrentGraphicData(TRUE);
}
