/*
 * Keeps a parcel in the generic rows of PartData and gives typed access to them. One set of tables
 * drives it: InitKk builds the record types from kLayout, and IsKkLayout compares a foreign record
 * with the same tables before Assign copies it. The accessors then address a value by record type,
 * row and field code, widening words and bytes to DWORD on the way in and narrowing them on the
 * way out. The class holds no data of its own beyond PartData.
 */
#include "partdb/SvyKkData.h"

#include <cstring>

namespace {

// These tables are both the build plan and the acceptance test: a record whose codes, kinds,
// widths or field order differ from them is refused by IsKkLayout, so changing an entry shuts out
// records made with the old one.
const PARTFIELDDEF kMain[] = {{SVY_KKDB_FC_CLS0OPN1, PARTFK_WORD, 2}};
// The arc fields share the row of the point where the side starts, so a point and the arc of its
// side are added and removed together.
const PARTFIELDDEF kKk[] = {{SVY_KKDB_FC_KK, PARTFK_DWORD, 4},
                            {SVY_KKDB_FC_ARC, PARTFK_BYTE, 1},
                            {SVY_KKDB_FC_ARCR, PARTFK_DOUBLE, 8},
                            {SVY_KKDB_FC_ARCD, PARTFK_WORD, 2}};
// GetTri and AppendTri pick vertices a, b, c by position in this table and the next two, so the
// entries must stay in that order.
const PARTFIELDDEF kT3[] = {
    {SVY_KKDB_FC_T3A, PARTFK_DWORD, 4}, {SVY_KKDB_FC_T3B, PARTFK_DWORD, 4}, {SVY_KKDB_FC_T3C, PARTFK_DWORD, 4}};
const PARTFIELDDEF kL3[] = {
    {SVY_KKDB_FC_L3A, PARTFK_DWORD, 4}, {SVY_KKDB_FC_L3B, PARTFK_DWORD, 4}, {SVY_KKDB_FC_L3C, PARTFK_DWORD, 4}};
const PARTFIELDDEF kBH[] = {
    {SVY_KKDB_FC_BHA, PARTFK_DWORD, 4}, {SVY_KKDB_FC_BHB, PARTFK_DWORD, 4}, {SVY_KKDB_FC_BHC, PARTFK_DWORD, 4}};
const PARTFIELDDEF kSyoyu[] = {{SVY_KKDB_FC_SYOYU, PARTFK_WORD, 2}, {SVY_KKDB_FC_SYOYUADR, PARTFK_WORD, 2}};
const PARTFIELDDEF kNozei[] = {{SVY_KKDB_FC_NOZEI, PARTFK_WORD, 2}, {SVY_KKDB_FC_NOZEIADR, PARTFK_WORD, 2}};
const PARTFIELDDEF kTk[] = {{SVY_KKDB_FC_TK, PARTFK_WORD, 2}};
const PARTFIELDDEF kZoku[] = {{SVY_KKDB_FC_ZKYOYU, PARTFK_WORD, 2},     {SVY_KKDB_FC_ZSYOYUKEN, PARTFK_WORD, 2},
                              {SVY_KKDB_FC_ZTATIAI, PARTFK_DWORD, 4},   {SVY_KKDB_FC_ZTOUKI, PARTFK_DWORD, 4},
                              {SVY_KKDB_FC_ZKOBOMEN, PARTFK_DOUBLE, 8}, {SVY_KKDB_FC_ZOAZA, PARTFK_WORD, 2},
                              {SVY_KKDB_FC_ZKOAZA, PARTFK_WORD, 2},     {SVY_KKDB_FC_ZGENKYO, PARTFK_WORD, 2},
                              {SVY_KKDB_FC_ZKOBO, PARTFK_WORD, 2},      {SVY_KKDB_FC_ZHOUMU, PARTFK_WORD, 2},
                              {SVY_KKDB_FC_ZFUDOSAN, PARTFK_TEXT, 32}};

// One record type: its PARTRT_* type and its fields. count must match the length of defs, since
// the loops over the fields have no other bound.
struct Layout {
  int type;
  const PARTFIELDDEF* defs;
  int count;
};
// Indexed by the RT_* constants, so the rows must stand in the order of that enum.
const Layout kLayout[SvyKkData::RT_COUNT] = {
    {PARTRT_FIX, kMain, 1},  {PARTRT_REP, kKk, 4}, {PARTRT_REP, kT3, 3},
    {PARTRT_REP, kL3, 3},    {PARTRT_REP, kBH, 3}, {PARTRT_REP, kSyoyu, 2},
    {PARTRT_REP, kNozei, 2}, {PARTRT_REP, kTk, 1}, {PARTRT_REP, kZoku, 11},
};

}  // namespace

