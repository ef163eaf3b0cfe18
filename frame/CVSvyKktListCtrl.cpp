/*
 * Shows a binder's parcels in a virtual list control and keeps the rows in step with the part
 * database. The control knows a row count and asks for text; the rows themselves live in m_rows,
 * so array and count have to change together. SetPartSysData binds a binder and fills the array,
 * after which OnPartDbEvent inserts, moves, removes or marks rows stale. Text requests run from
 * OnGetDispInfo through GetPartString to GetMyData, which reads the database on first need. While
 * m_bExtract is set, appended, restored and moved parts leave the rows alone, but removals and
 * changes still apply.
 */
#include "frame/CVSvyKktListCtrl.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "documents/TamrelParts.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyKktBar.h"
#include "frame/CVSvyKktToolBar.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartMngBar.h"
#include "framelib/TrelkSysData.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "mfc/CException.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "suite/VfxUtil.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvyKktListCtrl, CListCtrl)

namespace {
// OnCreate loads the column layout under this key and OnDestroy saves it there, so both have to
// use the same text.
constexpr char kColumnProfileKey[] = "SvyFrame\\SvyKktListCtrl";
constexpr DWORD kDbTotiKind = 18088037;
constexpr DWORD kDbTimoku = 35913834;
constexpr DWORD kDbMeibo = 35913842;
constexpr DWORD kDbTiku = 35913833;
constexpr DWORD kDbAza = 35913841;
constexpr DWORD kDbHmk = 35913839;
constexpr UINT kContextMenu = 10006;
// Text colour of a row whose part has its edit, calculation or print switch off.
constexpr COLORREF kNoPermission = RGB(255, 0, 0);

// Heading text is kept as UTF-8 and converted to code page 932 when OnCreate inserts the column.
struct Column {
  const char* utf8;
  int fmt;
  int width;
};
// The position in this table is the subitem number. The cases of GetPartString and the test for
// column 9 in OnCustomDraw depend on it, so a column added or moved here has to be followed there.
const Column kColumns[] = {
    {"画地名", LVCFMT_LEFT, 120}, {"画地No", LVCFMT_RIGHT, 60}, {"種類", LVCFMT_LEFT, 100},
    {"境界", LVCFMT_CENTER, 40},  {"3点", LVCFMT_CENTER, 40},   {"3辺", LVCFMT_CENTER, 40},
    {"底高", LVCFMT_CENTER, 40},  {"属性", LVCFMT_CENTER, 40},  {"土地種別", LVCFMT_LEFT, 80},
    {"状態", LVCFMT_CENTER, 80},
};

// Whether the attributes of a record hold anything.
bool HasZoku(const SvyKkData& kk) {
  // Owners or taxpayers are enough by themselves, even when the attribute block cannot be read.
  if (kk.GetShoyushaCnt() > 0 || kk.GetNozeishaCnt() > 0) return true;
  SVY_KKDB_ZOKUSEI z;
  if (!kk.GetZoku(z)) return false;
  // One non-zero field suffices; the number string counts as soon as its first character is not
  // the terminator.
  return z.wKyoyuCnt || z.wSyoyuken || z.dwTatiaiDate || z.dwTokiDate || z.dKoboMen != 0.0 || z.wOaza || z.wKoaza ||
         z.wGenkyoTimoku || z.wKoboTimoku || z.wHoumukyoku || z.szFudosanNo[0];
}
}  // namespace

