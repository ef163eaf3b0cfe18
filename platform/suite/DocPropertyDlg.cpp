/*
 * Builds a dialog template in memory, shows it modally and moves texts between its controls and a
 * document record. Run lays out the rows and starts the modal loop; OnInitDialog then fills the
 * controls, and OnOK reads the editable ones back. The record is held by reference, so it must
 * outlive the dialog.
 */
#include "suite/DocPropertyDlg.h"

#include <cmath>

#include "ole/COleDateTime.h"
#include "suite/PelorinDocTable.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"

namespace {

CString DateText(const COleVariant& v) {
  if (v.vt != VT_DATE) return "-";
  return COleDateTime(v.date).Format("%Y/%m/%d %H:%M:%S");
}

// Takes the size as a double or a 32-bit integer; any other variant type, such as an empty one,
// shows a dash.
CString SizeText(const COleVariant& v) {
  double bytes = 0;
  if (v.vt == VT_R8) bytes = v.dblVal;
  else if (v.vt == VT_I4) bytes = v.lVal;
  else return "-";
  CString s;
  s.Format(SJIS("%.0f バイト"), std::floor(bytes));
  return s;
}

}  // namespace

DocPropertyDlg::DocPropertyDlg(VDocTable::INFO& info, CWnd* pParent)
    : CDialog(0u, pParent), m_info(info), m_pParent(pParent) {}

BOOL DocPropertyDlg::Run() {
  svy::DialogTemplate t;
  t.caption = SJIS("文書のプロパティ");
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 260, t.cy = 226;
  t.pointSize = 9;
  t.faceName = SJIS("ＭＳ Ｐゴシック");
  short y = 7;
  // Adds a label with its field at the current y, then moves y down by the field's height plus 3,
  // so the order of the calls is the order on screen: the first row stands at 7, the second at 22.
  // Static texts sit 2 units lower to line up with the text inside an edit box.
  auto row = [&](const char* label, int id, bool edit, short h = 12) {
    t.items.push_back({-1, "STATIC", label, 7, (short)(y + 2), 56, 10, WS_CHILD | WS_VISIBLE | SS_LEFT, 0});
    if (edit) {
      // A field higher than the standard 12 units becomes a multi-line edit; here that is the memo
      // with 24.
      const DWORD style = (DWORD)(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL) |
                          (h > 12 ? (DWORD)ES_MULTILINE : 0u);
      t.items.push_back({id, "EDIT", "", 66, y, 187, h, style, 0});
    } else t.items.push_back({id, "STATIC", "", 66, (short)(y + 2), 187, 10, WS_CHILD | WS_VISIBLE | SS_LEFT, 0});
    y = (short)(y + h + 3);
  };
  row(SJIS("タイトル"), IDC_TITLE, true);
  row(SJIS("ファイル名"), IDC_FILE, false);
  row(SJIS("サイズ"), IDC_SIZE, false);
  row(SJIS("登録日"), IDC_REGDATE, false);
  row(SJIS("更新日"), IDC_UPDDATE, false);
  row(SJIS("作成者"), IDC_AUTHOR, true);
  row(SJIS("コメント"), IDC_COMMENT, true);
  for (int i = 0; i < 5; i++) {
    CString label;
    label.Format(SJIS("キーワード%d"), i + 1);
    row(label, IDC_KEYWORD1 + i, true);
  }
  row(SJIS("メモ"), IDC_MEMO, true, 24);
  t.items.push_back(
      {IDOK, "BUTTON", "OK", 149, (short)(y + 4), 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0});
  t.items.push_back({IDCANCEL, "BUTTON", SJIS("キャンセル"), 203, (short)(y + 4), 50, 14,
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0});
  // The height follows from the rows and replaces the value set at the start: twelve rows of 15
  // and the memo's 27 take y from 7 to 214, which gives 239. A new row needs no change here.
  t.cy = (short)(y + 25);
  if (!InitModalIndirect(&t, m_pParent)) return FALSE;
  return DoModal() == IDOK;
}

BOOL DocPropertyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto text = [&](int id, const CString& s, bool limit) {
    SetDlgItemText(id, s);
    if (limit) SendDlgItemMessage(id, EM_LIMITTEXT, PELORIN_MAXTEXT);  // the record file's limit
  };
  text(IDC_TITLE, m_info.strTitle, true);
  text(IDC_FILE, m_info.strFileName, false);
  text(IDC_SIZE, SizeText(m_info.varFileSize), false);
  text(IDC_REGDATE, DateText(m_info.varRegDate), false);
  text(IDC_UPDDATE, DateText(m_info.varUpdDate), false);
  text(IDC_AUTHOR, m_info.strAuthor, true);
  text(IDC_COMMENT, m_info.strComment, true);
  for (int i = 0; i < 5; i++) text(IDC_KEYWORD1 + i, m_info.strKeyword[i], true);
  text(IDC_MEMO, m_info.strMemo, true);
  return TRUE;
}

// The file name, size and dates are display only and are not read back.
void DocPropertyDlg::OnOK() {
  auto get = [&](int id, CString& out) { GetDlgItemText(id, out); };
  get(IDC_TITLE, m_info.strTitle);
  get(IDC_AUTHOR, m_info.strAuthor);
  get(IDC_COMMENT, m_info.strComment);
  for (int i = 0; i < 5; i++) get(IDC_KEYWORD1 + i, m_info.strKeyword[i]);
  get(IDC_MEMO, m_info.strMemo);
  // Ends the dialog with IDOK, the result that Run turns into TRUE.
  CDialog::OnOK();
}
