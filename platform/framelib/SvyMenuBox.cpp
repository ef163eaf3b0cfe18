/*
 * Builds two modal dialogs from templates made in memory, one to pick commands and one to edit a
 * group's name and bitmap. Each constructor fills its template and hands it to the dialog base;
 * OnInitDialog then places the window, and the public functions run DoModal on a dialog held on
 * the stack. The command dialog reports each pick to its parent while it stays open, whereas the
 * group dialog writes its results back just once, on OK.
 */
#include "framelib/SvyMenuBox.h"

#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "mfc/CDialog.h"
#include "mfc/CEdit.h"
#include "mfc/CListBox.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"

namespace {

// The two dialogs reuse 100 and 101, since a control id has to be unique only within its own
// dialog.
constexpr int IDC_LIST = 100;
constexpr int IDC_ADD = 101;
constexpr int IDC_NAME = 100;
constexpr int IDC_BITMAP = 101;

// The text must already be CP932; Frame converts its caption itself. Position and size are in
// dialog units, not pixels.
svy::DialogItemTemplate Item(int id, const char* cls, const std::string& text, short x, short y, short cx, short cy,
                             DWORD style) {
  svy::DialogItemTemplate it;
  it.id = id;
  it.className = cls;
  it.text = text;
  it.x = x;
  it.y = y;
  it.cx = cx;
  it.cy = cy;
  it.style = WS_CHILD | WS_VISIBLE | style;
  return it;
}

svy::DialogTemplate Frame(const char* captionUtf8, short cx, short cy) {
  svy::DialogTemplate t;
  t.caption = svy::Utf8ToCp932(captionUtf8);
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = cx;
  t.cy = cy;
  t.pointSize = 9;
  t.faceName = svy::Utf8ToCp932("ＭＳ ゴシック");
  return t;
}

// Puts a dialog at the given screen rectangle's top-left.
void PlaceAt(CWnd* dlg, LPCRECT lpRect) {
  // A null rectangle leaves the dialog where it opened. SWP_NOSIZE makes the two zero sizes
  // ignored.
  if (lpRect) dlg->SetWindowPos(nullptr, lpRect->left, lpRect->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Keeps the caller's pointers rather than copies, so the parent, the rectangle and the command
// slot must stay valid until DoModal returns.
class CmdSelectDlg : public CDialog {
 public:
  CmdSelectDlg(CWnd* pParent, LPCRECT lpRect, DWORD* pdwCmd, DWORD dwCategory)
      : m_pParent(pParent), m_lpRect(lpRect), m_pdwCmd(pdwCmd) {
    CVApp* app = TlkGetApp();
    VCmdManager* mgr = app ? app->GetCmdManager(4, true) : nullptr;
    const CString code = [&] {
      CString s;
      s.Format("%lu", (unsigned long)dwCategory);
      return s;
    }();
    if (mgr) {
      // The category is compared as decimal text: 12 matches the group name "12", but not "012".
      // Without an application or a manager the list stays empty and the dialog still opens.
      for (VCmdInf* inf : mgr->GetInfs())
        if (inf->GetGroupName() == code) m_cmds.push_back(inf);
      if (m_cmds.empty()) m_cmds = mgr->GetInfs();
    }
    m_tmpl = Frame("コマンドの追加", 160, 170);
    m_tmpl.items.push_back(Item(IDC_LIST, "LISTBOX", "", 7, 7, 146, 130, WS_VSCROLL | WS_BORDER | LBS_NOTIFY));
    m_tmpl.items.push_back(Item(IDC_ADD, "BUTTON", svy::Utf8ToCp932("追加"), 48, 146, 50, 14, BS_DEFPUSHBUTTON));
    m_tmpl.items.push_back(Item(IDCANCEL, "BUTTON", svy::Utf8ToCp932("閉じる"), 103, 146, 50, 14, BS_PUSHBUTTON));
    // The template is a member, so the pointer given here stays good for as long as the dialog
    // lives.
    InitModalIndirect(&m_tmpl, pParent);
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    PlaceAt(this, m_lpRect);
    m_list.SubclassDlgItem(IDC_LIST, this);
    for (VCmdInf* inf : m_cmds) {
      const int i = m_list.AddString(inf->GetProName());
      // The command id travels with the row, so Add needs no lookup from the row back to m_cmds.
      m_list.SetItemData(i, inf->GetCmdID());
    }
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The double-click notice arrives only because the list was created with LBS_NOTIFY.
    if (id == IDC_ADD || (id == IDC_LIST && code == LBN_DBLCLK)) {
      Add();
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void Add() {
    const int sel = m_list.GetCurSel();
    if (sel < 0 || !m_pdwCmd) return;
    *m_pdwCmd = (DWORD)m_list.GetItemData(sel);
    // The id is stored before the message goes out, and SendMessage returns only after the parent
    // has handled it, so the parent can read the slot before a later pick overwrites it.
    if (m_pParent && m_pParent->GetSafeHwnd()) m_pParent->SendMessage(WM_SVYMENUBOX_CMDSELECT);
  }

  svy::DialogTemplate m_tmpl;
  CWnd* m_pParent;
  LPCRECT m_lpRect;
  DWORD* m_pdwCmd;
  std::vector<VCmdInf*> m_cmds;
  CListBox m_list;
};

// Holds references to the caller's two strings, which change only in OnOK; Cancel leaves them as
// they were.
class GrupDlg : public CDialog {
 public:
  GrupDlg(CWnd* pParent, LPCRECT lpRect, CString& strName, CString& strBitmap)
      : m_lpRect(lpRect), m_strName(strName), m_strBitmap(strBitmap) {
    m_tmpl = Frame("グループ設定", 180, 70);
    m_tmpl.items.push_back(Item(-1, "STATIC", svy::Utf8ToCp932("名称"), 7, 9, 40, 8, SS_LEFT));
    m_tmpl.items.push_back(Item(IDC_NAME, "EDIT", strName.GetString(), 50, 7, 123, 12, WS_BORDER | ES_AUTOHSCROLL));
    m_tmpl.items.push_back(Item(-1, "STATIC", svy::Utf8ToCp932("ビットマップ"), 7, 25, 40, 8, SS_LEFT));
    m_tmpl.items.push_back(
        Item(IDC_BITMAP, "EDIT", strBitmap.GetString(), 50, 23, 123, 12, WS_BORDER | ES_AUTOHSCROLL));
    m_tmpl.items.push_back(Item(IDOK, "BUTTON", "OK", 68, 49, 50, 14, BS_DEFPUSHBUTTON));
    m_tmpl.items.push_back(Item(IDCANCEL, "BUTTON", svy::Utf8ToCp932("キャンセル"), 123, 49, 50, 14, BS_PUSHBUTTON));
    InitModalIndirect(&m_tmpl, pParent);
  }
  bool Changed() const { return m_bChanged; }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    PlaceAt(this, m_lpRect);
    return TRUE;
  }
  void OnOK() override {
    CString name, bitmap;
    GetDlgItemText(IDC_NAME, name);
    GetDlgItemText(IDC_BITMAP, bitmap);
    // The comparison has to come before the assignments below, which overwrite the old values it
    // needs.
    m_bChanged = name != m_strName || bitmap != m_strBitmap;
    m_strName = name;
    m_strBitmap = bitmap;
    CDialog::OnOK();
  }

  svy::DialogTemplate m_tmpl;
  LPCRECT m_lpRect;
  CString& m_strName;
  CString& m_strBitmap;
  bool m_bChanged = false;
};

}  // namespace

int SvyMenuBox_CmdSelectDlg(CWnd* pParent, LPCRECT lpRect, DWORD* pdwCmd, DWORD dwCategory) {
  CmdSelectDlg dlg(pParent, lpRect, pdwCmd, dwCategory);
  return (int)dlg.DoModal();
}

int SvyMenuBox_GrupDlg(CWnd* pParent, LPCRECT lpRect, CString& strName, CString& strBitmap) {
  GrupDlg dlg(pParent, lpRect, strName, strBitmap);
  // OK with both texts unedited also answers 0, so a caller can skip its update.
  return dlg.DoModal() == IDOK && dlg.Changed() ? 1 : 0;
}
