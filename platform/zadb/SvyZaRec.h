// One coordinate point of a binder: number, name, plane coordinates (x north, y east,
// metres), height, geoid height, kinds, switches, times and the image address.
// A coordinate of 1e-16 has no value; the presence tests read the values, so they
// can never disagree with them.
#pragma once
#include <cstdint>

#include "geometry/PT.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"
#include "zadb/SvyZaDbDef.h"

class SvyZaRec {
 public:
  SvyZaRec() { Init(); }
  // An empty input point: no number, no name, no coordinates, kinds 0, every
  // switch on, no times, no image.
  void Init();

  // State the database keeps.
  DWORD Addr() const { return m_addr; }
  int IsActive() const { return m_trashed ? 0 : 1; }
  WORD Ref() const { return m_ref; }
  int64_t CreateTime() const { return m_ctime; }  // seconds since 1970
  int64_t UpdateTime() const { return m_utime; }
  // the times as the database stamps them
  void Times(int64_t created, int64_t updated) {
    m_ctime = created;
    m_utime = updated;
  }

  int HasXY() const { return m_x != SVYZA_NOVAL && m_y != SVYZA_NOVAL; }
  int HasH() const { return m_z != SVYZA_NOVAL; }
  int HasN() const { return m_n != SVYZA_NOVAL; }

  // Point kind: 0 survey (input) point, 1 computed point.
  int PtKind() const { return m_calc ? 1 : 0; }
  void PtKind(int kind) { m_calc = kind ? 1 : 0; }
  int IsCalcPt() const { return m_calc; }

  DWORD No() const { return m_no; }
  void No(DWORD no) { m_no = no; }
  const CString& Name() const { return m_name; }
  void Name(const char* name) { m_name = name; }

  double X() const { return m_x; }
  double Y() const { return m_y; }
  double Z() const { return m_z; }
  double N() const { return m_n; }  // geoid height
  void X(double v) { m_x = v; }
  void Y(double v) { m_y = v; }
  void Z(double v) { m_z = v; }
  void N(double v) { m_n = v; }
  void XY(double x, double y) {
    m_x = x;
    m_y = y;
  }
  // The position; a missing coordinate stands as 1e-16 (both plane ones together).
  PT GetPT() const;

  WORD TenKind() const { return m_tenKind; }  // point-kind code (system database 101)
  void TenKind(WORD code) { m_tenKind = code; }
  WORD GenKind() const { return m_genKind; }  // stake-kind code (system database 102)
  void GenKind(WORD code) { m_genKind = code; }
  WORD ObsKind() const { return m_obsKind; }  // 1 total station, 2 GNSS, 3 other, 0 none
  void ObsKind(WORD kind) { m_obsKind = kind; }

  int CanEdit() const { return m_canEdit; }
  int CanCalc() const { return m_canCalc; }
  int CanPrint() const { return m_canPrint; }
  void CanEdit(int on) { m_canEdit = on ? 1 : 0; }
  void CanCalc(int on) { m_canCalc = on ? 1 : 0; }
  void CanPrint(int on) { m_canPrint = on ? 1 : 0; }
  // The user's drawing-target switch of the point.
  int IsUserKannizu() const { return m_kannizu; }
  void UserKannizu(int on) { m_kannizu = on ? 1 : 0; }

  DWORD ImageAddr() const { return m_image; }  // 0xFFFFFFFF: no image
  void ImageAddr(DWORD addr) { m_image = addr; }
  DWORD Code() const { return m_code; }
  void Code(DWORD code) { m_code = code; }

  // What the caller may set, compared: everything but address, use count,
  // trash state and times.
  bool SameContent(const SvyZaRec& o) const;

 private:
  friend class SvyZaStore;

  DWORD m_addr;
  DWORD m_no;
  CString m_name;
  double m_x, m_y, m_z, m_n;
  int64_t m_ctime, m_utime;
  DWORD m_image;
  DWORD m_code;
  WORD m_tenKind, m_genKind, m_obsKind;
  WORD m_ref;
  unsigned char m_calc, m_trashed;
  unsigned char m_canEdit, m_canCalc, m_canPrint, m_kannizu;
};
