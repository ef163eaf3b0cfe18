#include "frame/CZaSelDlg.h"

#include <cstring>
#include <ctime>
#include <vector>

#include "datamodel/SvyZaSelInfo.h"
#include "datamodel/TrelkSvySysData.h"
#include "frame/CNoGenerator.h"
#include "frame/CZaSelThread.h"
#include "mfc/CDataExchange.h"
#include "suite/SysDBBase.h"
#include "suite/VUtility.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

IMPLEMENT_DYNAMIC(CZaSelDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CZaSelDlg, CVfxDialog)
ON_BN_CLICKED(10094, &CZaSelDlg::OnStart)
ON_BN_CLICKED(10096, &CZaSelDlg::OnPause)
ON_MESSAGE(WM_ZASEL_SEARCH, &CZaSelDlg::OnSearch)
ON_MESSAGE(WM_ZASEL_SLOTS, &CZaSelDlg::OnSlots)
ON_NOTIFY(LVN_GETDISPINFO, 10090, &CZaSelDlg::OnGetDispInfo)
ON_NOTIFY(LVN_COLUMNCLICK, 10090, &CZaSelDlg::OnColumnClick)
ON_NOTIFY(LVN_ITEMCHANGED, 10090, &CZaSelDlg::OnItemChanged)
ON_NOTIFY(NM_DBLCLK, 10090, &CZaSelDlg::OnDblClk)
ON_NOTIFY(NM_CUSTOMDRAW, 10090, &CZaSelDlg::OnCustomDraw)
END_MESSAGE_MAP()

namespace {

void FillNames(SysDBBase* table, CMap<WORD, WORD, CString, const CString&>& names) {
  if (!table) return;
  std::vector<DWORD> codes;
  table->GetCodeArray(codes);
  for (DWORD code : codes) {
    CString name;
    if (table->GetName(code, name)) names.SetAt((WORD)code, name);
  }
}

// Local time in the locale's full form; "-" for no time. 64-bit, so past 2038 too.
CString TimeText(int64_t t) {
  if (t == 0) return "-";
  const std::time_t tt = (std::time_t)t;
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return "";
  char buf[64];
  return std::strftime(buf, sizeof buf, "%c", &tm) ? CString(buf) : CString();
}

bool IsUnused(DWORD data) { return (data & ZASEL_UNUSEDBIT) != 0; }

}  // namespace

CZaSelDlg::CZaSelDlg(TrelkSvySysData* pSysData, SvyZaSelInfo* pInfo, CWnd* pParent)
    : CVfxDialog(IDD, pParent),
      m_pSysData(pSysData),
      m_pInfo(pInfo),
      m_pDB(new CSvyZaDB(pSysData ? pSysData->GetZaDBHandle() : nullptr)),
      m_dwFlag(pInfo->dwFlag),
      m_dwSelAddr(pInfo->dwSelAddr) {
  FillNames(m_pDB->TenDBPtr(), m_tenNames);
  FillNames(m_pDB->GenDBPtr(), m_genNames);
  AddCtxHelp(10090, SJIS("検索した項目が表示されます。"));
  AddCtxHelp(10091, SJIS("検索する測点のNoです。\n\n*=範囲(例:3*5→3, 4, 5)\n?=桁(例:1?→10, 11, ..., 19)"));
  AddCtxHelp(10092, SJIS("検索する測点の名称です。\n\n*=任意の文字列\n?=１文字\n&=範囲(例:&3_5→3, 4, 5)"));
  AddCtxHelp(10094, SJIS("検索を開始または終了します。"));
  AddCtxHelp(10096, SJIS("検索を停止または再開します。"));
  AddCtxHelp(IDOK, SJIS("リスト上で選択されている項目で確定し、このダイアログボックスを閉じます"));
  AddCtxHelp(IDCANCEL, SJIS("内容を破棄してこのダイアログボックスを閉じます"));
}

CZaSelDlg::~CZaSelDlg() {
  m_search.Stop();
  delete m_pDB;
}

void CZaSelDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 10090, m_list);
}

