/*
 * Searches the coordinate database by number and name patterns and lets the user pick a point or a
 * free number. StartSearch hands the patterns to m_search, whose hits arrive as window messages;
 * OnSearch filters them and Append adds the rows. A row stores a single DWORD, either a point's
 * address or an unused number with ZASEL_UNUSEDBIT set, and texts, colours, sorting and selection
 * work from it. The selected point is also marked in the views of the active document, by XOR
 * drawing that m_dwMarkAddr keeps track of. Choose checks the selection and writes the answer into
 * m_pInfo.
 */
#include "frame/CZaSelDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "datamodel/SvyZaSelInfo.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CNoGenerator.h"
#include "frame/CZaSelStatusBar.h"
#include "frame/CZaSelThread.h"
#include "frame/CZaSelToolBar.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "mfc/CDataExchange.h"
#include "mfc/CTime.h"
#include "mfc/CWaitCursor.h"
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
ON_NOTIFY(LVN_DELETEALLITEMS, 10090, &CZaSelDlg::OnDeleteAllItems)
ON_COMMAND(10101, &CZaSelDlg::OnPrevPoint)
ON_COMMAND(10103, &CZaSelDlg::OnNextPoint)
ON_COMMAND(10104, &CZaSelDlg::OnPrevUnused)
ON_COMMAND(10105, &CZaSelDlg::OnNextUnused)
ON_COMMAND(10106, &CZaSelDlg::OnShowUnused)
ON_UPDATE_COMMAND_UI(10101, &CZaSelDlg::OnUpdateMovePoint)
ON_UPDATE_COMMAND_UI(10103, &CZaSelDlg::OnUpdateMovePoint)
ON_UPDATE_COMMAND_UI(10104, &CZaSelDlg::OnUpdateMoveUnused)
ON_UPDATE_COMMAND_UI(10105, &CZaSelDlg::OnUpdateMoveUnused)
ON_UPDATE_COMMAND_UI(10106, &CZaSelDlg::OnUpdateShowUnused)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CZaSelDlg::OnToolTipText)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaSelDlg::OnToolTipText)
ON_WM_DESTROY()
ON_MESSAGE(VMSG_PAINTOBSERVER, &CZaSelDlg::OnViewPainted)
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

// Local time in the C locale's full form; "-" for no time. 64-bit, so past 2038 too.
CString TimeText(int64_t t) { return t == 0 ? CString("-") : CTime((time_t)t).Format("%c"); }

bool IsUnused(DWORD data) { return (data & ZASEL_UNUSEDBIT) != 0; }

}  // namespace

// Opens a database object of its own on the system data's handle and keeps it until the
// destructor. pInfo is read here without a test, so it must not be null, and it has to outlive the
// dialog's use, since Choose writes into it.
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
  // The search must end first, because it was started with m_pDB.
  m_search.Stop();
  delete m_pDB;
  delete m_pToolBar;
  delete m_pStatusBar;
}

void CZaSelDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 10090, m_list);
}

BOOL CZaSelDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  // Registers for VMSG_PAINTOBSERVER messages, so that the mark can be drawn again after a view
  // repaints; OnDestroy takes the registration back.
  if ((m_pObserved = TlkGetActiveDocument()) != nullptr) m_pObserved->AddPaintObserver(m_hWnd);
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
  CreateBars();
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  const char* titles[] = {"No",           SJIS("名称"),     SJIS("種類"),    SJIS("点種別"),
                          SJIS("杭種別"), SJIS("作成日時"), SJIS("更新日時")};
  for (int i = 0; i < 7; ++i) m_list.InsertColumn(i, titles[i], i == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT, 100);
  // Posted rather than called, so the search starts from the message loop, once the initialisation
  // is finished.
  if (m_dwFlag & ZASEL_AUTOSTART) PostMessage(WM_COMMAND, MAKEWPARAM(10094, BN_CLICKED), 0);
  return TRUE;
}

BOOL CZaSelDlg::DestroyWindow() {
  // Stopped while the controls still exist, since StopSearch resets their texts.
  StopSearch();
  return CVfxDialog::DestroyWindow();
}

