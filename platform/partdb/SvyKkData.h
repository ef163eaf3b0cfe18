// The record of a parcel (a part of program 101): its boundary points with the arcs
// of their sides, whether the outline is closed, its triangles for the area
// computation, its owners and taxpayers, its land kind and its attributes.
//
// A parcel record is a PartData of nine record types, in this order:
//   0 fixed     outline kind                        WORD   SVY_KKDB_FC_CLS0OPN1
//   1 repeated  boundary point (one row per point)  DWORD  SVY_KKDB_FC_KK (point, kind 1)
//               side i (point i to i + 1) is an arc BYTE   SVY_KKDB_FC_ARC
//               its radius (negative: reversed)     double SVY_KKDB_FC_ARCR
//               its direction value                 WORD   SVY_KKDB_FC_ARCD
//   2 repeated  three-point triangle, vertices a b c  DWORD x 3 (points, kind 1)
//   3 repeated  three-side triangle, vertices a b c   DWORD x 3 (points, kind 1)
//   4 repeated  base-and-height triangle: base ends a b, apex c  DWORD x 3 (points, kind 1)
//   5 repeated  owner: register code, address code  WORD x 2
//   6 repeated  taxpayer: register code, address code  WORD x 2
//   7 repeated  land kind, 0 or 1 row               WORD
//   8 repeated  attributes, 0 or 1 row (SVY_KKDB_ZOKUSEI field by field)
// The point fields carry point codes, so the use counts of coordinate points and the
// reference searches meet a parcel's points like any part's.
#pragma once
#include "partdb/PartData.h"

// Field codes of the parcel record.
#define SVY_KKDB_FC_CLS0OPN1 PARTFC_VAL(0x0101)
#define SVY_KKDB_FC_KK PARTFC_ZA1(0x01)
#define SVY_KKDB_FC_ARC PARTFC_VAL(0x0111)
#define SVY_KKDB_FC_ARCR PARTFC_VAL(0x0112)
#define SVY_KKDB_FC_ARCD PARTFC_VAL(0x0113)
#define SVY_KKDB_FC_T3A PARTFC_ZA1(0x02)
#define SVY_KKDB_FC_T3B PARTFC_ZA1(0x03)
#define SVY_KKDB_FC_T3C PARTFC_ZA1(0x04)
#define SVY_KKDB_FC_L3A PARTFC_ZA1(0x05)
#define SVY_KKDB_FC_L3B PARTFC_ZA1(0x06)
#define SVY_KKDB_FC_L3C PARTFC_ZA1(0x07)
#define SVY_KKDB_FC_BHA PARTFC_ZA1(0x08)
#define SVY_KKDB_FC_BHB PARTFC_ZA1(0x09)
#define SVY_KKDB_FC_BHC PARTFC_ZA1(0x0A)
#define SVY_KKDB_FC_SYOYU PARTFC_VAL(0x0151)
#define SVY_KKDB_FC_SYOYUADR PARTFC_VAL(0x0152)
#define SVY_KKDB_FC_NOZEI PARTFC_VAL(0x0161)
#define SVY_KKDB_FC_NOZEIADR PARTFC_VAL(0x0162)
#define SVY_KKDB_FC_TK PARTFC_VAL(0x0171)
#define SVY_KKDB_FC_ZKYOYU PARTFC_VAL(0x0181)
#define SVY_KKDB_FC_ZSYOYUKEN PARTFC_VAL(0x0182)
#define SVY_KKDB_FC_ZTATIAI PARTFC_VAL(0x0183)
#define SVY_KKDB_FC_ZTOUKI PARTFC_VAL(0x0184)
#define SVY_KKDB_FC_ZKOBOMEN PARTFC_VAL(0x0185)
#define SVY_KKDB_FC_ZOAZA PARTFC_VAL(0x0186)
#define SVY_KKDB_FC_ZKOAZA PARTFC_VAL(0x0187)
#define SVY_KKDB_FC_ZGENKYO PARTFC_VAL(0x0188)
#define SVY_KKDB_FC_ZKOBO PARTFC_VAL(0x0189)
#define SVY_KKDB_FC_ZHOUMU PARTFC_VAL(0x018A)
#define SVY_KKDB_FC_ZFUDOSAN PARTFC_VAL(0x018B)

// The arc of a boundary side: the radius (negative: the arc runs from the side's end
// to its start) and a direction value (0: the arc turns counter-clockwise).
class CSvyKkArc {
 public:
  CSvyKkArc() = default;
  CSvyKkArc(double r, WORD dir) : m_r(r), m_dir(dir) {}
  double m_r = 0.0;
  WORD m_dir = 0;
};

// The land kind (土地種別) of a parcel.
struct SVY_KKDB_TK {
  WORD wCode;
};

// One owner or taxpayer: register code and address code (both of the register database).
struct SVY_KKDB_SYOYUSYA_VER2 {
  WORD wCode;
  WORD wAddrCode;
};

