/*
 * Edits a menu condition file in memory as a list of raw lines, of which only those that parse as
 * items get a row in the list control. Run reads and parses the file, then shows the dialog; the
 * buttons change m_lines and call Fill, which rebuilds the rows from it. Row numbers and line
 * numbers differ, so LineOfRow translates a row before its line is touched. The disk is written
 * only in OnOK, which joins the lines again.
 */
#include "suite/VMenuBarFileDlg.h"

#include <algorithm>

#include "suite/CSVCLASS.h"
#include "suite/MenuJknLine.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Resources.h"
#include "win32/TextLines.h"

namespace {

// The reader's limits of a menu condition file line.
const int kFields = 32, kLine = 1024;
// A caption longer than the reader keeps (a field is cut at 255 bytes) is refused.
const int kCaptionMax = 250;

// A kind without a name of its own shows as its decimal number, so 3 gives "3".
CString KindName(int kind) {
  switch (kind) {
    case 1: return SJIS("グループ");
    case 2: return SJIS("サブグループ");
    case 4: return SJIS("コマンド");
    case 0x65: return SJIS("サブコマンド");
    case 0x66: return SJIS("区切り");
  }
  CString s;
  s.Format("%d", kind);
  return s;
}

}  // namespace

BEGIN_MESSAGE_MAP(VMenuBarFileDlg, CDialog)
ON_BN_CLICKED(IDC_UP, &VMenuBarFileDlg::OnUp)
ON_BN_CLICKED(IDC_DOWN, &VMenuBarFileDlg::OnDown)
ON_BN_CLICKED(IDC_DELETE, &VMenuBarFileDlg::OnDelete)
ON_BN_CLICKED(IDC_RENAME, &VMenuBarFileDlg::OnRename)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ITEMS, &VMenuBarFileDlg::OnItemChanged)
END_MESSAGE_MAP()

VMenuBarFileDlg::VMenuBarFileDlg(LPCTSTR lpszPath, CWnd* pParent)
    : CDialog(0u, pParent), m_strPath(lpszPath ? lpszPath : ""), m_pParent(pParent) {}

std::vector<VMenuBarFileDlg::Line> VMenuBarFileDlg::ParseLines(const std::string& bytes) {
  std::vector<Line> out;
  for (std::string_view raw : svy::SplitTextLines(bytes)) {
    Line line;
    line.raw = std::string(raw);
    // an item as the menu object reads it: three fields or more, not a comment
    CSVCLASS csv = CSVCLASS::FromBytes(line.raw, kFields, kLine, ',');
    MenuJknLine item;
    // A line that is no item is still added below with its raw bytes, so that JoinLines can give
    // it back; it just gets no row.
    if (ReadMenuJknLine(csv, item)) {
      line.item = true;
      line.kind = item.nKind;
      line.caption = item.strCaption;
      line.value = item.nValue;
    }
    out.push_back(std::move(line));
  }
  return out;
}

// Each line gets CR LF, the last one too, whatever end it had in the file; an empty list gives an
// empty file.
std::string VMenuBarFileDlg::JoinLines(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& l : lines) out += l.raw + "\r\n";
  return out;
}

// Works on the raw bytes, so the other fields keep their spelling. With 4,Open,100 the first comma
// sets start to 2 and the second sets end to 6; the name New then gives 4,"New",100. With no
// second comma, end stays at the line's length and the name runs to the end.
std::string VMenuBarFileDlg::Renamed(const std::string& raw, const CString& caption) {
  // the second field's bytes, found as the reader splits (a comma inside double quotes does
  // not split; the byte after a lead byte is its trail byte, whatever it is)
  size_t field = 0, start = std::string::npos, end = raw.size();
  bool quoted = false;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (_ismbblead((BYTE)raw[i])) {
      ++i;
      continue;
    }
    if (raw[i] == '"') quoted = !quoted;
    if (raw[i] != ',' || quoted) continue;
    if (++field == 1) {
      start = i + 1;
    } else {
      end = i;
      break;
    }
  }
  // Without a comma there is no second field to replace.
  if (start == std::string::npos) return raw;
  // the name without double quotes, and without a lead byte that lost its trail byte (it
  // would take the closing quote for its own)
  const std::string typed = caption.str();
  std::string name;
  for (size_t i = 0; i < typed.size(); ++i) {
    if (_ismbblead((BYTE)typed[i])) {
      // The pair is copied whole and i++ steps over the trail byte, so that byte is not tested as
      // a character of its own.
      if (i + 1 < typed.size()) name += typed.substr(i++, 2);
    } else if (typed[i] != '"') {
      name += typed[i];
    }
  }
  std::string out = raw.substr(0, start) + "\"" + name + "\"" + raw.substr(end);
  // a line the reader would pass over keeps its old name
  return out.size() <= (size_t)kLine ? out : raw;
}