BOOL CZaSelDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  SetWindowText(m_pInfo->strTitle.IsEmpty() ? CString(SJIS("座標の選択")) : m_pInfo->strTitle);
  SetDlgItemText(10091, m_pInfo->strNo);
  SetDlgItemText(10092, m_pInfo->strName);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  GetDlgItem(10096)->EnableWindow(FALSE);
  if (m_dwFlag & ZASEL_NOSEARCH) {
    for (int id : {10091, 10054, 10092, 10056, 10094, 10096}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  } else {
    const BOOL no = !(m_dwFlag & ZASEL_NONO), name = !(m_dwFlag & ZASEL_NONAME);
    GetDlgItem(10091)->EnableWindow(no);
    GetDlgItem(10054)->EnableWindow(no);
    GetDlgItem(10092)->EnableWindow(name);
    GetDlgItem(10056)->EnableWindow(name);
  }
  if (m_dwFlag & ZASEL_BROWSE) {
    GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDCANCEL, SJIS("閉じる"));
  }
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  const char* titles[] = {"No",           SJIS("名称"),     SJIS("種類"),    SJIS("点種別"),
                          SJIS("杭種別"), SJIS("作成日時"), SJIS("更新日時")};
  for (int i = 0; i < 7; ++i) m_list.InsertColumn(i, titles[i], i == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT, 100);
  if (m_dwFlag & ZASEL_AUTOSTART) PostMessage(WM_COMMAND, MAKEWPARAM(10094, BN_CLICKED), 0);
  return TRUE;
}

BOOL CZaSelDlg::DestroyWindow() {
  StopSearch();
  return CVfxDialog::DestroyWindow();
}

void CZaSelDlg::ShowMessage(const char* text) { MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION); }

void CZaSelDlg::OnStart() {
  if (m_search.IsRunning()) StopSearch();
  else StartSearch();
}

