/*
 * Matches the typed text against one column of the parcel list and selects the rows that fit. The
 * options live in the list's own search condition: each click on a target, direction or check box
 * writes there at once, so they outlast the dialog however it is closed. The search buttons read
 * them back, build a pattern with MakePattern, and either stop at the first hit in Search or mark
 * every hit in OnSearchAll. The text history is loaded when the dialog opens and saved when it is
 * destroyed.
 */
#include "frame/CKktSrchDlg.h"

#include "frame/CVSvyKktListCtrl.h"
#include "suite/VUtility.h"
#include "suite/VfxUtil.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CKktSrchDlg, CVfxDialog)

namespace {
constexpr int kText = 10041;
constexpr int kTargetName = 10036;
constexpr int kTargetNo = 10037;
constexpr int kUp = 10038;
constexpr int kDown = 10039;
constexpr int kExact = 10040;
constexpr int kCase = 10005;
constexpr int kFirst = 10043;
constexpr int kNext = 10044;
constexpr int kAll = 10097;
}  // namespace

BEGIN_MESSAGE_MAP(CKktSrchDlg, CVfxDialog)
ON_CBN_EDITCHANGE(kText, &CKktSrchDlg::OnEditChange)
ON_CBN_SELCHANGE(kText, &CKktSrchDlg::OnEditChange)
ON_COMMAND_RANGE(kTargetName, kTargetNo, &CKktSrchDlg::OnTarget)
ON_COMMAND_RANGE(kUp, kDown, &CKktSrchDlg::OnDirection)
ON_BN_CLICKED(kExact, &CKktSrchDlg::OnExact)
ON_BN_CLICKED(kCase, &CKktSrchDlg::OnCase)
ON_BN_CLICKED(kFirst, &CKktSrchDlg::OnSearchFirst)
ON_BN_CLICKED(kNext, &CKktSrchDlg::OnSearchNext)
ON_BN_CLICKED(kAll, &CKktSrchDlg::OnSearchAll)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CKktSrchDlg::CKktSrchDlg(CVSvyKktListCtrl* pList)
    : CVfxDialog(IDD, pList), m_pList(pList), m_pJkn(pList->GetSrchJkn()) {}

// "12" becomes "*12*", while "1?" is kept and so must fit the whole cell.
CString CKktSrchDlg::MakePattern(const CString& text, BOOL bExact) {
  if (bExact || V_IsWildcard(text)) return text;
  return "*" + text + "*";
}

BOOL CKktSrchDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  AddCtxHelp(kText, SJIS("検索するテキストです。\n右側の矢印をクリックすると、入力履歴のリストを表示します。"));
  AddCtxHelp(kTargetName, SJIS("画地名を検索対象とします。"));
  AddCtxHelp(kTargetNo, SJIS("画地Noを検索対象とします。"));
  AddCtxHelp(kUp, SJIS("リストの上方向へ検索します。"));
  AddCtxHelp(kDown, SJIS("リストの下方向へ検索します。"));
  AddCtxHelp(kExact,
             SJIS("チェックマークを付けると、検索対象が入力テキストに完全に一致する画地を検索します。\nチェックマーク"
                  "をはずすと、検索対象が入力テキストを含む画地を検索します。\n※「*」任意の文字列「?」一文字検索が"
                  "利用できます"));
  AddCtxHelp(kFirst, SJIS("検索方向が[下へ]の場合は、リストの先頭から検索を開始します。\n\n検索方向が[上へ]の場合"
                          "は、リストの末尾から検索を開始します。"));
  AddCtxHelp(kNext, SJIS("リストのカーソル位置から検索を開始します。"));
  AddCtxHelp(IDCANCEL, SJIS("このコマンドを終了します。"));
  AddCtxHelp(kCase, SJIS("チェックマークをつけると大文字と小文字を異なる文字として検索します。\nチェックマークをはず"
                         "すと大文字と小文字を同じ文字として検索します。"));
  AddCtxHelp(kAll, SJIS("該当する画地を全て検索します。"));
  m_combo.SubclassDlgItem(kText, this);
  VfxSetComboBoxMRU(&m_combo, m_pJkn->history);
  if (m_combo.GetCount() > 0) m_combo.SetCurSel(0);
  m_combo.LimitText(64);
  CheckDlgButton(m_pJkn->bTarget == 1 ? kTargetNo : kTargetName, BST_CHECKED);
  CheckDlgButton(m_pJkn->bDirection == 1 ? kUp : kDown, BST_CHECKED);
  CheckDlgButton(kExact, m_pJkn->bExact ? BST_CHECKED : BST_UNCHECKED);
  // The box means "match case" but the stored flag means "ignore case", so the two are inverted
  // here and in OnCase.
  CheckDlgButton(kCase, m_pJkn->bNoCase ? BST_UNCHECKED : BST_CHECKED);
  // Needed once by hand, after the history has filled the edit, to give the buttons their first
  // state.
  UpdateButtons();
  return TRUE;
}