BOOL CZaSelDlg::ContinueModal() {
  // A frame window sends this to its bars when idle; a modal dialog has no frame to do it, so the
  // tool bar's update handlers are driven from here, as the modal loop goes round.
  if (m_pToolBar && m_pToolBar->GetSafeHwnd()) m_pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  return CVfxDialog::ContinueModal();
}

void CZaSelDlg::OnDestroy() {
  if (m_pObserved) m_pObserved->RemovePaintObserver(m_hWnd);
  m_pObserved = nullptr;
  CVfxDialog::OnDestroy();
}

// Creates the bars, moves the template's controls down to make room for the tool bar, enlarges the
// window by both heights and only then lets RepositionBars set the bars along the edges. A bar
// that cannot be set up is deleted and its member not assigned, which the other methods allow for.
void CZaSelDlg::CreateBars() {
  int toolHeight = 0;
  if (!(m_dwFlag & ZASEL_NOUNUSED)) {
    auto* bar = new CZaSelToolBar;
    if (bar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) &&
        bar->LoadToolBar(10149)) {
      bar->SetSizes(CSize(23, 22), CSize(16, 16));
      if (m_toolImages.Create(10149, 16, 0, RGB(0, 255, 0))) bar->GetToolBarCtrl().SetImageList(&m_toolImages);
      m_pToolBar = bar;
      toolHeight = bar->CalcFixedLayout(FALSE, TRUE).cy;
    } else {
      delete bar;
    }
  }
  auto* status = new CZaSelStatusBar;
  const UINT ids[] = {ID_SEPARATOR, 10108, 10109};
  const int panes = (m_dwFlag & ZASEL_NOUNUSED) ? 2 : 3;
  if (status->Create(this) && status->SetIndicators(ids, panes)) {
    // each count pane as wide as its text can become
    CClientDC dc(status);
    CFont* old = dc.SelectObject(status->GetFont());
    const char* formats[] = {nullptr, SJIS("測点数:%lu"), SJIS("未使用No数:%lu")};
    for (int i = 1; i < panes; ++i) {
      CString widest;
      // The largest 32-bit value gives the widest text, so a growing count is not cut off.
      widest.Format(formats[i], 4294967295UL);
      status->SetPaneInfo(i, ids[i], SBPS_NORMAL, dc.GetTextExtent(widest).cx);
    }
    dc.SelectObject(old);
    m_pStatusBar = status;
  } else {
    delete status;
  }
  const int statusHeight = m_pStatusBar ? m_pStatusBar->CalcFixedLayout(TRUE, TRUE).cy : 0;
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow()) {
    if (child == m_pToolBar || child == m_pStatusBar || child->m_hWnd == (m_pToolBar ? m_pToolBar->m_hWnd : nullptr) ||
        child->m_hWnd == (m_pStatusBar ? m_pStatusBar->m_hWnd : nullptr))
      continue;
    CRect r;
    child->GetWindowRect(&r);
    ScreenToClient(&r);
    r.OffsetRect(0, toolHeight);
    child->MoveWindow(&r, FALSE);
  }
  CRect win;
  GetWindowRect(&win);
  SetWindowPos(nullptr, 0, 0, win.Width(), win.Height() + toolHeight + statusHeight, SWP_NOMOVE | SWP_NOZORDER);
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
  UpdateCountPanes();
}

void CZaSelDlg::SetStateText(const char* text) {
  if (m_pStatusBar) m_pStatusBar->SetPaneText(0, text);
}

void CZaSelDlg::UpdateCountPanes() {
  if (!m_pStatusBar) return;
  CString s;
  s.Format(SJIS("測点数:%lu"), (unsigned long)m_dwPoints);
  m_pStatusBar->SetPaneText(1, s);
  if (m_pStatusBar->GetCount() > 2) {
    s.Format(SJIS("未使用No数:%lu"), (unsigned long)m_dwUnused);
    m_pStatusBar->SetPaneText(2, s);
  }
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
  // Checked before the list is emptied, so a faulty pattern leaves the earlier results in place.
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
  SetStateText(SJIS("検索しています..."));
}

