// The binder's services that enter and choose coordinate points: the entry dialog for a new
// or an existing point, the choice among namesakes and the point for a typed identifier.
#include "datamodel/TrelkSvySysData.h"
#include "frame/CZaEditDlg.h"
#include "frame/CZaSameDlg.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbBase.h"

namespace {

bool IsRealAddr(DWORD addr) { return addr != 0 && addr != SVYZA_NOADDR; }

// A number no point holds: a trashed point keeps its number, which Append refuses.
bool IsNoHeld(const CSvyZaDB& db, DWORD no) {
  DWORD vacant = no;
  return !db.GetVacantNo(vacant) || vacant != no;
}

}  // namespace

DWORD TrelkSvySysData::ZaEditAppend(CWnd* pParent, int nKind, SvyZaRec* pRec, DWORD dwFlags) {
  CSvyZaDB db(GetZaDBHandle());
  DWORD addr = SVYZA_NOADDR;
  CZaEditDlg dlg(pParent, this, &db, pRec, (DWORD)nKind, &addr, dwFlags);
  return dlg.DoModal() == IDOK ? addr : SVYZA_NOADDR;
}

int TrelkSvySysData::ZaEditPut(CWnd* pParent, DWORD dwAddr, SvyZaRec* pRec, DWORD dwFlags) {
  CSvyZaDB db(GetZaDBHandle());
  if (!IsRealAddr(dwAddr) || !db.IsValid(dwAddr)) return 0;
  SvyZaRec rec;
  if (pRec) rec = *pRec;
  else if (!db.GetRec(dwAddr, rec)) return 0;
  DWORD addr = dwAddr;
  CZaEditDlg dlg(pParent, this, &db, &rec, (DWORD)rec.IsCalcPt(), &addr, dwFlags);
  return dlg.DoModal() == IDOK ? TRUE : FALSE;
}

int TrelkSvySysData::CountZaByName(const CSvyZaDB& db, const char* pszName, int bExact, DWORD& first, int nLimit) {
  first = SVYZA_NOADDR;
  int n = 0;
  for (DWORD addr = db.SearchName(pszName, SVYZA_NOADDR, bExact); addr != SVYZA_NOADDR;
       addr = db.SearchName(pszName, addr, bExact)) {
    if (n++ == 0) first = addr;
    if (n >= nLimit) break;
  }
  return n;
}

DWORD TrelkSvySysData::ZaSelectSameName(CWnd* pParent, const char* pszName, int bNew, int nMinCount) {
  CSvyZaDB db(GetZaDBHandle());
  const char* name = pszName ? pszName : "";
  DWORD addr = SVYZA_NOADDR;
  if (SvyZaDbBase::IsAddr(name, addr)) return db.IsValid(addr) ? addr : SVYZA_NOADDR;
  if (nMinCount > 0) {
    // counted as far as the threshold, so that any threshold can be reached
    DWORD first = SVYZA_NOADDR;
    const int n = CountZaByName(db, name, 1, first, nMinCount);
    if (n < nMinCount) return n == 1 ? first : SVYZA_NOADDR;
  }
  DWORD chosen = SVYZA_NOADDR;
  CZaSameDlg dlg(pParent, this, &db, name, &chosen, (DWORD)bNew);
  return dlg.DoModal() == IDOK ? chosen : SVYZA_NOADDR;
}

DWORD TrelkSvySysData::ZaGetAddrFromInputNoName(const char* pszText, CWnd* pParent, int bAllowCreate, int nKind) {
  CSvyZaDB db(GetZaDBHandle());
  const WORD mode = ZaGetIdMode(nKind);
  const char* text = pszText ? pszText : "";
  DWORD addr = SVYZA_NOADDR, no = 0;
  CString name;
  if (*text) {
    if (!SvyZaDbBase::CheckInputNoName(mode, text, pParent)) return SVYZA_NOADDR;
    SvyZaDbBase::SplitInputNoName(mode, text, addr, no, name);
    if (addr != SVYZA_NOADDR) {
      if (db.IsValid(addr)) return addr;
      addr = SVYZA_NOADDR;
    }
  }
  SvyZaRec rec;
  if (no == 0 && name.IsEmpty()) {
    if (!bAllowCreate) return SVYZA_NOADDR;
    no = ZaGenerateNextNo(nKind);
    if (no == 0) return SVYZA_NOADDR;
    rec.No(no);
    if (mode == 2) rec.Name(ZaGenerateNextName(nKind, no));
  } else if (mode == 2) {
    const int exact = SvyZaDbBase::MakeReportName(name) == name ? 1 : 0;
    DWORD first = SVYZA_NOADDR;
    const int n = CountZaByName(db, name, exact, first);
    // the name as split from the text, not the text with its blanks
    if (n == 1 || (n > 1 && !pParent)) return first;
    if (n > 1) return ZaSelectSameName(pParent, name, 1, 2);
    if (!bAllowCreate) return SVYZA_NOADDR;
    if (no != 0 && IsNoHeld(db, no)) no = 0;
    if (no == 0 && (no = ZaGenerateNextNo(nKind)) == 0) return SVYZA_NOADDR;
    rec.No(no);
    rec.Name(name);
  } else {
    const DWORD found = no ? db.SearchNo(no, SVYZA_NOADDR) : SVYZA_NOADDR;
    if (found != SVYZA_NOADDR) return found;
    rec.No(no);
    rec.Name(name);
  }
  if (pParent) return ZaEditAppend(pParent, nKind, &rec, 0);
  // without a window the point is stored as made, of the kind asked for
  return db.Append(rec, nKind ? 1 : 0, SVYZA_NOADDR);
}