// Commands reach this map because the pane offers them to the list first. 6255 has no entry since
// the pane handles that pick itself. A command added here needs an update entry as well if it
// depends on a selection or a bound binder.
BEGIN_MESSAGE_MAP(CVSvyKktListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CVSvyKktListCtrl::OnGetDispInfo)
ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CVSvyKktListCtrl::OnDeleteItem)
ON_NOTIFY_REFLECT(LVN_DELETEALLITEMS, &CVSvyKktListCtrl::OnDeleteAllItems)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CVSvyKktListCtrl::OnCustomDraw)
ON_COMMAND(6236, &CVSvyKktListCtrl::OnKkProperty)
ON_COMMAND(6237, &CVSvyKktListCtrl::OnKkNew)
ON_COMMAND(6238, &CVSvyKktListCtrl::OnKkEdit)
ON_COMMAND(6239, &CVSvyKktListCtrl::OnKkCalc)
ON_COMMAND(6240, &CVSvyKktListCtrl::OnKkPrint)
ON_COMMAND(6241, &CVSvyKktListCtrl::OnKkDelete)
ON_COMMAND(6242, &CVSvyKktListCtrl::OnKkArrange)
ON_COMMAND(6243, &CVSvyKktListCtrl::OnKkSort)
ON_COMMAND(6244, &CVSvyKktListCtrl::OnKkSearch)
ON_COMMAND(6245, &CVSvyKktListCtrl::OnKkJiSanKk)
ON_COMMAND(6246, &CVSvyKktListCtrl::OnKkJiSan3p)
ON_COMMAND(6247, &CVSvyKktListCtrl::OnKkNothing)
ON_COMMAND(6248, &CVSvyKktListCtrl::OnKkRenumber)
ON_COMMAND(6249, &CVSvyKktListCtrl::OnKkExtract)
ON_COMMAND(6250, &CVSvyKktListCtrl::OnKkExtractSet)
ON_COMMAND(6251, &CVSvyKktListCtrl::OnKkExtractOff)
ON_COMMAND(6252, &CVSvyKktListCtrl::OnKkNothing)
ON_COMMAND(6253, &CVSvyKktListCtrl::OnKkTurn)
ON_COMMAND(6254, &CVSvyKktListCtrl::OnKkTeiClear)
ON_COMMAND(6256, &CVSvyKktListCtrl::OnKkPartExtractOn)
ON_COMMAND(6257, &CVSvyKktListCtrl::OnKkPartExtractOff)
ON_COMMAND(6258, &CVSvyKktListCtrl::OnKkSearchList)
ON_COMMAND(36892, &CVSvyKktListCtrl::OnKkMakeZumen)
ON_UPDATE_COMMAND_UI(6236, &CVSvyKktListCtrl::OnUpdateSelected)
ON_UPDATE_COMMAND_UI(6237, &CVSvyKktListCtrl::OnUpdateBound)
ON_UPDATE_COMMAND_UI_RANGE(6238, 6241, &CVSvyKktListCtrl::OnUpdateSelected)
ON_UPDATE_COMMAND_UI(6242, &CVSvyKktListCtrl::OnUpdateArrange)
ON_UPDATE_COMMAND_UI(6243, &CVSvyKktListCtrl::OnUpdateSort)
ON_UPDATE_COMMAND_UI(6244, &CVSvyKktListCtrl::OnUpdateBound)
ON_UPDATE_COMMAND_UI_RANGE(6245, 6248, &CVSvyKktListCtrl::OnUpdateSelected)
ON_UPDATE_COMMAND_UI(6249, &CVSvyKktListCtrl::OnUpdateBound)
ON_UPDATE_COMMAND_UI(6250, &CVSvyKktListCtrl::OnUpdateExtractSet)
ON_UPDATE_COMMAND_UI(6251, &CVSvyKktListCtrl::OnUpdateExtractOff)
ON_UPDATE_COMMAND_UI_RANGE(6252, 6253, &CVSvyKktListCtrl::OnUpdateSelected)
ON_UPDATE_COMMAND_UI(6254, &CVSvyKktListCtrl::OnUpdateBound)
ON_UPDATE_COMMAND_UI(6256, &CVSvyKktListCtrl::OnUpdateSelected)
ON_UPDATE_COMMAND_UI(6257, &CVSvyKktListCtrl::OnUpdateAlways)
ON_UPDATE_COMMAND_UI(6258, &CVSvyKktListCtrl::OnUpdateSelected)
ON_UPDATE_COMMAND_UI(36892, &CVSvyKktListCtrl::OnUpdateSelected)
END_MESSAGE_MAP()

CVSvyKktListCtrl::CVSvyKktListCtrl() {
  // The second argument is the part of the table's own number that lies under SYSDB_USERFLAG, so
  // number and flag cannot disagree.
  m_dbTotiKind.Open(kDbTotiKind, kDbTotiKind & SYSDB_USERFLAG);
  m_dbTimoku.Open(kDbTimoku, kDbTimoku & SYSDB_USERFLAG);
  m_dbMeibo.Open(kDbMeibo, kDbMeibo & SYSDB_USERFLAG);
  m_dbTiku.Open(kDbTiku, kDbTiku & SYSDB_USERFLAG);
  m_dbAza.Open(kDbAza, kDbAza & SYSDB_USERFLAG);
  m_dbHmk.Open(kDbHmk, kDbHmk & SYSDB_USERFLAG);
  // The three conditions belong to the list and not to the binder: SetPartSysData leaves them
  // alone, so they survive a change of binder.
  m_pExtJkn = new SVYKKTEXTJKN;
  m_pSrchJkn = new SVYKKTSRCHJKN;
  m_pSortJkn = new SVYKKTSORTJKN;
}

CVSvyKktListCtrl::~CVSvyKktListCtrl() {
  // The window has to go while this class's message map still answers; OnDestroy saves the columns
  // and delete notifications can still reach m_rows. In the base destructor those handlers would
  // no longer be found.
  if (GetSafeHwnd()) DestroyWindow();
  FreeRows();  // what no delete notification took
  delete m_pKkDB;
  delete m_pExtJkn;
  delete m_pSrchJkn;
  delete m_pSortJkn;
}

