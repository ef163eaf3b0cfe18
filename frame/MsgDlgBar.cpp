#include "frame/MsgDlgBar.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "framelib/Tlk.h"
#include "ole/COleDateTime.h"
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

// A number as text; one that is no number, is out of range or is missing keeps the default.
int ReadNumber(LPCSTR file, LPCSTR section, LPCSTR key, int def) {
  CString text = ReadText(file, section, key, "");
  const char* s = text;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s, &end, 10);
  if (!*s || end == s || errno == ERANGE || v < INT_MIN || v > INT_MAX) return def;
  return (int)v;
}

BOOL WriteNumber(LPCSTR file, LPCSTR key, long v) {
  CString text;
  text.Format("%ld", v);
  return WritePrivateProfileString(kSection, key, text, file);
}

// The colour's components read over it, each keeping only its low 8 bits.
COLORREF ReadColor(LPCSTR file, LPCSTR section, LPCSTR r, LPCSTR g, LPCSTR b, COLORREF color) {
  int cr = ReadNumber(file, section, r, GetRValue(color));
  int cg = ReadNumber(file, section, g, GetGValue(color));
  int cb = ReadNumber(file, section, b, GetBValue(color));
  return RGB(cr & 0xFF, cg & 0xFF, cb & 0xFF);
}

const char* NotRegistered() { return SJIS("未登録"); }

}  // namespace

COLORREF MsgDlgBarBuiltInColor(BOOL bSystem) { return bSystem ? RGB(255, 255, 0) : RGB(128, 255, 0); }

void ReadMsgDlgBarIniColor(COLORREF& color, BOOL bSystem) {
  color = ReadColor(IniColorPath(), bSystem ? "SysSetting" : "BndSetting", "ColR", "ColG", "ColB", color);
}

void WriteMsgDlgBarIniColor(COLORREF color, BOOL bSystem) {
  CString path = IniColorPath();
  const char* section = bSystem ? "SysSetting" : "BndSetting";
  const char* keys[3] = {"ColR", "ColG", "ColB"};
  const int values[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
  for (int i = 0; i < 3; ++i) {
    CString text;
    text.Format("%d", values[i]);
    WritePrivateProfileString(section, keys[i], text, path);
  }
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
  LoadSettings();
  if (nCascade == 0) return;
  m_strCreateTime = m_strUpdateTime = MsgDlgBarNowText();
  CWnd* main = TlkGetMainWnd();
  RECT work{};
  if (main && main->GetSafeHwnd() && VfxGetWorkArea(main->GetSafeHwnd(), &work, 2)) {
    m_nLeft += work.left;
    m_nTop += work.top;
  }
  m_nLeft += 10 * nCascade;
  m_nTop += 10 * nCascade;
}

MsgDlgBar::~MsgDlgBar() {
  if (m_hWnd) DestroyWindow();
}

CString MsgDlgBar::GetFilePath() const { return m_strFolder + "\\" + m_strFileName; }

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
  m_strCreateTime = ReadText(path, kSection, "CreateTime", NotRegistered());
  m_strUpdateTime = ReadText(path, kSection, "UpdateTime", NotRegistered());
}

BOOL MsgDlgBar::SaveSettings() {
  if (m_strFileName.IsEmpty()) return FALSE;
  // the product's sheet folder is made on the first sheet; a binder's only with the binder
  if (m_bSystem) TrelkIni::CreateDir(m_strFolder);
  CString path = GetFilePath();
  BOOL ok = WritePrivateProfileString(kSection, "STRING", m_strText, path);
  ok = WriteNumber(path, "COLOR_R", GetRValue(m_color)) && ok;
  ok = WriteNumber(path, "COLOR_G", GetGValue(m_color)) && ok;
  ok = WriteNumber(path, "COLOR_B", GetBValue(m_color)) && ok;
  ok = WriteNumber(path, "PX", m_nLeft) && ok;
  ok = WriteNumber(path, "PY", m_nTop) && ok;
  ok = WriteNumber(path, "DefW", m_nWidth) && ok;
  ok = WriteNumber(path, "DefH", m_nHeight) && ok;
  ok = WritePrivateProfileString(kSection, "CreateTime", m_strCreateTime, path) && ok;
  ok = WritePrivateProfileString(kSection, "UpdateTime", m_strUpdateTime, path) && ok;
  return ok;
}

BOOL MsgDlgBar::Create(UINT nIDTemplate, CWnd* pParentWnd) { return CVfxDialog::Create(nIDTemplate, pParentWnd); }

BOOL MsgDlgBar::OnInitDialog() {
  // a sheet left off the monitors comes back onto the work area when it fits there
  RECT r{m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight}, work{};
  if (VfxGetWorkArea(&r, &work, 2) && m_nWidth <= work.right - work.left && m_nHeight <= work.bottom - work.top) {
    RECT clipped = r;
    if (VfxClipRectToMonitorWorkArea(&clipped) && (clipped.left != r.left || clipped.top != r.top)) {
      m_nLeft = clipped.left;
      m_nTop = clipped.top;
    }
  }
  CVfxDialog::OnInitDialog();
  MoveWindow(m_nLeft, m_nTop, m_nWidth, m_nHeight);
  SetWindowText(m_strText);
  if (CWnd* edit = GetDlgItem(IDC_MSGDLGBAR_EDIT)) {
    edit->SetWindowText(m_strText);
    edit->ShowWindow(SW_HIDE);
  }
  m_bInitialized = 1;
  return TRUE;
}

MsgDlgBarArray::~MsgDlgBarArray() {
  for (MsgDlgBar* p : m_sheets) {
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
  gone.swap(m_pending);
  for (MsgDlgBar* p : gone) delete p;
}

BOOL MsgDlgBarArray::HoldsFile(const CString& path) const {
  for (const MsgDlgBar* p : m_sheets)
    if (!p->GetFileName().IsEmpty() && p->GetFilePath().CompareNoCase(path) == 0) return TRUE;
  return FALSE;
}