void SvyKkData::InitKk() {
  Init(PARTDB_PRG_KAKUTI);
  // The types are added in table order, which makes the number of a record type in the PartData
  // equal to its RT_* constant.
  for (const Layout& l : kLayout) AddRecType(l.type, l.defs, l.count);
}

BOOL SvyKkData::IsKkLayout(const PartData& data) {
  // The number of types is compared first, so the loop asks only for types the record has.
  if (data.GetRecTypeNum() != RT_COUNT) return FALSE;
  for (int r = 0; r < RT_COUNT; ++r) {
    const Layout& l = kLayout[r];
    if (data.GetRecType(r) != l.type || data.GetFieldNum(r) != l.count) return FALSE;
    for (int f = 0; f < l.count; ++f)
      if (data.GetFieldCode(r, f) != l.defs[f].code || data.GetFieldKind(r, f) != l.defs[f].kind ||
          data.GetFieldWidth(r, f) != l.defs[f].width)
        return FALSE;
  }
  // the land kind and the attributes are there once or not at all
  return data.GetRepCnt(RT_TK) <= 1 && data.GetRepCnt(RT_ZOKU) <= 1;
}

BOOL SvyKkData::Assign(const PartData& data) {
  // Checked before anything is copied; a refused record also discards what this object held
  // before.
  if (!IsKkLayout(data)) {
    InitKk();
    return FALSE;
  }
  // Copying the base part is enough, as SvyKkData adds no members.
  PartData::operator=(data);
  return TRUE;
}

int SvyKkData::Get_Cls0Opn1() const {
  DWORD v = 0;
  GetFixFieldData(RT_MAIN, SVY_KKDB_FC_CLS0OPN1, v);
  // Any nonzero word reads as 1, so callers may compare with 1, as TMen_Nt::Arc_Setup does.
  return v ? 1 : 0;
}

BOOL SvyKkData::Set_Cls0Opn1(int open) { return SetFixFieldData(RT_MAIN, SVY_KKDB_FC_CLS0OPN1, (DWORD)(open ? 1 : 0)); }

int SvyKkData::AppendKk(DWORD addr) {
  int i = AppendRep(RT_KK);
  if (i >= 0) SetKk(i, addr);
  return i;
}

// The arcs go too, because they lie in the same rows.
void SvyKkData::ClearKk() { SetRepCnt(RT_KK, 0); }

// A side counts as an arc only by its flag, not by its radius; a side whose flag cannot be read
// gives -1 like a straight one.
int SvyKkData::FindKkArc(int side) const {
  DWORD on = 0;
  if (!GetRepFieldData(RT_KK, side, SVY_KKDB_FC_ARC, on) || !on) return -1;
  return side;
}

BOOL SvyKkData::GetKkArc(int index, CSvyKkArc& arc) const {
  // Goes through the flag first, so the radius of a straight side is never handed out as an arc.
  // The caller's arc is written only after both values have been read.
  if (FindKkArc(index) < 0) return FALSE;
  DWORD dir = 0;
  double r = 0;
  if (!GetRepFieldData(RT_KK, index, SVY_KKDB_FC_ARCR, r) || !GetRepFieldData(RT_KK, index, SVY_KKDB_FC_ARCD, dir))
    return FALSE;
  arc.m_r = r;
  arc.m_dir = (WORD)dir;
  return TRUE;
}

BOOL SvyKkData::SetKkArc(int side, const CSvyKkArc& arc) {
  // The casts to DWORD choose the overload: a plain int would fit the DWORD and the double version
  // equally well and not compile.
  return SetRepFieldData(RT_KK, side, SVY_KKDB_FC_ARC, (DWORD)1) &&
         SetRepFieldData(RT_KK, side, SVY_KKDB_FC_ARCR, arc.m_r) &&
         SetRepFieldData(RT_KK, side, SVY_KKDB_FC_ARCD, (DWORD)arc.m_dir);
}