BOOL CVSvyKktListCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  // LVS_OWNERDATA makes the control store no text and ask through LVN_GETDISPINFO.
  // LVS_SHOWSELALWAYS keeps the selection visible when the focus moves elsewhere, and
  // LVS_NOSORTHEADER turns off header clicks, as the rows follow the block's order.
  cs.style |= LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDATA | LVS_NOSORTHEADER;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return CListCtrl::PreCreateWindow(cs);
}

int CVSvyKktListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  for (int i = 0; i < (int)(sizeof kColumns / sizeof kColumns[0]); ++i)
    InsertColumn(i, svy::Utf8ToCp932(kColumns[i].utf8).c_str(), kColumns[i].fmt, kColumns[i].width, i);
  // Comes after the inserts, since a stored layout needs existing columns to apply to.
  VfxLoadListViewColumnProfile(this, kColumnProfileKey);
  return 0;
}

void CVSvyKktListCtrl::OnDestroy() {
  // Saved before the base class handles the message, while the columns can still be read.
  VfxSaveListViewColumnProfile(this, kColumnProfileKey);
  CListCtrl::OnDestroy();
}

// ---- rows

DWORD CVSvyKktListCtrl::GetItemPartNo(int nItem) {
  if (nItem < 0 || nItem >= (int)m_rows.GetSize()) AfxThrowInvalidArgException();
  return m_rows[nItem]->dwPart;
}

void CVSvyKktListCtrl::FreeRows() {
  for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) delete m_rows[i];
  m_rows.RemoveAll();
}

// With a window, DeleteAllItems resets the control and its notification empties m_rows; the
// FreeRows that follows then finds nothing. Without a window FreeRows does the whole work.
void CVSvyKktListCtrl::DeleteAllRows() {
  if (GetSafeHwnd()) DeleteAllItems();
  FreeRows();
}

void CVSvyKktListCtrl::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
  // Deleting a single item frees its row here. Callers that have a window therefore call
  // DeleteItem and must not delete the row themselves, or it would be freed twice.
  if (nm->iItem >= 0 && nm->iItem < (int)m_rows.GetSize()) {
    delete m_rows[nm->iItem];
    m_rows.RemoveAt(nm->iItem);
  }
  *pResult = 0;
}

void CVSvyKktListCtrl::OnDeleteAllItems(NMHDR*, LRESULT* pResult) {
  FreeRows();
  *pResult = TRUE;  // every row is freed here already
}

int CVSvyKktListCtrl::IsKakutiPart(DWORD dwPart) const {
  // Without a part list the answer is 0, so callers need no check of their own.
  return m_pPartList && m_pPartList->GetDBNoFromRecNo(dwPart) == PARTDB_PRG_KAKUTI;
}

// Walks the group block in its order and returns the first active parcel part found behind dwPart,
// or -1 when there is none.
DWORD CVSvyKktListCtrl::GetNextKakutiPartNo(DWORD dwPart) {
  if (!m_pPartList || m_wGrpBlkNo == 0xFFFF) return (DWORD)-1;
  DWORD found = (DWORD)-1;
  bool behind = false;
  int n = m_pPartList->EnumDataStat(PARTDB_BLK_GROUP, m_wGrpBlkNo);
  for (int i = 0; i < n; ++i) {
    DWORD p = m_pPartList->EnumData(PARTDB_BLK_GROUP, m_wGrpBlkNo, i);
    if (!m_pPartList->IsActive(p)) continue;
    if (behind && IsKakutiPart(p)) {
      found = p;
      // Leaves the loop and not the method, so that EnumDataEnd still closes the enumeration.
      break;
    }
    // Tested after the match above, so dwPart never comes back as its own successor.
    if (p == dwPart) behind = true;
  }
  m_pPartList->EnumDataEnd(PARTDB_BLK_GROUP, m_wGrpBlkNo);
  return found;
}

// Puts a part in front of dwBefore and returns its row, or -1 when the part is inactive, is no
// parcel or memory runs out. A dwBefore of -1, or one for which no row is found, puts it at the
// end. Duplicates are not checked here; that is up to the caller.
int CVSvyKktListCtrl::_InsPart(DWORD dwPart, DWORD dwBefore) {
  if (!m_pPartList || !m_pPartList->IsActive(dwPart) || !IsKakutiPart(dwPart)) return -1;
  int at = -1;
  if (dwBefore != (DWORD)-1) {
    if (!IsKakutiPart(dwBefore) || !m_pPartList->IsActive(dwBefore)) dwBefore = GetNextKakutiPartNo(dwBefore);
    if (dwBefore != (DWORD)-1) at = _FindPartItem(dwBefore, 0, -1);
  }
  SVYKKTLISTDATA* p = nullptr;
  try {
    p = new SVYKKTLISTDATA;
    p->dwPart = dwPart;
    // Add returns the index of the new element, so `at` is the true row in both branches.
    if (at < 0) at = (int)m_rows.Add(p);
    else m_rows.InsertAt(at, p);
  } catch (CException* e) {
    // The array did not take the row, so it is still owned here; p is null if its own allocation
    // failed, and deleting null does nothing.
    e->Delete();
    delete p;
    return -1;
  } catch (const std::bad_alloc&) {
    delete p;
    return -1;
  }
  if (GetSafeHwnd()) {
    // the rows behind the new one keep their selection as the list's states move with them
    SetItemCountEx((int)m_rows.GetSize(), LVSICF_NOSCROLL);
    // The rows from the new one on now stand for other parts, so the visible cells have to be
    // asked for again.
    Invalidate();
  }
  return at;
}