int VMenuBarFileDlg::Run() {
  std::string bytes;
  // An empty path or a failed read ends here with 0, before any window is made.
  if (m_strPath.IsEmpty() || !svy::ReadWholeFile(svy::ToOsPath(m_strPath), bytes)) return 0;
  // Must be filled before DoModal, because OnInitDialog builds the rows from it.
  m_lines = ParseLines(bytes);
  // The template is put together in memory, as the base class was given resource id 0. The control
  // ids used here are the ones the message map and the handlers rely on.
  svy::DialogTemplate t;
  t.caption = SJIS("メニュー条件ファイルの編集");
  t.style = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 300, t.cy = 200;
  t.pointSize = 9;
  t.faceName = SJIS("ＭＳ Ｐゴシック");
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  t.items.push_back({IDC_ITEMS, "SysListView32", "", 7, 7, 226, 160,
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                         LVS_NOSORTHEADER,
                     0});
  t.items.push_back({IDC_UP, "BUTTON", SJIS("上へ"), 240, 7, 53, 14, button, 0});
  t.items.push_back({IDC_DOWN, "BUTTON", SJIS("下へ"), 240, 25, 53, 14, button, 0});
  t.items.push_back({IDC_DELETE, "BUTTON", SJIS("削除"), 240, 43, 53, 14, button, 0});
  t.items.push_back(
      {IDC_CAPTION, "EDIT", "", 7, 174, 170, 14, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0});
  t.items.push_back({IDC_RENAME, "BUTTON", SJIS("名前変更"), 180, 174, 53, 14, button, 0});
  t.items.push_back({IDOK, "BUTTON", "OK", 240, 156, 53, 14, button | BS_DEFPUSHBUTTON, 0});
  t.items.push_back({IDCANCEL, "BUTTON", SJIS("キャンセル"), 240, 174, 53, 14, button, 0});
  if (!InitModalIndirect(&t, m_pParent)) return 0;
  return DoModal() == IDOK ? 1 : 0;
}

BOOL VMenuBarFileDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list has to be attached before the calls below and Fill can use m_list.
  m_list.SubclassDlgItem(IDC_ITEMS, this);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_list.InsertColumn(0, SJIS("種類"), LVCFMT_LEFT, 80);
  m_list.InsertColumn(1, SJIS("名前"), LVCFMT_LEFT, 180);
  m_list.InsertColumn(2, SJIS("コマンド"), LVCFMT_RIGHT, 60);
  SendDlgItemMessage(IDC_CAPTION, EM_LIMITTEXT, kCaptionMax);
  Fill(0);
  return TRUE;
}

// Rebuilds all rows from m_lines and selects the given row, or the nearest one that exists.
void VMenuBarFileDlg::Fill(int select) {
  // Keeps OnItemChanged quiet while rows are deleted and inserted, when row numbers and m_lines do
  // not yet agree.
  m_filling = true;
  m_list.DeleteAllItems();
  int row = 0;
  for (const Line& l : m_lines) {
    if (!l.item) continue;
    m_list.InsertItem(row, KindName(l.kind));
    m_list.SetItemText(row, 1, l.caption);
    CString v;
    // A value of 0 leaves the command column blank.
    if (l.value) v.Format("%d", l.value);
    m_list.SetItemText(row, 2, v);
    ++row;
  }
  m_filling = false;
  if (row == 0) {
    SetDlgItemText(IDC_CAPTION, "");
    return;
  }
  // At least one row exists here, so the bounds are in order. After deleting row 2 of three rows,
  // select is 2 and becomes 1.
  select = std::clamp(select, 0, row - 1);
  // m_filling is off again by now, so this selection reaches OnItemChanged, which puts the row's
  // caption in the edit box.
  m_list.SetItemState(select, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(select, FALSE);
}

int VMenuBarFileDlg::Selected() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

int VMenuBarFileDlg::LineOfRow(int row) const {
  for (int i = 0; i < (int)m_lines.size(); ++i)
    if (m_lines[(size_t)i].item && row-- == 0) return i;
  return -1;
}

void VMenuBarFileDlg::Swap(int row, int other) {
  int a = LineOfRow(row), b = LineOfRow(other);
  if (a < 0 || b < 0) return;
  // the items change places; the lines between them stay
  std::swap(m_lines[(size_t)a], m_lines[(size_t)b]);
  // The selection follows the moved item, so pressing the button again moves it further.
  Fill(other);
}

void VMenuBarFileDlg::OnUp() {
  int row = Selected();
  // Leaves out both the first row and -1, no selection.
  if (row > 0) Swap(row, row - 1);
}

void VMenuBarFileDlg::OnDown() {
  int row = Selected();
  if (row >= 0 && row + 1 < m_list.GetItemCount()) Swap(row, row + 1);
}

void VMenuBarFileDlg::OnDelete() {
  int row = Selected();
  int line = LineOfRow(row);
  if (line < 0) return;
  m_lines.erase(m_lines.begin() + line);
  // The next item has moved up into this row number and becomes the selected one.
  Fill(row);
}

void VMenuBarFileDlg::OnRename() {
  int line = LineOfRow(Selected());
  if (line < 0) return;
  CString caption;
  GetDlgItemText(IDC_CAPTION, caption);
  Line& l = m_lines[(size_t)line];
  // The new text is parsed again instead of only setting the caption, so that raw and the fields
  // read from it stay in step. Anything other than exactly one line leaves the old line in place.
  std::vector<Line> renamed = ParseLines(Renamed(l.raw, caption));
  if (renamed.size() == 1) l = renamed.front();
  // The rows are not rebuilt yet, so the selection still names the renamed row.
  Fill(Selected());
}

void VMenuBarFileDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = (NMLISTVIEW*)pNMHDR;
  *pResult = 0;
  // The control notifies for other changes too, such as focus or a row losing its selection; only
  // a change from unselected to selected loads the edit box.
  if (m_filling || !(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED)) return;
  int line = LineOfRow(nm->iItem);
  if (line >= 0) SetDlgItemText(IDC_CAPTION, m_lines[(size_t)line].caption);
}

void VMenuBarFileDlg::OnOK() {
  int err = 0;
  if (!svy::WriteWholeFile(svy::ToOsPath(m_strPath), JoinLines(m_lines), &err)) {
    // the old file stays as it was
    AfxMessageBox(SJIS("メニュー条件ファイルを保存できませんでした。"), MB_OK | MB_ICONEXCLAMATION);
    // Ending with IDCANCEL makes Run answer 0, the same as after a cancel.
    EndDialog(IDCANCEL);
    return;
  }
  CDialog::OnOK();
}