void CKktSrchDlg::UpdateButtons() {
  CString text;
  m_combo.GetWindowText(text);
  if (CWnd* b = GetDlgItem(kFirst)) b->EnableWindow(!text.IsEmpty());
  if (CWnd* b = GetDlgItem(kNext)) b->EnableWindow(!text.IsEmpty());
}

void CKktSrchDlg::OnEditChange() { UpdateButtons(); }
void CKktSrchDlg::OnTarget(UINT nID) { m_pJkn->bTarget = nID == (UINT)kTargetNo ? 1 : 0; }
void CKktSrchDlg::OnDirection(UINT nID) { m_pJkn->bDirection = nID == (UINT)kUp ? 1 : 0; }
void CKktSrchDlg::OnExact() { m_pJkn->bExact = IsDlgButtonChecked(kExact) == BST_CHECKED ? 1 : 0; }
void CKktSrchDlg::OnCase() { m_pJkn->bNoCase = IsDlgButtonChecked(kCase) == BST_CHECKED ? 0 : 1; }

// The start lies one row outside the list, because Search steps before it tests: with 5 rows an
// upward search starts at 5 and tests row 4 first, a downward one starts at -1 and tests row 0.
void CKktSrchDlg::OnSearchFirst() { Search(m_pJkn->bDirection == 1 ? m_pList->GetItemCount() : -1); }
// The focused row itself is skipped, so repeated clicks move from hit to hit. With no row focused
// GetNextItem gives -1, and a downward search begins at row 0.
void CKktSrchDlg::OnSearchNext() { Search(m_pList->GetNextItem(-1, LVNI_FOCUSED)); }

void CKktSrchDlg::Search(int nStart) {
  CString text;
  m_combo.GetWindowText(text);
  if (text.IsEmpty()) return;
  CString pattern = MakePattern(text, m_pJkn->bExact);
  CString lowPattern = pattern;
  lowPattern.MakeLower();  // ASCII letters only: a trail byte is never folded
  // Column 1 is the parcel number, column 0 the name.
  int col = m_pJkn->bTarget == 1 ? 1 : 0;
  int n = m_pList->GetItemCount();
  int step = m_pJkn->bDirection == 1 ? -1 : 1;
  int found = -1;
  // Ends at either edge of the list without wrapping round.
  for (int i = nStart + step; i >= 0 && i < n; i += step) {
    CString cell = m_pList->GetPartString(i, col);
    const CString* p = &pattern;
    // Cell and pattern must both be lowered; the untouched pattern is kept for the message below.
    if (m_pJkn->bNoCase) {
      cell.MakeLower();
      p = &lowPattern;
    }
    bool hit = m_pJkn->bExact ? cell == *p : V_WildcardFit(*p, cell) == 1;
    if (hit) {
      found = i;
      break;
    }
  }
  if (found >= 0) {
    // The old selection is cleared only after a hit, so a failed search leaves it as it was.
    m_pList->SelectAllRows(FALSE);
    m_pList->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pList->EnsureVisible(found, FALSE);
  } else {
    CString msg, caption;
    msg.Format(SJIS("\"%s\"%s%sは見つかりません。"), (LPCTSTR)pattern,
               m_pJkn->bExact ? SJIS("に一致する") : SJIS("から始まる"), col == 1 ? SJIS("画地No") : SJIS("画地名"));
    GetWindowText(caption);
    MessageBox(msg, caption, MB_OK | MB_ICONEXCLAMATION);
  }
  VfxUpdateComboBoxMRU(&m_combo, 1, 5);
}

void CKktSrchDlg::OnSearchAll() {
  CString text;
  m_combo.GetWindowText(text);
  if (text.IsEmpty()) return;
  CString pattern = MakePattern(text, m_pJkn->bExact);
  CString lowPattern = pattern;
  lowPattern.MakeLower();
  int col = m_pJkn->bTarget == 1 ? 1 : 0;
  // Unlike Search, this drops the old selection before looking, so no hit leaves nothing selected.
  m_pList->SelectAllRows(FALSE);
  for (int i = 0; i < m_pList->GetItemCount(); ++i) {
    CString cell = m_pList->GetPartString(i, col);
    bool hit;
    if (m_pJkn->bExact) {
      hit = _mbsicmp((const unsigned char*)(LPCTSTR)cell, (const unsigned char*)(LPCTSTR)pattern) == 0;
    } else if (m_pJkn->bNoCase) {
      cell.MakeLower();
      hit = V_WildcardFit(lowPattern, cell) == 1;
    } else {
      hit = V_WildcardFit(pattern, cell) == 1;
    }
    if (!hit) continue;
    // Hits add up in the selection, while the focus and the scroll position move on to the last
    // one.
    m_pList->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pList->EnsureVisible(i, FALSE);
  }
  VfxUpdateComboBoxMRU(&m_combo, 1, 5);
}

void CKktSrchDlg::OnDestroy() {
  // The history has to be read here, while the combo window still exists.
  if (m_combo.GetSafeHwnd()) VfxGetComboBoxMRU(&m_combo, m_pJkn->history);
  CVfxDialog::OnDestroy();
}