// Serves the start button, the ZASEL_DONE message, DestroyWindow and OnShowUnused alike. It
// returns at once when no search runs, so a second call changes nothing.
void CZaSelDlg::StopSearch() {
  if (!m_search.IsRunning()) return;
  m_search.Stop();
  // The preselected address counts for one search only; a later one does not jump back to it.
  m_dwSelAddr = SVYZA_NOADDR;
  if (!m_hWnd) return;
  SetDlgItemText(10094, SJIS("検索開始(&F)"));
  SetDlgItemText(10096, SJIS("検索停止(&P)"));
  GetDlgItem(10096)->EnableWindow(FALSE);
  GetDlgItem(10091)->EnableWindow(!(m_dwFlag & ZASEL_NONO));
  GetDlgItem(10092)->EnableWindow(!(m_dwFlag & ZASEL_NONAME));
  SetStateText("");
  UpdateCountPanes();
}

void CZaSelDlg::OnPause() {
  if (!m_search.IsRunning()) return;
  if (m_search.IsPaused()) {
    SetDlgItemText(10096, SJIS("検索停止(&P)"));
    SetStateText(SJIS("検索しています..."));
    m_search.Resume();
  } else {
    SetDlgItemText(10096, SJIS("検索再開(&P)"));
    SetStateText(SJIS("検索を一時停止しています。"));
    m_search.Pause();
  }
}

void CZaSelDlg::EmptyList() {
  CWaitCursor wait;
  m_list.DeleteAllItems();
  m_dwPoints = m_dwUnused = 0;
  UpdateCountPanes();
}

void CZaSelDlg::OnDeleteAllItems(NMHDR*, LRESULT* pResult) {
  *pResult = TRUE;  // no deletion notice per item
  // Drawn a second time, XOR removes the mark; without this the views would keep a circle for a
  // row that is gone.
  if (m_dwMarkAddr != SVYZA_NOADDR) DrawMarkerInViews(m_dwMarkAddr);
  m_dwMarkAddr = SVYZA_NOADDR;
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
  // The address given by the caller is selected when its row turns up, then forgotten. Selecting
  // it triggers OnItemChanged, which draws the mark and, unless browsing, enables IDOK.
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
    // StopSearch clears the state text, so the notice about an incomplete list has to be set after
    // it.
    StopSearch();
    if (value) SetStateText(SJIS("未使用Noが多すぎるため、一部のみ表示しています。"));
    return 0;
  }
  // Reported for each hit before the filters, so hits that are not listed are counted as handled
  // too.
  m_search.HitHandled();
  if (code == ZASEL_POINT) {
    if (ShouldShowAddr((DWORD)value)) {
      Append((DWORD)value);
      ++m_dwPoints;
    }
  } else if (code == ZASEL_UNUSED && !(m_dwFlag & ZASEL_NOUNUSED) && m_bShowUnused) {
    // The bit marks the DWORD as a number; without it the value would be read as an address.
    Append((DWORD)value | ZASEL_UNUSEDBIT);
    ++m_dwUnused;
  }
  return 0;
}

LRESULT CZaSelDlg::OnSlots(WPARAM, LPARAM) {
  m_search.ReturnSlots();
  UpdateCountPanes();
  return 0;
}

// Gives the text of one cell, read afresh from the database at each call for a point. An unused
// number has text only in columns 0 and 2; a record that cannot be read gives an empty string
// throughout.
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
  // The list is not told to keep the text, so a changed record shows the next time the row is
  // drawn.
  const CString text = ItemText((DWORD)m_list.GetItemData(info->item.iItem), info->item.iSubItem);
  // cut to the buffer the list offers
  std::strncpy(info->item.pszText, text, (size_t)info->item.cchTextMax - 1);
  info->item.pszText[info->item.cchTextMax - 1] = 0;
}

// Sort callback; self is the dialog, which holds column and direction. Numbers and times are
// compared as values, names by V_CompareString, the other columns byte by byte on their displayed
// text.
int CZaSelDlg::Compare(LPARAM a, LPARAM b, LPARAM self) {
  auto* dlg = reinterpret_cast<CZaSelDlg*>(self);
  const DWORD da = (DWORD)a, db = (DWORD)b;
  int r = 0;
  // Points and unused numbers share one order here: an unused 12 stands between points 11 and 13.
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
  CWaitCursor wait;
  auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  // A second click on the same column turns the order to descending, a third to ascending again;
  // another column starts ascending.
  m_sortDescending = (nm->iSubItem == m_sortColumn && !m_sortDescending) ? 1 : 0;
  m_sortColumn = nm->iSubItem;
  m_list.SortItems(&CZaSelDlg::Compare, (DWORD_PTR)this);
  *pResult = 0;
}

void CZaSelDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  *pResult = 0;
  // Focus changes arrive here too. The XOR keeps only the changed bits: old 1 (focused) and new 3
  // (focused and selected) give 2, which is LVIS_SELECTED; old 0 and new 1 give 1 and are ignored.
  if (!((nm->uOldState ^ nm->uNewState) & LVIS_SELECTED)) return;
  if (!(m_dwFlag & ZASEL_BROWSE)) GetDlgItem(IDOK)->EnableWindow(m_list.GetSelectedCount() > 0);
  const DWORD data = (DWORD)nm->lParam;
  if (nm->iItem < 0 || IsUnused(data)) return;
  if (nm->uNewState & LVIS_SELECTED) {
    // one point marked at a time: the previous mark goes first
    if (m_dwMarkAddr != SVYZA_NOADDR && m_dwMarkAddr != data) DrawMarkerInViews(m_dwMarkAddr);
    if (m_dwMarkAddr != data) DrawMarkerInViews(data);
    m_dwMarkAddr = data;
  } else if (m_dwMarkAddr == data) {
    // Reached when the marked row loses its selection. If the new row was selected first,
    // m_dwMarkAddr already names that one, and the old mark, erased above, is not drawn a second
    // time.
    DrawMarkerInViews(data);
    m_dwMarkAddr = SVYZA_NOADDR;
  }
}

// Toggles the mark in the document's views: one call shows it, the next with the same address
// removes it. Callers must therefore keep m_dwMarkAddr in step with what is drawn.
void CZaSelDlg::DrawMarkerInViews(DWORD addr) {
  if (!m_pObserved) return;
  POSITION pos = nullptr;
  for (CVDocView* v = m_pObserved->_GetFirstView(pos, 0x1FF); v; v = m_pObserved->_GetNextView(pos, 0x1FF)) {
    if (!v->GetSafeHwnd()) continue;
    CClientDC dc(v);
    DrawMarker(addr, v, &dc);
  }
}

// Draws one XOR circle at the point's place in the view. It returns without drawing when the
// record cannot be read or has no coordinates, or when the document lacks a DEM or a
// CVTamrelSubData.
void CZaSelDlg::DrawMarker(DWORD addr, CVDocView* pView, CDC* pDC) {
  SvyZaRec rec;
  if (!pView || !pDC || !m_pDB->GetRec(addr, rec) || !rec.HasXY()) return;
  CVDocument* doc = pView->GetDocument();
  DEM* dem = doc ? doc->GetDem() : nullptr;
  CVDocSubData* s = doc ? doc->GetSubData() : nullptr;
  if (!dem || !s || !s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return;
  MTRX area;
  if (!static_cast<CVTamrelSubData*>(s)->GetUPMtrx(pView->GetPageOrder(), area)) return;
  const PT at = (area * pView->GetMtrx()).XY(PT(rec.X(), rec.Y()));
  // Infinite, undefined or very distant positions might not fit an int after rounding; 1e8 is well
  // inside the 32-bit range.
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || std::fabs(at.x) > 1e8 || std::fabs(at.y) > 1e8) return;
  const int x = (int)std::lround(at.x), y = (int)std::lround(at.y);
  CPen pen(PS_SOLID, 1, dem->Attr().Record().crMark);
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
  const int oldRop = pDC->SetROP2(R2_XORPEN);
  // Ellipse leaves out the right and bottom edge, so 1 is added: for x = 100 the bounds 95 and 106
  // cover pixels 95 to 105, centred on 100.
  pDC->Ellipse(x - 5, y - 5, x + 5 + 1, y + 5 + 1);
  pDC->SetROP2(oldRop);
  if (oldBrush) pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

// The repaint has wiped the mark, so drawing it once makes it visible again and m_dwMarkAddr stays
// true.
LRESULT CZaSelDlg::OnViewPainted(WPARAM wParam, LPARAM lParam) {
  if (m_dwMarkAddr != SVYZA_NOADDR)
    DrawMarker(m_dwMarkAddr, reinterpret_cast<CVDocView*>(wParam), reinterpret_cast<CDC*>(lParam));
  return 0;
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
  // Red marks a point that lacks at least one of the three permissions; an unreadable record keeps
  // the default colour.
  if (m_pDB->GetRec(data, rec) && !(rec.CanEdit() && rec.CanCalc() && rec.CanPrint())) cd->clrText = RGB(255, 0, 0);
}

// Decides whether a hit is listed. The record is read only if a flag needs it, and one that cannot
// be read is then left out. Once the flags are passed, m_pInfo has the last word.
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

// The counterpart of ShouldShowAddr at the moment of choice: the point is listed, but taking it
// gives a message. An unreadable record fails each permission asked for, and m_pInfo must answer
// with more than 0.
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

// Writes the return fields of m_pInfo and gives TRUE if the selected row may be taken; on FALSE it
// writes none of them. An unused number comes back as SVYZA_NOADDR with the number and an empty
// name, which tells it from a point.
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

void CZaSelDlg::OnPrevPoint() { MoveTo(false, false); }
void CZaSelDlg::OnNextPoint() { MoveTo(true, false); }
void CZaSelDlg::OnPrevUnused() { MoveTo(false, true); }
void CZaSelDlg::OnNextUnused() { MoveTo(true, true); }

void CZaSelDlg::OnShowUnused() {
  if (m_dwFlag & ZASEL_NOUNUSED) return;
  // StartSearch does nothing while a search runs, so the old one ends first. The switch flips only
  // after that, so hits still handled during the stop follow the old setting. Unused numbers come
  // out of the search itself, so showing or hiding them takes a new run.
  StopSearch();
  m_bShowUnused = !m_bShowUnused;
  StartSearch();
}

void CZaSelDlg::OnUpdateMovePoint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetItemCount() > 0); }