// The attributes of a parcel, in the record's order.
struct SVY_KKDB_ZOKUSEI {
  WORD wKyoyuCnt;        // number of co-owners
  WORD wSyoyuken;        // ownership: 0 none, 1 present
  DWORD dwTatiaiDate;    // witness date, seconds since 1970 (local time)
  DWORD dwTokiDate;      // registration date, seconds since 1970
  double dKoboMen;       // registered area, square metres
  WORD wOaza;            // large-district (大字) code
  WORD wKoaza;           // sub-district (小字) code
  WORD wGenkyoTimoku;    // current land-category code
  WORD wKoboTimoku;      // registered land-category code
  WORD wHoumukyoku;      // legal affairs bureau code
  char szFudosanNo[32];  // real-estate number, terminated
};

class SvyKkData : public PartData {
 public:
  enum {
    RT_MAIN = 0,
    RT_KK,
    RT_T3,
    RT_L3,
    RT_BH,
    RT_SYOYU,
    RT_NOZEI,
    RT_TK,
    RT_ZOKU,
    RT_COUNT,
  };

  // An empty closed parcel of program 101.
  SvyKkData() { InitKk(); }
  void InitKk();
  // TRUE when the record has the parcel layout above (a record of another layout is
  // no parcel record and reads as missing).
  static BOOL IsKkLayout(const PartData& data);
  // Takes a record read from the database; FALSE (and an empty parcel) when it is not
  // a parcel record.
  BOOL Assign(const PartData& data);

  int Get_Cls0Opn1() const;  // 0 closed, 1 open
  BOOL Set_Cls0Opn1(int open);

  int GetKkCnt() const { return GetRepCnt(RT_KK); }
  BOOL GetKk(int i, DWORD& addr) const { return GetRepFieldData(RT_KK, i, SVY_KKDB_FC_KK, addr); }
  BOOL SetKk(int i, DWORD addr) { return SetRepFieldData(RT_KK, i, SVY_KKDB_FC_KK, addr); }
  int AppendKk(DWORD addr);  // the new point's index, -1 on failure
  void ClearKk();            // every boundary point and arc

  // Arcs: FindKkArc gives the arc index of side i (-1: a straight side); GetKkArc reads
  // it. The arc index of a side is the side's own index.
  int FindKkArc(int side) const;
  BOOL GetKkArc(int index, CSvyKkArc& arc) const;
  BOOL SetKkArc(int side, const CSvyKkArc& arc);
  BOOL DelKkArc(int side);
  int GetKkArcCnt() const;
  void ClearKkArc();

  int GetT3Cnt() const { return GetRepCnt(RT_T3); }
  BOOL GetT3(int i, DWORD& a, DWORD& b, DWORD& c) const { return GetTri(RT_T3, i, a, b, c); }
  int AppendT3(DWORD a, DWORD b, DWORD c) { return AppendTri(RT_T3, a, b, c); }
  void ClearT3() { SetRepCnt(RT_T3, 0); }
  int GetL3Cnt() const { return GetRepCnt(RT_L3); }
  BOOL GetL3(int i, DWORD& a, DWORD& b, DWORD& c) const { return GetTri(RT_L3, i, a, b, c); }
  int AppendL3(DWORD a, DWORD b, DWORD c) { return AppendTri(RT_L3, a, b, c); }
  void ClearL3() { SetRepCnt(RT_L3, 0); }
  int GetBHCnt() const { return GetRepCnt(RT_BH); }
  BOOL GetBH(int i, DWORD& a, DWORD& b, DWORD& c) const { return GetTri(RT_BH, i, a, b, c); }
  int AppendBH(DWORD a, DWORD b, DWORD c) { return AppendTri(RT_BH, a, b, c); }
  void ClearBH() { SetRepCnt(RT_BH, 0); }

  int GetShoyushaCnt() const { return GetRepCnt(RT_SYOYU); }
  BOOL GetShoyusha(int i, SVY_KKDB_SYOYUSYA_VER2& rec) const;
  int AppendShoyusha(const SVY_KKDB_SYOYUSYA_VER2& rec);
  void ClearShoyusha() { SetRepCnt(RT_SYOYU, 0); }
  int GetNozeishaCnt() const { return GetRepCnt(RT_NOZEI); }
  BOOL GetNozeisha(int i, SVY_KKDB_SYOYUSYA_VER2& rec) const;
  int AppendNozeisha(const SVY_KKDB_SYOYUSYA_VER2& rec);
  void ClearNozeisha() { SetRepCnt(RT_NOZEI, 0); }

  // FALSE when the parcel has no land kind (or no attributes).
  BOOL Get_TK(SVY_KKDB_TK& tk) const;
  BOOL Put_TK(const SVY_KKDB_TK& tk);
  void Clear_TK() { SetRepCnt(RT_TK, 0); }
  BOOL GetZoku(SVY_KKDB_ZOKUSEI& z) const;
  BOOL SetZoku(const SVY_KKDB_ZOKUSEI& z);
  void ClearZoku() { SetRepCnt(RT_ZOKU, 0); }

 private:
  BOOL GetTri(int r, int i, DWORD& a, DWORD& b, DWORD& c) const;
  int AppendTri(int r, DWORD a, DWORD b, DWORD c);
  BOOL GetReg(int r, DWORD fc, DWORD fa, int i, SVY_KKDB_SYOYUSYA_VER2& rec) const;
  int AppendReg(int r, DWORD fc, DWORD fa, const SVY_KKDB_SYOYUSYA_VER2& rec);
};