// Searches nCount rows from nFirst, or to the end when nCount is -1. With 10 rows, nFirst 2 and
// nCount 3, last is min(9, 4) = 4 and rows 2 to 4 are looked at. An empty list gives last = -1 and
// the loop does not run.
int CVSvyKktListCtrl::_FindPartItem(DWORD dwPart, int nFirst, int nCount) {
  int n = (int)m_rows.GetSize();
  int last = nCount == -1 ? n - 1 : std::min(n - 1, nFirst + nCount - 1);
  for (int i = std::max(0, nFirst); i <= last; ++i)
    if (m_rows[i]->dwPart == dwPart) return i;
  return -1;
}

// Everything tied to the former binder is reset before the null test, so a null pointer unbinds
// the list and leaves it empty. The record database is created and deleted here; the part list is
// borrowed from pData, which therefore has to outlive the binding.
void CVSvyKktListCtrl::SetPartSysData(TrelkSysData* pData) {
  DeleteAllRows();
  delete m_pKkDB;
  m_pKkDB = nullptr;
  m_pPartList = nullptr;
  m_wGrpBlkNo = 0xFFFF;
  m_bExtract = 0;
  UpdateExtractBitmap();
  m_pPartSysData = pData;
  if (!pData) return;
  m_pPartList = pData->GetPartList();
  m_pKkDB = new CSvyKkDB(pData->GetPartDBHandle());
  CString name;
  if (CVApp* app = TlkGetApp()) {
    if (VCmdManager* cmds = app->GetCmdManager(pData->GetSysNo(), true)) {
      VCmdInf* prg = nullptr;
      // The group block is looked up by a program name: that of the program behind command 101, or
      // of the parcel program when this gives none.
      if (VCmdInf* cmd = cmds->GetInf(101)) prg = cmds->GetPrgInf(cmd->GetPrgNo());
      // a table without the command still names the parcels' program
      if (!prg) prg = cmds->GetPrgInf(PARTDB_PRG_KAKUTI);
      if (prg) name = prg->GetProName();
    }
  }
  // Without a name the block number stays 0xFFFF, and LoadAllPart then leaves the list empty.
  if (m_pPartList && !name.IsEmpty()) m_wGrpBlkNo = m_pPartList->SrchBlk(PARTDB_BLK_GROUP, name, 1);
  LoadAllPart();
}

// Rebuilds the rows from the block. _InsPart turns away inactive parts and parts that are no
// parcels, so the row count can be smaller than n.
void CVSvyKktListCtrl::LoadAllPart() {
  DeleteAllRows();
  if (m_pPartList && m_wGrpBlkNo != 0xFFFF) {
    int n = m_pPartList->EnumDataStat(PARTDB_BLK_GROUP, m_wGrpBlkNo);
    for (int i = 0; i < n; ++i) _InsPart(m_pPartList->EnumData(PARTDB_BLK_GROUP, m_wGrpBlkNo, i), (DWORD)-1);
    m_pPartList->EnumDataEnd(PARTDB_BLK_GROUP, m_wGrpBlkNo);
  }
  if (GetSafeHwnd()) SetItemCount((int)m_rows.GetSize());
  // The list is complete again, so an extraction ends here; its condition in m_pExtJkn is kept.
  m_bExtract = 0;
  UpdateExtractBitmap();
}

// The pane's tool bar shows the extraction state.
void CVSvyKktListCtrl::UpdateExtractBitmap() {
  // Without a window, or under a parent of another class, pane is null and the state stays in
  // m_bExtract alone.
  auto* pane = dynamic_cast<CVSvyKktBar*>(GetSafeHwnd() ? GetParent() : nullptr);
  if (pane && pane->GetToolBar()) pane->GetToolBar()->SetExtractBitmap(m_bExtract);
}

// ---- lazy data

SVYKKTLISTDATA* CVSvyKktListCtrl::GetMyData(int nItem, int nNeed) {
  if (nItem < 0 || nItem >= (int)m_rows.GetSize()) AfxThrowInvalidArgException();
  SVYKKTLISTDATA* p = m_rows[nItem];
  // The load flag is set only by a successful read, so after a failure the next access tries
  // again.
  if ((nNeed & 1) && !(p->wFlag & SVYKKT_FLG_HEAD)) LoadHeaderData(p);
  if ((nNeed & 2) && !(p->wFlag & SVYKKT_FLG_RECORD)) LoadRecordData(p);
  return p;
}