// Clears radius and direction along with the flag, so that a straight side keeps no trace of an
// earlier arc. The row itself stays, since it holds the boundary point.
BOOL SvyKkData::DelKkArc(int side) {
  return SetRepFieldData(RT_KK, side, SVY_KKDB_FC_ARC, (DWORD)0) &&
         SetRepFieldData(RT_KK, side, SVY_KKDB_FC_ARCR, 0.0) &&
         SetRepFieldData(RT_KK, side, SVY_KKDB_FC_ARCD, (DWORD)0);
}

// Counts flags over all rows, including the last point's side, which an open outline does not use
// for its area.
int SvyKkData::GetKkArcCnt() const {
  int n = 0;
  for (int i = 0; i < GetKkCnt(); ++i)
    if (FindKkArc(i) >= 0) ++n;
  return n;
}

void SvyKkData::ClearKkArc() {
  for (int i = 0; i < GetKkCnt(); ++i) DelKkArc(i);
}

// r must be RT_T3, RT_L3 or RT_BH, the types with three vertex fields; the table of a type with
// fewer would be read past its end.
BOOL SvyKkData::GetTri(int r, int i, DWORD& a, DWORD& b, DWORD& c) const {
  const PARTFIELDDEF* d = kLayout[r].defs;
  return GetRepFieldData(r, i, d[0].code, a) && GetRepFieldData(r, i, d[1].code, b) &&
         GetRepFieldData(r, i, d[2].code, c);
}

int SvyKkData::AppendTri(int r, DWORD a, DWORD b, DWORD c) {
  int i = AppendRep(r);
  if (i < 0) return -1;
  const PARTFIELDDEF* d = kLayout[r].defs;
  SetRepFieldData(r, i, d[0].code, a);
  SetRepFieldData(r, i, d[1].code, b);
  SetRepFieldData(r, i, d[2].code, c);
  return i;
}

// Shared by owners and taxpayers, whose rows have the same shape but different field codes: fc
// names the register code, fa the address code. rec changes only when both were read.
BOOL SvyKkData::GetReg(int r, DWORD fc, DWORD fa, int i, SVY_KKDB_SYOYUSYA_VER2& rec) const {
  DWORD code = 0, addr = 0;
  if (!GetRepFieldData(r, i, fc, code) || !GetRepFieldData(r, i, fa, addr)) return FALSE;
  rec.wCode = (WORD)code;
  rec.wAddrCode = (WORD)addr;
  return TRUE;
}

int SvyKkData::AppendReg(int r, DWORD fc, DWORD fa, const SVY_KKDB_SYOYUSYA_VER2& rec) {
  int i = AppendRep(r);
  if (i < 0) return -1;
  SetRepFieldData(r, i, fc, (DWORD)rec.wCode);
  SetRepFieldData(r, i, fa, (DWORD)rec.wAddrCode);
  return i;
}

BOOL SvyKkData::GetShoyusha(int i, SVY_KKDB_SYOYUSYA_VER2& rec) const {
  return GetReg(RT_SYOYU, SVY_KKDB_FC_SYOYU, SVY_KKDB_FC_SYOYUADR, i, rec);
}
int SvyKkData::AppendShoyusha(const SVY_KKDB_SYOYUSYA_VER2& rec) {
  return AppendReg(RT_SYOYU, SVY_KKDB_FC_SYOYU, SVY_KKDB_FC_SYOYUADR, rec);
}
BOOL SvyKkData::GetNozeisha(int i, SVY_KKDB_SYOYUSYA_VER2& rec) const {
  return GetReg(RT_NOZEI, SVY_KKDB_FC_NOZEI, SVY_KKDB_FC_NOZEIADR, i, rec);
}
int SvyKkData::AppendNozeisha(const SVY_KKDB_SYOYUSYA_VER2& rec) {
  return AppendReg(RT_NOZEI, SVY_KKDB_FC_NOZEI, SVY_KKDB_FC_NOZEIADR, rec);
}

