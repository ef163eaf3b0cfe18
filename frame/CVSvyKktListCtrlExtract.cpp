// The extraction of the parcel list: the condition's texts are matched against the system
// tables once, into code sets; each parcel is then tested against the switches in order,
// stopping at the first that fails.
#include <ctime>

#include "frame/CVSvyKktListCtrl.h"
#include "mfc/CWaitCursor.h"
#include "partdb/CPartList.h"
#include "partdb/CSvyKkDB.h"
#include "suite/CUDB00113.h"
#include "suite/VUtility.h"
#include "win32/Mbcs.h"

namespace {
// The _mbs functions take unsigned characters. The pointer lasts no longer than the string it came
// from.
const unsigned char* U(const CString& s) { return reinterpret_cast<const unsigned char*>((LPCTSTR)s); }
}  // namespace

// Collects the codes whose name contains the text. A missing table leaves the set empty, and then
// no code can match it. An empty text is found in every name, so all codes with a readable name
// are taken.
void CVSvyKktListCtrl::MakeCodeSet(SysDBBase* pDB, const CString& text, std::set<DWORD>& codes) {
  codes.clear();
  if (!pDB) return;
  std::vector<DWORD> all;
  pDB->GetCodeArray(all);
  for (DWORD c : all) {
    CString name;
    if (!pDB->GetName(c, name)) continue;
    // whole characters only: a trail byte and the next lead byte are no match
    if (_mbsstr(U(name), U(text))) codes.insert(c);
  }
}

void CVSvyKktListCtrl::MakeExtractCodeSets() {
  const SVYKKTEXTJKN& j = *m_pExtJkn;
  for (auto* s : {&m_setOaza, &m_setKoaza, &m_setGenkyo, &m_setKobo, &m_setSyoyu, &m_setNozei, &m_setHoumu}) s->clear();
  // Has to run before the next block, which goes through m_setOaza.
  if (j.bSw[SVYKKTEXTJKN::SW_OAZA]) MakeCodeSet(GetTikuDB(), j.strOaza, m_setOaza);
  if (j.bSw[SVYKKTEXTJKN::SW_KOAZA]) {
    // sub-districts of the large districts found; without the large-district switch none
    if (auto* aza = dynamic_cast<CUDB00113*>(GetAzaDB())) {
      // The parent code is state of the table object and decides which codes it lists. It is put
      // back after the loop so that other users of the table find it unchanged.
      DWORD keep = aza->GetOyaCode();
      for (DWORD oaza : m_setOaza) {
        aza->SetOyaCode(oaza);
        std::vector<DWORD> codes;
        aza->GetCodeArray(codes);
        // A sub-district code means something only under its large district, so the set holds the
        // two combined. IsExtractPart must build its key in the same way.
        for (DWORD k : codes)
          if (_mbsstr(U(aza->GetDispString(k)), U(j.strKoaza))) m_setKoaza.insert(U113CODEMIX(oaza, k));
      }
      aza->SetOyaCode(keep);
    }
  }
  // Both land categories are looked up in the same table, each with its own text and set.
  if (j.bSw[SVYKKTEXTJKN::SW_GENKYO]) MakeCodeSet(GetTimokuDB(), j.strGenkyo, m_setGenkyo);
  if (j.bSw[SVYKKTEXTJKN::SW_KOBO]) MakeCodeSet(GetTimokuDB(), j.strKobo, m_setKobo);
  if (j.bSw[SVYKKTEXTJKN::SW_SYOYUSYA]) MakeCodeSet(GetMeiboDB(), j.strSyoyusya, m_setSyoyu);
  if (j.bSw[SVYKKTEXTJKN::SW_NOZEISYA]) MakeCodeSet(GetMeiboDB(), j.strNozeisya, m_setNozei);
  if (j.bSw[SVYKKTEXTJKN::SW_HOUMU]) MakeCodeSet(GetHmkDB(), j.strHoumu, m_setHoumu);
}

// Compares calendar days in local time and ignores the hour. 00:05 and 23:50 of one day are equal,
// while 23:59 and 00:01 of the next day are not, though two minutes apart.
int CVSvyKktListCtrl::IsSameDay(DWORD a, DWORD b) {
  auto day = [](DWORD v, int& y, int& m, int& d) {
    time_t t = (time_t)v;  // stored unsigned
    struct tm tm = {};
    if (!localtime_r(&t, &tm)) {
      y = m = d = 0;
      return;
    }
    y = tm.tm_year + 1900, m = tm.tm_mon + 1, d = tm.tm_mday;
  };
  int ya, ma, da, yb, mb, db;
  day(a, ya, ma, da);
  day(b, yb, mb, db);
  return ya == yb && ma == mb && da == db;
}