void CVSvyKktListCtrl::LoadHeaderData(SVYKKTLISTDATA* p) {
  PartRecHeader head;
  if (m_pPartList && m_pPartList->GetPartHeader(p->dwPart, head)) {
    p->strName = head.GetReportName();
    p->dwNo = head.GetNo();
    p->wFlag |= SVYKKT_FLG_HEAD;
  } else {
    // A part without a readable header shows an empty name and the number 0 and no remains of an
    // earlier read.
    p->strName.Empty();
    p->dwNo = 0;
    p->wFlag &= ~SVYKKT_FLG_HEAD;
  }
}

void CVSvyKktListCtrl::LoadRecordData(SVYKKTLISTDATA* p) {
  SvyKkData kk;
  if (!m_pKkDB || !m_pKkDB->Get(p->dwPart, kk, 0)) {
    // Drops the content flags and the record flag together, so the marks show × and no old result
    // stays behind. The header has its own flag and remains loaded.
    p->wFlag &= SVYKKT_FLG_HEAD | SVYKKT_FLG_KEEP;
    p->wTK = 0;
    return;
  }
  // 0xF000 keeps the load and keep bits and clears the content bits, which are then set anew. A
  // row at 0x1000 whose parcel has boundary points and an arc ends as 0x1000 | 0x2000 | 0x0001 |
  // 0x0200 = 0x3201.
  WORD f = (WORD)((p->wFlag & 0xF000) | SVYKKT_FLG_RECORD);
  if (kk.GetKkCnt() > 0) f |= SVYKKT_FLG_KK;
  if (kk.GetT3Cnt() > 0) f |= SVYKKT_FLG_T3;
  if (kk.GetL3Cnt() > 0) f |= SVYKKT_FLG_L3;
  if (kk.GetBHCnt() > 0) f |= SVYKKT_FLG_BH;
  if (HasZoku(kk)) f |= SVYKKT_FLG_ZOKU;
  if (kk.Get_Cls0Opn1()) f |= SVYKKT_FLG_OPEN;
  if (kk.GetKkArcCnt() > 0) f |= SVYKKT_FLG_ARC;
  p->wFlag = f;
  SVY_KKDB_TK tk;
  p->wTK = kk.Get_TK(tk) ? tk.wCode : 0;
}

CString CVSvyKktListCtrl::GetPartString(int nItem, int nCol) {
  // Asks for header and record at once, so showing one cell loads what the whole row needs.
  SVYKKTLISTDATA* p = GetMyData(nItem, 3);
  CString s;
  auto mark = [&](WORD flag) { return CString(p->wFlag & flag ? SJIS("○") : SJIS("×")); };
  switch (nCol) {
    case 0: return p->strName;
    case 1: s.Format("%lu", (unsigned long)p->dwNo); return s;
    // An open outline with arcs reads "開放, 円弧"; a closed one without arcs leaves the cell empty.
    case 2:
      if (p->wFlag & SVYKKT_FLG_OPEN) s = SJIS("開放");
      if (p->wFlag & SVYKKT_FLG_ARC) {
        if (!s.IsEmpty()) s += ", ";
        s += SJIS("円弧");
      }
      return s;
    case 3: return mark(SVYKKT_FLG_KK);
    case 4: return mark(SVYKKT_FLG_T3);
    case 5: return mark(SVYKKT_FLG_L3);
    case 6: return mark(SVYKKT_FLG_BH);
    case 7: return mark(SVYKKT_FLG_ZOKU);
    case 8:
      // The row keeps just the code; the text comes from the land kind table, and the cell is
      // empty when that table is not there.
      if (SysDBBase* db = GetTotiKindDB()) return db->GetDispString(p->wTK);
      return s;
    // Column 9 ends here with no text, because OnCustomDraw paints its state images.
    default: return s;
  }
}

void CVSvyKktListCtrl::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* di = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  *pResult = 0;
  LVITEM& it = di->item;
  // The control's count and the array can differ for a moment during a change, so a row outside
  // the array gets no text and GetMyData does not throw.
  if (it.iItem < 0 || it.iItem >= (int)m_rows.GetSize()) return;
  if (it.mask & LVIF_INDENT) it.iIndent = 0;
  if ((it.mask & LVIF_TEXT) && it.pszText && it.cchTextMax > 0) {
    CString s = GetPartString(it.iItem, it.iSubItem);
    // One byte stays free for the terminator: a buffer of 6 and a text of 6 bytes give n = 5
    // before the cut below.
    size_t n = std::min<size_t>((size_t)s.GetLength(), (size_t)it.cchTextMax - 1);
    n = std::min(n, PartDB_CutText(s, n));  // never half a double-byte character
    std::memcpy(it.pszText, (LPCTSTR)s, n);
    it.pszText[n] = 0;
  }
}

// ---- events

