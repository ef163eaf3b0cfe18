/*
 * Runs the small note windows over the main window: each reads its text, colour, place and dates
 * from its INI file when constructed, lets the user drag, edit, colour or delete it, and goes back
 * to the file only through SaveSettings. LoadSettings fills the members before a window exists,
 * OnInitDialog puts them on the window, and from then on OnMove and OnSize copy the window's place
 * back into the members. The text passes through a hidden edit control that ShowEdit opens and the
 * loss of focus closes. MsgDlgBarArray owns the sheets and saves them when it goes.
 */
#include "frame/MsgDlgBar.h"

#include <climits>
#include <cstdlib>

#include "frame/CVSvyFrameWnd.h"
#include "frame/MsgPrpDlg.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "mfc/CCmdUI.h"
#include "mfc/CColorDialog.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "ole/COleDateTime.h"
#include "suite/MenuJknLine.h"
#include "suite/TrelkIni.h"
#include "suite/VCmdIni.h"
#include "suite/VfxUtil.h"
#include "win32/Clock.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

namespace {

constexpr const char* kSection = "MSGDLGBAR";
constexpr DWORD kReadBuffer = 255;

CString IniColorPath() { return TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\MSGDLGBAR.INI"; }

CString ReadText(LPCSTR file, LPCSTR section, LPCSTR key, LPCSTR def) {
  char buf[kReadBuffer] = {};
  GetPrivateProfileString(section, key, def, buf, kReadBuffer, file);
  return CString(buf);
}

// A number as its text is read with the default's text, then as atoi reads it.
int ReadNumber(LPCSTR file, LPCSTR section, LPCSTR key, int def) {
  CString text;
  text.Format("%d", def);
  return MenuJknNumber(ReadText(file, section, key, text));
}

// The colour's components read over it, each keeping only its low 8 bits.
COLORREF ReadColor(LPCSTR file, LPCSTR section, LPCSTR r, LPCSTR g, LPCSTR b, COLORREF color) {
  // Each component falls back on its own, so a file holding only one of the three keys changes
  // just that part of the colour. The mask wraps odd numbers instead of refusing them: 300 becomes
  // 44 and -1 becomes 255.
  int cr = ReadNumber(file, section, r, GetRValue(color));
  int cg = ReadNumber(file, section, g, GetGValue(color));
  int cb = ReadNumber(file, section, b, GetBValue(color));
  return RGB(cr & 0xFF, cg & 0xFF, cb & 0xFF);
}

std::string Decimal(long long v) { return std::to_string(v); }

// a + b held at the int limits: a place read from a file may lie anywhere
int AddClamped(long long a, long long b) {
  // The sum is formed in 64 bits, where two int values cannot overflow, and only then narrowed:
  // INT_MAX + 10 gives INT_MAX instead of wrapping to a negative place.
  long long v = a + b;
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

const char* NotRegistered() { return SJIS("未登録"); }

}  // namespace

COLORREF MsgDlgBarBuiltInColor(BOOL bSystem) { return bSystem ? RGB(255, 255, 0) : RGB(128, 255, 0); }

void ReadMsgDlgBarIniColor(COLORREF& color, BOOL bSystem) {
  color = ReadColor(IniColorPath(), bSystem ? "SysSetting" : "BndSetting", "ColR", "ColG", "ColB", color);
}

void WriteMsgDlgBarIniColor(COLORREF color, BOOL bSystem) {
  svy::WritePrivateProfileKeys(
      bSystem ? "SysSetting" : "BndSetting",
      {{"ColR", Decimal(GetRValue(color))}, {"ColG", Decimal(GetGValue(color))}, {"ColB", Decimal(GetBValue(color))}},
      IniColorPath());
}

COLORREF MsgDlgBarTextColor(COLORREF back) {
  // The weights add up to 1, so the result stays in 0 to 255. The built-in yellow gives 225 and
  // the yellow-green 187, both with black text; pure red gives 76 and takes white.
  int luminance = (int)(0.299 * GetRValue(back) + 0.587 * GetGValue(back) + 0.114 * GetBValue(back));
  return luminance > 128 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

CString MsgDlgBarNowText() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  // an invalid date formats as the class library's "Invalid DateTime"
  return COleDateTime(st).Format(0, LANG_USER_DEFAULT);
}

CString MsgDlgBar::KindFolder(BOOL bSystem) {
  TrelkIni ini;
  return bSystem ? ini.GetTrelkPath(TRELKPATH_MSGDLG) : ini.GetBinderPath();
}

BEGIN_MESSAGE_MAP(MsgDlgBar, CVfxDialog)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_DRAWITEM()
ON_WM_SIZE()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_EN_KILLFOCUS(IDC_MSGDLGBAR_EDIT, &MsgDlgBar::OnKillFocusEdit)
ON_COMMAND(ID_MSGDLGBAR_COLOR, &MsgDlgBar::OnColor)
ON_COMMAND(ID_MSGDLGBAR_DELETE, &MsgDlgBar::OnDelete)
ON_COMMAND(ID_MSGDLGBAR_PROPERTY, &MsgDlgBar::OnProperty)
ON_COMMAND(ID_MSGDLGBAR_EDIT, &MsgDlgBar::OnEdit)
ON_COMMAND_RANGE(ID_MSGDLGBAR_EDIT + 1, ID_MSGDLGBAR_LAST, &MsgDlgBar::OnNothing)
ON_UPDATE_COMMAND_UI_RANGE(ID_MSGDLGBAR_COLOR, ID_MSGDLGBAR_LAST, &MsgDlgBar::OnUpdateMenu)
ON_WM_MOVE()
END_MESSAGE_MAP()

MsgDlgBar::MsgDlgBar(LPCSTR lpszFileName, LPCSTR lpszText, DWORD dwValue, int nCascade, BOOL bSystem)
    : CVfxDialog(IDD_MSGDLGBAR_BINDER),
      m_strText(lpszText ? lpszText : ""),
      m_strFileName(lpszFileName ? lpszFileName : ""),
      m_strCreateTime(NotRegistered()),
      m_strUpdateTime(NotRegistered()),
      m_dwValue(dwValue),
      m_bSystem(bSystem ? 1 : 0),
      m_strFolder(KindFolder(bSystem)) {
  VCmdIni place(0, 1, IDD_MSGDLGBAR_BINDER);
  CreateSizeChange(place.GetFileName(), "Tamrel.DLL", place.GetKeyNo());
  // The file is read before the cascade is looked at, because it overwrites place and dates; a new
  // sheet's stamp and shift would be lost the other way round.
  LoadSettings();
  if (nCascade == 0) return;
  m_strCreateTime = m_strUpdateTime = MsgDlgBarNowText();
  CWnd* main = TlkGetMainWnd();
  RECT work{};
  if (main && main->GetSafeHwnd() && VfxGetWorkArea(main->GetSafeHwnd(), &work, 2)) {
    m_nLeft = AddClamped(m_nLeft, work.left);
    m_nTop = AddClamped(m_nTop, work.top);
  }
  // With the default place 14, 87, a work area starting at 0, 0 and a cascade of 3, the sheet
  // lands at 44, 117.
  m_nLeft = AddClamped(m_nLeft, 10LL * nCascade);
  m_nTop = AddClamped(m_nTop, 10LL * nCascade);
}

MsgDlgBar::~MsgDlgBar() {
  // The window goes while the derived object is still whole, so messages sent during its
  // destruction find the members they use.
  if (m_hWnd) DestroyWindow();
}

CString MsgDlgBar::GetFilePath() const { return m_strFolder + "\\" + m_strFileName; }

// Layers the values from general to particular: the built-in colour, then the kind's INI colour,
// then the sheet's own file, where each missing key leaves what the layer below gave. The text
// already in m_strText serves as the default in the same way, so the constructor's text survives a
// file without STRING.
void MsgDlgBar::LoadSettings() {
  m_color = MsgDlgBarBuiltInColor(m_bSystem);
  ReadMsgDlgBarIniColor(m_color, m_bSystem);
  CString path = GetFilePath();
  m_strText = ReadText(path, kSection, "STRING", m_strText);
  m_color = ReadColor(path, kSection, "COLOR_R", "COLOR_G", "COLOR_B", m_color);
  m_nLeft = ReadNumber(path, kSection, "PX", 14);
  m_nTop = ReadNumber(path, kSection, "PY", 87);
  m_nWidth = ReadNumber(path, kSection, "DefW", 87);
  m_nHeight = ReadNumber(path, kSection, "DefH", 14);
  // an edited file must not leave a sheet too small to be seen or grabbed
  if (m_nWidth < 1) m_nWidth = 87;
  if (m_nHeight < 1) m_nHeight = 14;
  m_strCreateTime = ReadText(path, kSection, "CreateTime", NotRegistered());
  m_strUpdateTime = ReadText(path, kSection, "UpdateTime", NotRegistered());
}

BOOL MsgDlgBar::SaveSettings() {
  // Without a name the path would end at the folder's backslash, so such a sheet is never written.
  if (m_strFileName.IsEmpty()) return FALSE;
  // the product's sheet folder is made on the first sheet; a binder's only with the binder
  if (m_bSystem) TrelkIni::CreateDir(m_strFolder);
  // one rewrite, so that a failure never leaves a new text with an old place
  return svy::WritePrivateProfileKeys(kSection,
                                      {{"STRING", std::string(m_strText)},
                                       {"COLOR_R", Decimal(GetRValue(m_color))},
                                       {"COLOR_G", Decimal(GetGValue(m_color))},
                                       {"COLOR_B", Decimal(GetBValue(m_color))},
                                       {"PX", Decimal(m_nLeft)},
                                       {"PY", Decimal(m_nTop)},
                                       {"DefW", Decimal(m_nWidth)},
                                       {"DefH", Decimal(m_nHeight)},
                                       {"CreateTime", std::string(m_strCreateTime)},
                                       {"UpdateTime", std::string(m_strUpdateTime)}},
                                      GetFilePath());
}

BOOL MsgDlgBar::Create(UINT nIDTemplate, CWnd* pParentWnd) { return CVfxDialog::Create(nIDTemplate, pParentWnd); }

BOOL MsgDlgBar::OnInitDialog() {
  // a sheet left off the monitors comes back onto the work area when it fits there
  RECT r{m_nLeft, m_nTop, AddClamped(m_nLeft, m_nWidth), AddClamped(m_nTop, m_nHeight)}, work{};
  if (VfxGetWorkArea(&r, &work, 2) && m_nWidth <= work.right - work.left && m_nHeight <= work.bottom - work.top) {
    RECT clipped = r;
    if (VfxClipRectToMonitorWorkArea(&clipped) && (clipped.left != r.left || clipped.top != r.top)) {
      m_nLeft = clipped.left;
      m_nTop = clipped.top;
    }
  }
  // the sheet's frame keeps the plain look: the compositor's attributes are off while the
  // base sets the dialog up
  const char* kVfx = "Vfx\\VfxDialog";
  const char* kDwm = "_mode_SetDwmAttr";
  CWinApp* app = AfxGetApp();
  int dwm = app ? (int)app->GetProfileInt(kVfx, kDwm, 1) : 1;
  // The setting travels through the profile, so it is changed for the length of the base call and
  // put back at once; a missing key counts as 1 and exists with that value afterwards.
  if (app) app->WriteProfileInt(kVfx, kDwm, 0);
  CVfxDialog::OnInitDialog();
  if (app) app->WriteProfileInt(kVfx, kDwm, dwm);
  CWnd* edit = GetDlgItem(IDC_MSGDLGBAR_EDIT);
  if (iSizControl* size = GetSizControl()) {
    size->SetHVMax(0, 1);
    size->SetParent(this);
    if (edit) size->SetChild(edit->GetSafeHwnd(), 0x10, 1, 1);
  }
  MoveWindow(m_nLeft, m_nTop, m_nWidth, m_nHeight);
  SetWindowText(m_strText);
  if (edit) {
    edit->SetWindowText(m_strText);
    edit->ShowWindow(SW_HIDE);
  }
  // Set last: the move above already sends WM_MOVE and WM_SIZE, and SaveWindowRect must not take a
  // half-made window's place for the sheet's.
  m_bInitialized = 1;
  return TRUE;
}

BOOL MsgDlgBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_ESCAPE) < 0) return TRUE;
  return CVfxDialog::PreTranslateMessage(pMsg);
}

