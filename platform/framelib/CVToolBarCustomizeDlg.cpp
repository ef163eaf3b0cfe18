/*
 * Builds the dialog from a template in memory and runs it modally; while the window is being made,
 * OnInitDialog fills the list box with the lines handed to the constructor.
 */
#include "framelib/CVToolBarCustomizeDlg.h"

#include "win32/Mbcs.h"
#include "win32/Resources.h"

BOOL CVToolBarCustomizeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const CString& l : m_lines) SendDlgItemMessage(kListId, LB_ADDSTRING, 0, (LPARAM)(LPCTSTR)l);
  return TRUE;
}

INT_PTR CVToolBarCustomizeDlg::Show(CWnd* pParent) {
  svy::DialogTemplate t;
  t.caption = SJIS("ユーザー設定");
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 240, t.cy = 200;
  t.pointSize = 9;
  t.faceName = SJIS("ＭＳ Ｐゴシック");
  t.items.push_back({kListId, "LISTBOX", "", 7, 7, 226, 164,
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT, 0});
  t.items.push_back(
      {IDOK, "BUTTON", SJIS("閉じる"), 183, 179, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  // A template that cannot be set up reads as a cancel, so the caller has no third result to
  // handle.
  if (!InitModalIndirect(&t, pParent)) return IDCANCEL;
  return DoModal();
}