int CVSvyKktListCtrl::IsTargetPartDbEvent(DWORD dwPart, int nBlkType, WORD wBlkNo) {
  if (!m_pPartList) return 0;
  // Lets through events on the parcels' own group block and on a database block; a part named by
  // the latter still has to prove its group below.
  if (!((nBlkType == PARTDB_BLK_GROUP && wBlkNo == m_wGrpBlkNo) || nBlkType == PARTDB_BLK_DB)) return 0;
  // -1 names no single part, so the event concerns the block as a whole.
  if (dwPart == (DWORD)-1) return 1;
  WORD grp = 0, idx = 0;
  CString g, i;
  if (!m_pPartList->GetDataBlkNoName(dwPart, grp, idx, g, i)) return 0;
  return grp == m_wGrpBlkNo;
}

// Header, switch and mark events make just the header stale, while a stored record makes both
// halves stale. Record and block variants of an event share a handler, so the handlers have to
// bear being called twice for one part.
void CVSvyKktListCtrl::OnPartDbEvent(int nType, int /*nMode*/, DWORD dwPart, int nBlkType, WORD wBlkNo) {
  if (!IsTargetPartDbEvent(dwPart, nBlkType, wBlkNo)) return;
  switch (nType) {
    case PARTDB_EVT_RESET:
    case PARTDB_EVT_BLKRESET: OnChangeAll(); break;
    case PARTDB_EVT_APPEND:
    case PARTDB_EVT_BLKAPPEND: OnAppendPart(dwPart); break;
    case PARTDB_EVT_HEAD:
    case PARTDB_EVT_SW:
    case PARTDB_EVT_MARK: OnChangePart(dwPart, 1); break;
    case PARTDB_EVT_PUT: OnChangePart(dwPart, 0); break;
    case PARTDB_EVT_TRASH:
    case PARTDB_EVT_REMOVE:
    case PARTDB_EVT_BLKREMOVE: OnRemovePart(dwPart); break;
    case PARTDB_EVT_RESTORE: OnInsertPart(dwPart); break;
    case PARTDB_EVT_BLKMOVE: OnMovePart(dwPart); break;
    default: break;
  }
}

void CVSvyKktListCtrl::OnChangeAll() { LoadAllPart(); }

void CVSvyKktListCtrl::OnAppendPart(DWORD dwPart) {
  if (m_bExtract) return;
  if (_FindPartItem(dwPart, 0, -1) >= 0) return;  // the record and block events name it twice
  _InsPart(dwPart, (DWORD)-1);
}

void CVSvyKktListCtrl::OnInsertPart(DWORD dwPart) {
  if (m_bExtract || _FindPartItem(dwPart, 0, -1) >= 0) return;
  WORD blk = 0;
  // The neighbour found here becomes the row to insert before; PARTDB_NOREC means there is none
  // and the part goes to the end.
  DWORD next = m_pPartList->GetIDataNo(PARTDB_BLK_GROUP, dwPart, blk, PARTDB_MASK_ACTIVE);
  _InsPart(dwPart, next == PARTDB_NOREC ? (DWORD)-1 : next);
}

void CVSvyKktListCtrl::OnMovePart(DWORD dwPart) {
  if (m_bExtract) return;
  WORD blk = 0;
  DWORD next = m_pPartList->GetIDataNo(PARTDB_BLK_GROUP, dwPart, blk, PARTDB_MASK_ACTIVE);
  // A part that lies in another group block has no place to move to here.
  if (blk != m_wGrpBlkNo) return;
  int i = _FindPartItem(dwPart, 0, -1);
  BOOL selected = FALSE;
  if (i >= 0) {
    // The selection has to be read before the row goes, as its state is lost with the item.
    selected = GetSafeHwnd() && (GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED);
    // DeleteItem frees the row through OnDeleteItem; without a window no notification comes and it
    // is done by hand.
    if (GetSafeHwnd()) DeleteItem(i);
    else {
      delete m_rows[i];
      m_rows.RemoveAt(i);
    }
  }
  // The old row is gone by now, so the index fits the shortened list. With rows A B C D and A
  // moved behind C, the next part is D; the list is B C D, D is row 2, and inserting there gives B
  // C A D.
  int at = _InsPart(dwPart, next == PARTDB_NOREC ? (DWORD)-1 : next);
  if (at >= 0 && selected) SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
}

void CVSvyKktListCtrl::OnRemovePart(DWORD dwPart) {
  // No test of m_bExtract here: a part that is gone must leave an extracted list as well.
  int i = _FindPartItem(dwPart, 0, -1);
  if (i < 0) return;
  if (GetSafeHwnd()) {
    DeleteItem(i);
    Invalidate();
  } else {
    delete m_rows[i];
    m_rows.RemoveAt(i);
  }
}