void CZaSelDlg::OnUpdateMoveUnused(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bShowUnused && m_list.GetItemCount() > 0); }

void CZaSelDlg::OnUpdateShowUnused(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!(m_dwFlag & ZASEL_NOUNUSED));
  pCmdUI->SetCheck(m_bShowUnused ? 1 : 0);
}

// The tip of a tool-bar button: the part after the line break of its command's string.
BOOL CZaSelDlg::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (pNMHDR->code != TTN_NEEDTEXTA && pNMHDR->code != TTN_NEEDTEXTW) return FALSE;
  auto* di = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
  UINT_PTR id = pNMHDR->idFrom;
  // With TTF_IDISHWND, idFrom is a window handle and not a command, so the ID is looked up.
  if (di->uFlags & TTF_IDISHWND) id = (UINT_PTR)::GetDlgCtrlID((HWND)id);
  CString s;
  if (id == 0 || !s.LoadString((UINT)id)) return FALSE;
  const int nl = s.Find('\n');
  const CString tip = nl >= 0 ? s.Mid(nl + 1) : s;
  if (pNMHDR->code == TTN_NEEDTEXTA) {
    const size_t n = std::min<size_t>((size_t)tip.GetLength(), 79);
    std::memcpy(di->szText, (LPCTSTR)tip, n);
    di->szText[n] = 0;
    di->lpszText = di->szText;
  } else {
    auto* dw = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    // The string is CP932 and goes through UTF-8 to UTF-16 for the wide form of the notice.
    const std::u16string w = svy::Utf8ToUtf16(svy::Cp932ToUtf8(std::string(tip)));
    const size_t n = std::min<size_t>(w.size(), 79);
    for (size_t i = 0; i < n; ++i) dw->szText[i] = (WCHAR)w[i];
    dw->szText[n] = 0;
    dw->lpszText = dw->szText;
  }
  *pResult = 0;
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOOWNERZORDER);
  return TRUE;
}

// Selects the next row of the wanted kind, starting beside the selection. With none selected,
// going back starts from the end: for 5 rows i begins at 5 and row 4 is tested first; going
// forward it begins at -1 and row 0 is first. Finding none only beeps and leaves the selection.
void CZaSelDlg::MoveTo(bool forward, bool unused) {
  CWaitCursor wait;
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
  // F7 goes back and F8 forward, with Shift among the unused numbers. Caught before dispatch, the
  // keys work whichever control of the dialog has the focus.
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_F7 || pMsg->wParam == VK_F8)) {
    MoveTo(pMsg->wParam == VK_F8, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return TRUE;
  }
  return CVfxDialog::PreTranslateMessage(pMsg);
}
