/*
 * Lists the points that carry one given name and hands back the address of the one chosen.
 * OnInitDialog walks the database's name search and stores only the address in each row;
 * OnGetDispInfo fetches the texts when the list asks for them, and Compare reads the records again
 * for sorting. Enter and double-click end through Choose, while OnNewPoint returns the address of
 * a point it has just had created.
 */
#include "frame/CZaSameDlg.h"

#include <cstring>

#include "datamodel/TrelkSvySysData.h"
#include "gdi/CDC.h"
#include "gdi/WinGdi.h"
#include "mfc/CDataExchange.h"
#include "mfc/CTime.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

IMPLEMENT_DYNAMIC(CZaSameDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CZaSameDlg, CVfxDialog)
ON_NOTIFY(LVN_GETDISPINFO, 9000, &CZaSameDlg::OnGetDispInfo)
ON_NOTIFY(LVN_COLUMNCLICK, 9000, &CZaSameDlg::OnColumnClick)
ON_NOTIFY(NM_DBLCLK, 9000, &CZaSameDlg::OnDblClk)
ON_BN_CLICKED(9044, &CZaSameDlg::OnNewPoint)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

namespace {

// Local time as the list shows it; the record's full 64-bit time, so past 2038 too.
CString TimeText(int64_t t) { return CTime((time_t)t).Format("%y/%m/%d %H:%M:%S"); }

}  // namespace

CZaSameDlg::CZaSameDlg(CWnd* pParent, TrelkSvySysData* pSysData, CSvyZaDB* pZaDB, const char* pszName, DWORD* pResult,
                       DWORD bNew)
    : CVfxDialog(IDD, pParent),
      m_pSysData(pSysData),
      m_name(pszName ? pszName : ""),
      m_pZaDB(pZaDB),
      m_pResult(pResult),
      m_bNew(bNew) {}

void CZaSameDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 9000, m_list);
}

BOOL CZaSameDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  if (!m_bNew) GetDlgItem(9044)->ShowWindow(SW_HIDE);
  // Drawing stays off while rows are added, and must be turned on again below even if none were.
  m_list.SetRedraw(FALSE);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  int noWidth = 0;
  {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    noWidth = dc.GetTextExtent("9999999").cx;
    dc.SelectObject(old);
  }
  CRect client;
  m_list.GetClientRect(&client);
  // What the number column and a vertical scroll bar leave is split between the two times: 400 -
  // 50 - 17 gives 333, so 166 each. Keeping the bar's width free avoids a horizontal bar once the
  // rows overflow.
  const int half = (client.Width() - noWidth - GetSystemMetrics(SM_CXVSCROLL)) / 2;
  m_list.InsertColumn(0, "No", LVCFMT_RIGHT, noWidth);
  m_list.InsertColumn(1, SJIS("作成日時"), LVCFMT_LEFT, half);
  m_list.InsertColumn(2, SJIS("更新日時"), LVCFMT_LEFT, half);
  if (m_pZaDB) {
    // SVYZA_NOADDR starts the search, and each address found is where the next search goes on
    // from; the same value coming back ends it.
    for (DWORD addr = m_pZaDB->SearchName(m_name, SVYZA_NOADDR, 1); addr != SVYZA_NOADDR;
         addr = m_pZaDB->SearchName(m_name, addr, 1)) {
      LVITEM item{};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = m_list.GetItemCount();
      item.pszText = LPSTR_TEXTCALLBACK;
      item.lParam = (LPARAM)addr;
      const int at = m_list.InsertItem(&item);
      if (at < 0) break;
      m_list.SetItemText(at, 1, LPSTR_TEXTCALLBACK);
      m_list.SetItemText(at, 2, LPSTR_TEXTCALLBACK);
    }
  }
  const int count = m_list.GetItemCount();
  // With the first row selected, Enter works at once.
  if (count > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.SetRedraw(TRUE);
  CString line;
  if (count > 0) line.Format(SJIS("名称[%s]の測点が %d点あります。"), (LPCTSTR)m_name, count);
  else line.Format(SJIS("名称[%s]の測点はありません。"), (LPCTSTR)m_name);
  SetDlgItemText(9045, line);
  return TRUE;
}

void CZaSameDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  *pResult = 0;
  if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0) return;
  const DWORD addr = (DWORD)m_list.GetItemData(info->item.iItem);
  SvyZaRec rec;
  CString text;
  // A record that cannot be read leaves the text empty, and since the list stores what it gets
  // here, the cell stays empty.
  if (m_pZaDB && m_pZaDB->GetRec(addr, rec)) {
    if (info->item.iSubItem == 0) text.Format("%lu", (unsigned long)rec.No());
    else text = TimeText(info->item.iSubItem == 1 ? rec.CreateTime() : rec.UpdateTime());
  }
  std::strncpy(info->item.pszText, text, (size_t)info->item.cchTextMax - 1);
  info->item.pszText[info->item.cchTextMax - 1] = 0;
  info->item.mask |= LVIF_DI_SETITEM;  // asked once
}

// Orders two rows by the value behind the column, not its text, so 10 comes after 9. A record that
// cannot be read counts as 0. Comparing instead of subtracting keeps 64-bit differences from being
// cut to int.
int CZaSameDlg::Compare(LPARAM a, LPARAM b, LPARAM self) {
  auto* dlg = reinterpret_cast<CZaSameDlg*>(self);
  SvyZaRec ra, rb;
  const BOOL ha = dlg->m_pZaDB->GetRec((DWORD)a, ra), hb = dlg->m_pZaDB->GetRec((DWORD)b, rb);
  int64_t x = 0, y = 0;
  switch (dlg->m_sortColumn) {
    case 0:
      x = ha ? (int64_t)ra.No() : 0;
      y = hb ? (int64_t)rb.No() : 0;
      break;
    case 1:
      x = ha ? ra.CreateTime() : 0;
      y = hb ? rb.CreateTime() : 0;
      break;
    default:
      x = ha ? ra.UpdateTime() : 0;
      y = hb ? rb.UpdateTime() : 0;
      break;
  }
  const int r = x < y ? -1 : x > y ? 1 : 0;
  return dlg->m_sortDescending ? -r : r;
}

void CZaSameDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // Compare uses m_pZaDB without a test, so no sort may start without it.
  if (!m_pZaDB) return;
  const int col = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
  m_sortColumn = col;
  m_sortDescending = col == m_lastSort;
  m_list.SortItems(&CZaSameDlg::Compare, (DWORD_PTR)this);
  // clicks on one column alternate ascending, descending, ascending
  m_lastSort = col == m_lastSort ? -1 : col;
}

BOOL CZaSameDlg::Choose() {
  const int sel = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (sel < 0) return FALSE;
  if (m_pResult) *m_pResult = (DWORD)m_list.GetItemData(sel);
  return TRUE;
}

void CZaSameDlg::OnOK() {
  if (Choose()) EndDialog(IDOK);
}

void CZaSameDlg::OnDblClk(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  if (Choose()) EndDialog(IDOK);
}

void CZaSameDlg::OnNewPoint() {
  if (!m_pSysData) return;
  SvyZaRec rec;
  rec.Name(m_name);
  // The new point starts with the searched name. The result is written even if no point came of
  // it; it then holds SVYZA_NOADDR and this dialog stays open.
  const DWORD addr = m_pSysData->ZaEditAppend(this, 0, &rec, 0x1);
  if (m_pResult) *m_pResult = addr;
  if (addr != SVYZA_NOADDR) EndDialog(IDOK);
}

// Released with the left button held: chosen, as with Enter.
void CZaSameDlg::OnRButtonUp(UINT nFlags, CPoint point) {
  // Posted, not called, so this handler finishes before the key closes the dialog.
  if (nFlags & MK_LBUTTON) PostMessage(WM_KEYDOWN, VK_RETURN, 0);
  CVfxDialog::OnRButtonUp(nFlags, point);
}