void CZaSelDlg::StartSearch() {
  if (m_search.IsRunning()) return;
  CString noText, nameText, message;
  GetDlgItemText(10091, noText);
  GetDlgItemText(10092, nameText);
  DWORD start = 0, end = 0;
  const int kind = ParseNoPattern(noText, start, end, message);
  if (kind == ZANOPAT_ERROR) {
    ShowMessage(message);
    return;
  }
  EmptyList();
  if (!m_search.Start(m_hWnd, m_pDB, MakeNoGenerator(kind, noText, start, end), nameText)) {
    MessageBox(SJIS("内部エラーのため、検索を実行できません。"), nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  SetDlgItemText(10094, SJIS("検索終了(&F)"));
  SetDlgItemText(10096, SJIS("検索停止(&P)"));
  GetDlgItem(10096)->EnableWindow(TRUE);
  GetDlgItem(10091)->EnableWindow(FALSE);
  GetDlgItem(10092)->EnableWindow(FALSE);
}

void CZaSelDlg::StopSearch() {
  if (!m_search.IsRunning()) return;
  m_search.Stop();
  m_dwSelAddr = SVYZA_NOADDR;
  if (!m_hWnd) return;
  SetDlgItemText(10094, SJIS("検索開始(&F)"));
  SetDlgItemText(10096, SJIS("検索停止(&P)"));
  GetDlgItem(10096)->EnableWindow(FALSE);
  GetDlgItem(10091)->EnableWindow(!(m_dwFlag & ZASEL_NONO));
  GetDlgItem(10092)->EnableWindow(!(m_dwFlag & ZASEL_NONAME));
}

void CZaSelDlg::OnPause() {
  if (!m_search.IsRunning()) return;
  if (m_search.IsPaused()) {
    SetDlgItemText(10096, SJIS("検索停止(&P)"));
    m_search.Resume();
  } else {
    SetDlgItemText(10096, SJIS("検索再開(&P)"));
    m_search.Pause();
  }
}

void CZaSelDlg::EmptyList() {
  m_list.DeleteAllItems();
  m_dwPoints = m_dwUnused = 0;
}

void CZaSelDlg::Append(DWORD data) {
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = m_list.GetItemCount();
  item.pszText = LPSTR_TEXTCALLBACK;
  item.lParam = (LPARAM)data;
  const int at = m_list.InsertItem(&item);
  // every column's text comes on demand
  for (int col = 1; col < 7 && at >= 0; ++col) m_list.SetItemText(at, col, LPSTR_TEXTCALLBACK);
  if (!IsUnused(data) && data == m_dwSelAddr && at >= 0) {
    m_list.SetItemState(at, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.EnsureVisible(at, FALSE);
    m_list.SetFocus();
    m_dwSelAddr = SVYZA_NOADDR;
  }
}

// No test of the stop event here: every hit the worker sent is listed, also while the
// dialog is stopping it.
LRESULT CZaSelDlg::OnSearch(WPARAM code, LPARAM value) {
  if (code == ZASEL_DONE) {
    StopSearch();
    return 0;
  }
  m_search.HitHandled();
  if (code == ZASEL_POINT) {
    if (ShouldShowAddr((DWORD)value)) {
      Append((DWORD)value);
      ++m_dwPoints;
    }
  } else if (code == ZASEL_UNUSED && !(m_dwFlag & ZASEL_NOUNUSED) && m_bShowUnused) {
    Append((DWORD)value | ZASEL_UNUSEDBIT);
    ++m_dwUnused;
  }
  return 0;
}

LRESULT CZaSelDlg::OnSlots(WPARAM, LPARAM) {
  m_search.ReturnSlots();
  return 0;
}

CString CZaSelDlg::ItemText(DWORD data, int column) const {
  if (IsUnused(data)) {
    CString s;
    if (column == 0) s.Format("%lu", (unsigned long)(data & ~ZASEL_UNUSEDBIT));
    else if (column == 2) s = SJIS("未使用");
    return s;
  }
  SvyZaRec rec;
  if (!m_pDB->GetRec(data, rec)) return CString();
  CString s;
  switch (column) {
    case 0: s.Format("%lu", (unsigned long)rec.No()); break;
    case 1:
      if (m_dwFlag & ZASEL_INPUTNAME) m_pDB->GetInputName(data, s);
      else s = rec.Name();
      break;
    case 2: s = rec.IsCalcPt() ? SJIS("計算点") : SJIS("入力点"); break;
    case 3: m_tenNames.Lookup(rec.TenKind(), s); break;
    case 4: m_genNames.Lookup(rec.GenKind(), s); break;
    case 5: s = TimeText(rec.CreateTime()); break;
    case 6: s = TimeText(rec.UpdateTime()); break;
  }
  return s;
}

void CZaSelDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  *pResult = 0;
  if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const CString text = ItemText((DWORD)m_list.GetItemData(info->item.iItem), info->item.iSubItem);
  // cut to the buffer the list offers
  std::strncpy(info->item.pszText, text, (size_t)info->item.cchTextMax - 1);
  info->item.pszText[info->item.cchTextMax - 1] = 0;
}

int CZaSelDlg::Compare(LPARAM a, LPARAM b, LPARAM self) {
  auto* dlg = reinterpret_cast<CZaSelDlg*>(self);
  const DWORD da = (DWORD)a, db = (DWORD)b;
  int r = 0;
  auto number = [&](DWORD d) -> DWORD {
    DWORD no = 0;
    if (IsUnused(d)) return d & ~ZASEL_UNUSEDBIT;
    dlg->m_pDB->GetNo(d, no);
    return no;
  };
  auto time = [&](DWORD d, bool created) -> int64_t {
    SvyZaRec rec;
    if (IsUnused(d) || !dlg->m_pDB->GetRec(d, rec)) return 0;
    return created ? rec.CreateTime() : rec.UpdateTime();
  };
  switch (dlg->m_sortColumn) {
    case 0: {
      const DWORD x = number(da), y = number(db);
      r = x < y ? -1 : x > y ? 1 : 0;
      break;
    }
    case 5:
    case 6: {
      // the full 64-bit value: no wrap past 2038
      const int64_t x = time(da, dlg->m_sortColumn == 5), y = time(db, dlg->m_sortColumn == 5);
      r = x < y ? -1 : x > y ? 1 : 0;
      break;
    }
    case 1: r = V_CompareString(dlg->ItemText(da, 1), dlg->ItemText(db, 1)); break;
    default: r = std::strcmp(dlg->ItemText(da, dlg->m_sortColumn), dlg->ItemText(db, dlg->m_sortColumn)); break;
  }
  return dlg->m_sortDescending ? -r : r;
}

void CZaSelDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  m_sortDescending = (nm->iSubItem == m_sortColumn && !m_sortDescending) ? 1 : 0;
  m_sortColumn = nm->iSubItem;
  m_list.SortItems(&CZaSelDlg::Compare, (DWORD_PTR)this);
  *pResult = 0;
}

void CZaSelDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  *pResult = 0;
  if (!((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED)) return;
  if (!(m_dwFlag & ZASEL_BROWSE)) GetDlgItem(IDOK)->EnableWindow(m_list.GetSelectedCount() > 0);
}

void CZaSelDlg::OnDblClk(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  if (!(m_dwFlag & ZASEL_BROWSE) && Choose()) EndDialog(IDOK);
}

void CZaSelDlg::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
    *pResult = CDRF_NOTIFYITEMDRAW;
    return;
  }
  if (cd->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return;
  const DWORD data = (DWORD)cd->nmcd.lItemlParam;
  if (IsUnused(data)) {
    cd->clrText = RGB(0, 0, 255);
    return;
  }
  SvyZaRec rec;
  if (m_pDB->GetRec(data, rec) && !(rec.CanEdit() && rec.CanCalc() && rec.CanPrint())) cd->clrText = RGB(255, 0, 0);
}