BOOL CVSvyKktListCtrl::IsExtractPart(DWORD dwPart) {
  SvyKkData kk;
  // A parcel whose record cannot be read is left out of the result.
  if (!m_pKkDB || !m_pKkDB->Get(dwPart, kk, 0)) return FALSE;
  const SVYKKTEXTJKN& j = *m_pExtJkn;
  if (j.bSw[SVYKKTEXTJKN::SW_NAME]) {
    CString name = kk.GetName();
    if (j.bExact) {
      // the name must begin with the text, ASCII letters compared without case
      if (_mbsnbicmp(U(name), U(j.strName), (size_t)j.strName.GetLength()) != 0) return FALSE;
    } else {
      CString pattern = j.strName;
      // Text without a wildcard is searched for anywhere in the name: "ab" becomes "*ab*". A
      // pattern typed with wildcards stays as it is and must fit the whole name. Both sides are
      // lowered, so case does not matter.
      if (!V_IsWildcard(pattern)) pattern = "*" + pattern + "*";
      pattern.MakeLower();
      name.MakeLower();
      if (V_WildcardFit(pattern, name) != 1) return FALSE;
    }
  }
  if (j.bSw[SVYKKTEXTJKN::SW_NO]) {
    DWORD no = kk.GetCode();
    // Both limits belong to the range.
    if (no < j.dwNoMin || no > j.dwNoMax) return FALSE;
  }
  SVY_KKDB_TK tk;
  if (j.bSw[SVYKKTEXTJKN::SW_TK] && kk.Get_TK(tk) && tk.wCode != j.wTKCode) return FALSE;
  SVY_KKDB_ZOKUSEI z;
  // These conditions are tested when the attributes can be read; if GetZoku fails, none of them
  // rules the parcel out.
  if (kk.GetZoku(z)) {
    if (j.bSw[SVYKKTEXTJKN::SW_KYOYU] && z.wKyoyuCnt != j.wKyoyuCnt) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_SYOYUKEN] && z.wSyoyuken != j.dwSyoyuken) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_TATIAI] && !IsSameDay(z.dwTatiaiDate, j.dwTatiaiDate)) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_TOKI] && !IsSameDay(z.dwTokiDate, j.dwTokiDate)) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_OAZA] && !m_setOaza.count(z.wOaza)) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_KOAZA] && !m_setKoaza.count(U113CODEMIX(z.wOaza, z.wKoaza))) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_GENKYO] && !m_setGenkyo.count(z.wGenkyoTimoku)) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_KOBO] && !m_setKobo.count(z.wKoboTimoku)) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_KOBOMEN] && (z.dKoboMen < j.dKoboMenMin || z.dKoboMen > j.dKoboMenMax)) return FALSE;
    if (j.bSw[SVYKKTEXTJKN::SW_HOUMU] && !m_setHoumu.count(z.wHoumukyoku)) return FALSE;
  }
  // One match among the entries is enough, and entries that do not read are passed over. With no
  // entries the result is false, so a parcel without a listed person fails the condition. The
  // reader is a parameter because owners and taxpayers share the record type.
  auto anyIn = [](int n, auto get, const std::set<DWORD>& set) {
    for (int i = 0; i < n; ++i) {
      SVY_KKDB_SYOYUSYA_VER2 r;
      if (get(i, r) && set.count(r.wCode)) return true;
    }
    return false;
  };
  if (j.bSw[SVYKKTEXTJKN::SW_SYOYUSYA] &&
      !anyIn(
          kk.GetShoyushaCnt(), [&](int i, SVY_KKDB_SYOYUSYA_VER2& r) { return kk.GetShoyusha(i, r); }, m_setSyoyu))
    return FALSE;
  if (j.bSw[SVYKKTEXTJKN::SW_NOZEISYA] &&
      !anyIn(
          kk.GetNozeishaCnt(), [&](int i, SVY_KKDB_SYOYUSYA_VER2& r) { return kk.GetNozeisha(i, r); }, m_setNozei))
    return FALSE;
  return TRUE;
}

void CVSvyKktListCtrl::Extract() {
  CWaitCursor wait;
  // The sets must be filled before the first parcel is tested, as IsExtractPart does no table
  // search of its own.
  MakeExtractCodeSets();
  DeleteAllRows();
  if (m_pPartList && m_wGrpBlkNo != 0xFFFF) {
    int n = m_pPartList->EnumDataStat(PARTDB_BLK_GROUP, m_wGrpBlkNo);
    for (int i = 0; i < n; ++i) {
      DWORD p = m_pPartList->EnumData(PARTDB_BLK_GROUP, m_wGrpBlkNo, i);
      if (IsExtractPart(p)) _InsPart(p, (DWORD)-1);
    }
    m_pPartList->EnumDataEnd(PARTDB_BLK_GROUP, m_wGrpBlkNo);
  }
  if (GetSafeHwnd()) SetItemCount((int)m_rows.GetSize());
  // The sets serve this one pass; the next extraction builds them again from the tables.
  for (auto* s : {&m_setOaza, &m_setKoaza, &m_setGenkyo, &m_setKobo, &m_setSyoyu, &m_setNozei, &m_setHoumu}) s->clear();
  // Set even when nothing matched, so an empty result still counts as an extraction and
  // OnKkExtract can return to the full list.
  m_bExtract = 1;
  UpdateExtractBitmap();
}