// Reads nothing itself; it clears load flags so that GetMyData fetches the data when the redraw
// asks for the cells. A row that is off screen costs no database access.
void CVSvyKktListCtrl::OnChangePart(DWORD dwPart, int bHeaderOnly) {
  int i = _FindPartItem(dwPart, 0, -1);
  if (i < 0) return;
  SVYKKTLISTDATA* p = m_rows[i];
  p->strName.Empty();
  p->dwNo = 0;
  if (bHeaderOnly) {
    p->wFlag &= ~SVYKKT_FLG_HEAD;
  } else {
    // Clears both load flags and all content flags, so header and record are read again.
    p->wFlag &= SVYKKT_FLG_KEEP;
    p->wTK = 0;
  }
  if (GetSafeHwnd()) RedrawItems(i, i);
}

// ---- selection

std::vector<int> CVSvyKktListCtrl::GetSelectedRows() const {
  std::vector<int> rows;
  if (!GetSafeHwnd()) return rows;
  // The search starts at -1 and goes on from the last hit, which gives ascending row order.
  for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) rows.push_back(i);
  return rows;
}

// Part numbers stay meaningful when a command reloads or reorders the list, whereas row indexes do
// not.
std::vector<DWORD> CVSvyKktListCtrl::GetSelectedParts() {
  std::vector<DWORD> parts;
  for (int i : GetSelectedRows()) parts.push_back(GetItemPartNo(i));
  return parts;
}

// Index -1 addresses all rows in one call. Selecting touches the selected state alone and keeps
// the focused row; deselecting also takes the focus away.
void CVSvyKktListCtrl::SelectAllRows(BOOL bSelect) {
  if (GetSafeHwnd())
    SetItemState(-1, bSelect ? LVIS_SELECTED : 0, bSelect ? LVIS_SELECTED : LVIS_SELECTED | LVIS_FOCUSED);
}

// ---- drawing

int CVSvyKktListCtrl::SetFocusColumn(int) { return 1; }

int CVSvyKktListCtrl::SetInsertMark(int nItem, int bAfter) {
  int after = bAfter ? 1 : 0;
  if (nItem == m_nInsMarkItem && after == m_nInsMarkAfter) return 1;
  // Run once with the old position to wipe the mark there and again with the new one to show it.
  // An nItem of -1 removes the mark.
  RedrawInsertMark();
  m_nInsMarkItem = nItem;
  m_nInsMarkAfter = after;
  RedrawInsertMark();
  return 1;
}

int CVSvyKktListCtrl::SetInsertMarkColor(COLORREF color) {
  if (color != m_clrInsMark) {
    m_clrInsMark = color;
    RedrawInsertMark();
  }
  return 1;
}

int CVSvyKktListCtrl::RedrawInsertMark() {
  CRect r;
  if (m_nInsMarkItem < 0 || !GetSafeHwnd() || m_nInsMarkItem >= GetItemCount() ||
      !GetItemRect(m_nInsMarkItem, &r, LVIR_BOUNDS))
    return 0;
  int edge = m_nInsMarkAfter ? r.bottom : r.top;
  // The mark straddles the row's edge, so the strip reaches into both neighbours. For a row from
  // 40 to 57 with the mark behind it, edge is 57 and the strip runs from 54 to 59.
  CRect strip(r.left, edge - 3, r.right, edge + 2);
  InvalidateRect(&strip, TRUE);
  return 1;
}

void CVSvyKktListCtrl::DrawInsertMark(CDC* pDC) {
  CRect r;
  if (m_nInsMarkItem < 0 || m_nInsMarkItem >= (int)m_rows.GetSize() || !GetItemRect(m_nInsMarkItem, &r, LVIR_BOUNDS))
    return;
  CRect client;
  GetClientRect(&client);
  // Cut to the client area so that the end pieces stay visible when the columns are wider than the
  // window or scrolled sideways.
  r.left = std::max(r.left, client.left) + 1;
  r.right = std::min(r.right, client.right) - 1;
  int y = m_nInsMarkAfter ? r.bottom : r.top;
  CPen pen(PS_SOLID, 1, m_clrInsMark);
  CBrush brush(m_clrInsMark);
  CPen* oldPen = pDC->SelectObject(&pen);
  CBrush* oldBrush = pDC->SelectObject(&brush);
  // Two one-pixel lines side by side make the bar; the polygons below add the wider ends.
  pDC->MoveTo(r.left + 2, y - 1);
  pDC->LineTo(r.right - 3, y - 1);
  pDC->MoveTo(r.left + 2, y);
  pDC->LineTo(r.right - 3, y);
  POINT left[4] = {{r.left, y - 3}, {r.left, y + 2}, {r.left + 2, y}, {r.left + 2, y - 1}};
  POINT right[4] = {{r.right - 1, y - 3}, {r.right - 1, y + 2}, {r.right - 3, y}, {r.right - 3, y - 1}};
  pDC->Polygon(left, 4);
  pDC->Polygon(right, 4);
  // The old objects go back before pen and brush are destroyed at the end of the method, since a
  // GDI object must not be deleted while selected.
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
}