BOOL SvyKkData::Get_TK(SVY_KKDB_TK& tk) const {
  DWORD v = 0;
  if (!GetRepFieldData(RT_TK, 0, SVY_KKDB_FC_TK, v)) return FALSE;
  tk.wCode = (WORD)v;
  return TRUE;
}

BOOL SvyKkData::Put_TK(const SVY_KKDB_TK& tk) {
  // Creates the single row when it is missing and otherwise overwrites it, which keeps the limit
  // of one row that IsKkLayout demands.
  if (GetRepCnt(RT_TK) == 0 && !SetRepCnt(RT_TK, 1)) return FALSE;
  return SetRepFieldData(RT_TK, 0, SVY_KKDB_FC_TK, (DWORD)tk.wCode);
}

BOOL SvyKkData::GetZoku(SVY_KKDB_ZOKUSEI& z) const {
  if (GetRepCnt(RT_ZOKU) < 1) return FALSE;
  DWORD v[9];
  // The order fixes the meaning of v[]: the area and the real-estate number are not DWORD reads
  // and are left out, so v[4] is the large-district code although the area stands before it in the
  // record. Change this list and the assignments below together.
  static const DWORD kWordCodes[9] = {SVY_KKDB_FC_ZKYOYU,  SVY_KKDB_FC_ZSYOYUKEN, SVY_KKDB_FC_ZTATIAI,
                                      SVY_KKDB_FC_ZTOUKI,  SVY_KKDB_FC_ZOAZA,     SVY_KKDB_FC_ZKOAZA,
                                      SVY_KKDB_FC_ZGENKYO, SVY_KKDB_FC_ZKOBO,     SVY_KKDB_FC_ZHOUMU};
  for (int k = 0; k < 9; ++k)
    if (!GetRepFieldData(RT_ZOKU, 0, kWordCodes[k], v[k])) return FALSE;
  double area = 0;
  CString no;
  if (!GetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZKOBOMEN, area) ||
      !GetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZFUDOSAN, no))
    return FALSE;
  // Filling starts only after all reads have succeeded, so z is untouched when FALSE is returned.
  z.wKyoyuCnt = (WORD)v[0];
  z.wSyoyuken = (WORD)v[1];
  z.dwTatiaiDate = v[2];
  z.dwTokiDate = v[3];
  z.dKoboMen = area;
  z.wOaza = (WORD)v[4];
  z.wKoaza = (WORD)v[5];
  z.wGenkyoTimoku = (WORD)v[6];
  z.wKoboTimoku = (WORD)v[7];
  z.wHoumukyoku = (WORD)v[8];
  std::memset(z.szFudosanNo, 0, sizeof z.szFudosanNo);
  // Leaves at least one zero byte of the cleared array as terminator: at most 31 bytes are copied,
  // and 30 if the 31st would split a double-byte character.
  size_t n = PartDB_CutText(no.GetString(), sizeof z.szFudosanNo - 1);
  std::memcpy(z.szFudosanNo, no.GetString(), n);
  return TRUE;
}

BOOL SvyKkData::SetZoku(const SVY_KKDB_ZOKUSEI& z) {
  if (GetRepCnt(RT_ZOKU) == 0 && !SetRepCnt(RT_ZOKU, 1)) return FALSE;
  // One byte longer than the source, so the text ends in a zero even when all 32 bytes of
  // szFudosanNo are filled.
  char no[sizeof z.szFudosanNo + 1] = {};
  std::memcpy(no, z.szFudosanNo, sizeof z.szFudosanNo);
  return SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZKYOYU, (DWORD)z.wKyoyuCnt) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZSYOYUKEN, (DWORD)z.wSyoyuken) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZTATIAI, z.dwTatiaiDate) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZTOUKI, z.dwTokiDate) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZKOBOMEN, z.dKoboMen) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZOAZA, (DWORD)z.wOaza) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZKOAZA, (DWORD)z.wKoaza) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZGENKYO, (DWORD)z.wGenkyoTimoku) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZKOBO, (DWORD)z.wKoboTimoku) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZHOUMU, (DWORD)z.wHoumukyoku) &&
         SetRepFieldData(RT_ZOKU, 0, SVY_KKDB_FC_ZFUDOSAN, no);
}