void MsgDlgBar::SaveWindowRect() {
  if (!m_bInitialized || !m_hWnd) return;
  CRect r;
  GetWindowRect(&r);
  m_nLeft = r.left;
  m_nTop = r.top;
  m_nWidth = r.Width();
  m_nHeight = r.Height();
}

void MsgDlgBar::OnLButtonDown(UINT, CPoint point) {
  SetCapture();
  m_nAnchorX = point.x;
  m_nAnchorY = point.y;
  Default();
}

void MsgDlgBar::DragTo(CPoint point) {
  // After each move the pointer lies over the anchor again, so the mouse message the move itself
  // causes ends here. With the anchor at x 10 and the pointer at x 25 the window goes 15 to the
  // right, and the next point is 10 once more.
  if (std::abs(point.x - m_nAnchorX) <= 1 && std::abs(point.y - m_nAnchorY) <= 1) return;
  // the window goes by the pointer's way from the anchor; the frame's border stays where it was
  CRect r;
  GetWindowRect(&r);
  SetWindowPos(nullptr, r.left + point.x - m_nAnchorX, r.top + point.y - m_nAnchorY, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MsgDlgBar::OnMouseMove(UINT, CPoint point) {
  if (GetCapture() == this) DragTo(point);
  Default();
}

void MsgDlgBar::OnLButtonUp(UINT, CPoint point) {
  if (GetCapture() == this) {
    // The last stretch is taken before the capture is released, so movement not yet reported by a
    // mouse-move still counts.
    DragTo(point);
    ::ReleaseCapture();
  }
  Default();
}

void MsgDlgBar::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CPen pen(PS_SOLID, 1, m_color);
  CBrush brush(m_color);
  CPen* oldPen = dc.SelectObject(&pen);
  CBrush* oldBrush = dc.SelectObject(&brush);
  dc.Rectangle(&rc);
  dc.FillRect(&rc, &brush);
  // The old brush and pen go back in before the new ones leave scope, since Windows does not
  // delete a GDI object that is still selected.
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  if (m_bSystem) dc.Draw3dRect(&rc, RGB(0, 0, 0), RGB(32, 32, 32));
  else dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  rc.DeflateRect(4, 4);
  CFont* oldFont = dc.SelectObject(GetFont());
  dc.SetBkColor(m_color);
  dc.SetTextColor(MsgDlgBarTextColor(m_color));
  dc.ExtTextOut(4, 4, ETO_CLIPPED | ETO_OPAQUE, &rc, m_strText, nullptr);
  if (oldFont) dc.SelectObject(oldFont);
}

void MsgDlgBar::OnSize(UINT nType, int cx, int cy) {
  CVfxDialog::OnSize(nType, cx, cy);
  Invalidate(TRUE);
  SaveWindowRect();
}

void MsgDlgBar::OnMove(int x, int y) {
  CVfxDialog::OnMove(x, y);
  SaveWindowRect();
}

void MsgDlgBar::ShowEdit() {
  CWnd* edit = GetDlgItem(IDC_MSGDLGBAR_EDIT);
  if (!edit) return;
  edit->ShowWindow(SW_SHOW);
  // typing goes there at once; leaving it takes the text
  edit->SetFocus();
}

void MsgDlgBar::OnLButtonDblClk(UINT, CPoint) {
  ShowEdit();
  Default();
}

void MsgDlgBar::OnEdit() { ShowEdit(); }

void MsgDlgBar::OnKillFocusEdit() {
  if (!m_bInitialized) return;
  CWnd* edit = GetDlgItem(IDC_MSGDLGBAR_EDIT);
  if (!edit) return;
  CString text;
  edit->GetWindowText(text);
  edit->ShowWindow(SW_HIDE);
  // a change of letter case only is no change of the note
  if (text.CompareNoCase(m_strText) != 0) m_strUpdateTime = MsgDlgBarNowText();
  // The text is taken even when only the case changed; such a change just leaves the update date
  // alone.
  m_strText = text;
  SetWindowText(m_strText);
  Invalidate(TRUE);
}

void MsgDlgBar::OnRButtonUp(UINT nFlags, CPoint point) {
  CVfxDialog::OnRButtonUp(nFlags, point);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, ID_MSGDLGBAR_EDIT, SJIS("編集"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, ID_MSGDLGBAR_COLOR, SJIS("色設定"));
  menu.AppendMenu(MF_STRING, ID_MSGDLGBAR_DELETE, SJIS("削除"));
  menu.AppendMenu(MF_STRING, ID_MSGDLGBAR_PROPERTY, SJIS("プロパティ"));
  CPoint at = point;
  ClientToScreen(&at);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void MsgDlgBar::ChooseColor() {
  CColorDialog dlg(m_color, CC_RGBINIT | CC_FULLOPEN, this);
  if (dlg.DoModal() != IDOK) return;
  m_color = dlg.GetColor();
  // new sheets of the kind take it; the sheet file waits for the sheet's saving
  WriteMsgDlgBarIniColor(m_color, m_bSystem);
  Invalidate(TRUE);
}

void MsgDlgBar::OnColor() { ChooseColor(); }

void MsgDlgBar::OnDelete() {
  CWnd* main = TlkGetMainWnd();
  // The frame is asked to remove the sheet instead of the sheet deleting itself, because this
  // handler still runs on the object.
  if (main && main->IsKindOf(RUNTIME_CLASS(CVSvyFrameWnd))) static_cast<CVSvyFrameWnd*>(main)->DeleteMsgSheet(this);
}

void MsgDlgBar::OnProperty() {
  CString created, updated;
  created.Format(SJIS("  作成日：%s"), (LPCSTR)m_strCreateTime);
  updated.Format(SJIS("  更新日：%s"), (LPCSTR)m_strUpdateTime);
  MsgPrpDlg dlg(this, created, updated, m_bSystem ? SJIS("システム共通") : SJIS("バインダー単位"));
  dlg.DoModal();
}

void MsgDlgBar::OnNothing(UINT) {}

void MsgDlgBar::OnUpdateMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

MsgDlgBarArray::~MsgDlgBarArray() {
  for (MsgDlgBar* p : m_sheets) {
    // Saved while the object is alive. Sheets waiting in m_pending are deleted without saving, so
    // a removed sheet does not write its file again.
    p->SaveSettings();
    delete p;
  }
  DeletePending();
}

int MsgDlgBarArray::Find(const MsgDlgBar* pSheet) const {
  for (size_t i = 0; i < m_sheets.size(); ++i)
    if (m_sheets[i] == pSheet) return (int)i;
  return -1;
}

void MsgDlgBarArray::RemoveAndDeleteLater(int i) {
  if (i < 0 || i >= GetSize()) return;
  MsgDlgBar* p = m_sheets[i];
  m_sheets.erase(m_sheets.begin() + i);
  if (p->GetSafeHwnd()) p->ShowWindow(SW_HIDE);
  m_pending.push_back(p);
}

void MsgDlgBarArray::DeletePending() {
  std::vector<MsgDlgBar*> gone;
  // The list is emptied before the deletes, so a call that arrives while a window is being
  // destroyed cannot delete the same sheet twice.
  gone.swap(m_pending);
  for (MsgDlgBar* p : gone) delete p;
}

// Compares paths without regard to case, as Windows does with file names; sheets without a name
// have no file and are passed over, and so are removed sheets still waiting for deletion.
BOOL MsgDlgBarArray::HoldsFile(const CString& path) const {
  for (const MsgDlgBar* p : m_sheets)
    if (!p->GetFileName().IsEmpty() && p->GetFilePath().CompareNoCase(path) == 0) return TRUE;
  return FALSE;
}