BOOL CZaSelDlg::ShouldShowAddr(DWORD addr) {
  if (m_dwFlag & (ZASEL_SHOWEDIT | ZASEL_SHOWCALC | ZASEL_SHOWPRINT)) {
    SvyZaRec rec;
    if (!m_pDB->GetRec(addr, rec)) return FALSE;
    if ((m_dwFlag & ZASEL_SHOWEDIT) && !rec.CanEdit()) return FALSE;
    if ((m_dwFlag & ZASEL_SHOWCALC) && !rec.CanCalc()) return FALSE;
    if ((m_dwFlag & ZASEL_SHOWPRINT) && !rec.CanPrint()) return FALSE;
  }
  return m_pInfo->ShouldShowAddr(addr) != 0;
}

BOOL CZaSelDlg::CanAcceptAddr(DWORD addr) {
  SvyZaRec rec;
  const BOOL have = m_pDB->GetRec(addr, rec);
  if ((m_dwFlag & ZASEL_REFUSEEDIT) && (!have || !rec.CanEdit())) {
    ShowMessage(SJIS("選択された測点は編集が許可されていません。"));
    return FALSE;
  }
  if ((m_dwFlag & ZASEL_REFUSECALC) && (!have || !rec.CanCalc())) {
    ShowMessage(SJIS("選択された測点は計算が許可されていません。"));
    return FALSE;
  }
  if ((m_dwFlag & ZASEL_REFUSEPRINT) && (!have || !rec.CanPrint())) {
    ShowMessage(SJIS("選択された測点は印刷が許可されていません。"));
    return FALSE;
  }
  return m_pInfo->CanAcceptAddr(this, addr) > 0;
}

BOOL CZaSelDlg::Choose() {
  const int sel = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (sel < 0) return FALSE;
  const DWORD data = (DWORD)m_list.GetItemData(sel);
  if (IsUnused(data)) {
    if (m_dwFlag & ZASEL_REFUSEUNUSED) {
      ShowMessage(SJIS("未使用Noは選択できません。"));
      return FALSE;
    }
    m_pInfo->dwRetAddr = SVYZA_NOADDR;
    m_pInfo->dwRetNo = data & ~ZASEL_UNUSEDBIT;
    m_pInfo->strRetName.Empty();
    return TRUE;
  }
  if (!CanAcceptAddr(data)) return FALSE;
  DWORD no = 0;
  CString name;
  m_pDB->GetNo(data, no);
  m_pDB->GetName(data, name);
  m_pInfo->dwRetAddr = data;
  m_pInfo->dwRetNo = no;
  m_pInfo->strRetName = name;
  return TRUE;
}

void CZaSelDlg::OnOK() {
  if (m_dwFlag & ZASEL_BROWSE) return;
  if (Choose()) CVfxDialog::OnOK();
}

void CZaSelDlg::MoveTo(bool forward, bool unused) {
  const int count = m_list.GetItemCount();
  const int sel = m_list.GetNextItem(-1, LVNI_SELECTED);
  int i = sel >= 0 ? sel : (forward ? -1 : count);
  for (i += forward ? 1 : -1; i >= 0 && i < count; i += forward ? 1 : -1) {
    if (IsUnused((DWORD)m_list.GetItemData(i)) != unused) continue;
    m_list.EnsureVisible(i, FALSE);
    m_list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetFocus();
    return;
  }
  MessageBeep(MB_ICONEXCLAMATION);
  m_list.SetFocus();
}

BOOL CZaSelDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_F7 || pMsg->wParam == VK_F8)) {
    MoveTo(pMsg->wParam == VK_F8, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return TRUE;
  }
  return CVfxDialog::PreTranslateMessage(pMsg);
}