void CVSvyKktListCtrl::DrawStateImages(CDC* pDC, const RECT& rcCell, DWORD dwPart) {
  auto* frame = dynamic_cast<CVSvyFrameWnd*>(TlkGetMainWnd());
  // Nothing is drawn when the main window is of another class or has no such bar.
  if (CVPartMngBar* bar = frame ? frame->PPartMngBar() : nullptr) bar->DrawPartState(pDC, rcCell, dwPart);
}

// Each stage has to ask for the next through its result: the list for its items and its own end,
// an item for its subitems, a subitem for its end. If one of these results is dropped, the later
// cases are not reached.
void CVSvyKktListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
  *pResult = CDRF_DODEFAULT;
  int item = (int)cd->nmcd.dwItemSpec;
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT; break;
    case CDDS_ITEMPREPAINT:
      if (item >= 0 && item < (int)m_rows.GetSize() && m_pPartList) {
        DWORD part = m_rows[item]->dwPart;
        // One missing switch of the three is enough to turn the row red.
        if (!(m_pPartList->GetEditSw(part) && m_pPartList->GetCalcSw(part) && m_pPartList->GetPrintSw(part)))
          cd->clrText = kNoPermission;
      }
      *pResult = CDRF_NOTIFYSUBITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: *pResult = CDRF_NOTIFYPOSTPAINT; break;
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: {
      if (item < 0 || item >= (int)m_rows.GetSize()) break;
      CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
      if (cd->iSubItem == 9) DrawStateImages(dc, cd->nmcd.rc, m_rows[item]->dwPart);
      // Inverts the finished cell, so it has to come after the control's text and the state
      // images.
      if ((GetItemState(item, LVIS_FOCUSED) & LVIS_FOCUSED) && (DWORD)cd->iSubItem == m_dwFocusColumn)
        dc->InvertRect(&cd->nmcd.rc);
      break;
    }
    case CDDS_POSTPAINT:
      // Drawn after the rows, which would otherwise paint over it.
      if (m_nInsMarkItem != -1) DrawInsertMark(CDC::FromHandle(cd->nmcd.hdc));
      break;
    default: break;
  }
}

// ---- keys, mouse and menu

BOOL CVSvyKktListCtrl::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->hwnd == GetSafeHwnd() && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)) {
    // Alt with Enter arrives as WM_SYSKEYDOWN, which is why both messages are taken.
    bool alt = pMsg->message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    switch (pMsg->wParam) {
      case VK_RETURN:
        if (alt) OnKkProperty();
        else if (GetSelectedCount() > 0) PartProc(1);
        // Enter is swallowed even with nothing selected.
        return TRUE;
      // A key goes straight to the handler, without the update handlers that grey the menu entry,
      // so OnKkDelete can be called with an empty selection.
      case VK_DELETE: OnKkDelete(); return TRUE;
      case 'A':
        if (GetKeyState(VK_CONTROL) < 0) {
          SelectAllRows(TRUE);
          return TRUE;
        }
        break;
      case VK_LEFT:
      // Taken from the control, which would scroll sideways on these keys.
      case VK_RIGHT: return TRUE;
      default: break;
    }
  }
  return CListCtrl::PreTranslateMessage(pMsg);
}

void CVSvyKktListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A double click beside the rows is left to the base class.
  if (HitTest(point) < 0) {
    CListCtrl::OnLButtonDblClk(nFlags, point);
    return;
  }
  if (GetKeyState(VK_MENU) < 0) OnKkProperty();
  else PartProc(1);
}

void CVSvyKktListCtrl::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(kContextMenu)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  if (!Tamrel_IsPartExtract()) popup->DeleteMenu(6257, MF_BYCOMMAND);
  VfxCmdRouteMenu(this, popup);
  // With the pane as owner the chosen command passes through its OnCmdMsg, which tries this list
  // first.
  CWnd* owner = GetParent() ? GetParent() : this;
  popup->TrackPopupMenu(0x40, point.x, point.y, owner);
}

// ---- enabling

void CVSvyKktListCtrl::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSafeHwnd() && GetSelectedCount() > 0); }
void CVSvyKktListCtrl::OnUpdateBound(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pPartList != nullptr); }
// Arranging changes the order within the block, so it is off while an extraction is on; sorting
// below follows the same rule.
void CVSvyKktListCtrl::OnUpdateArrange(CCmdUI* pCmdUI) {
  pCmdUI->Enable(!m_bExtract && GetSafeHwnd() && GetSelectedCount() > 0);
}
void CVSvyKktListCtrl::OnUpdateSort(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bExtract && m_rows.GetSize() > 0); }
// This entry and the next behave as a pair: both stay enabled, and m_bExtract decides which one
// carries the check.
void CVSvyKktListCtrl::OnUpdateExtractSet(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_bExtract ? 1 : 0);
}
void CVSvyKktListCtrl::OnUpdateExtractOff(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_bExtract ? 0 : 1);
}
void CVSvyKktListCtrl::OnUpdateAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
