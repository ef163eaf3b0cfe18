// How the area of a face is computed and its area table laid out: the method, the
// table's format name, four drawing groups (texts, cells, inner and outer lines),
// row height, offset, bottom margin, how the table is output and placed.
#pragma once
#include "attributes/ZskArchive.h"
#include "attributes/ZskDrawGroup.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// The drawing programs give these values meaning; we store and compare them.
enum SVYCAD_KA_HOWCALC : int32_t {};
enum FACEZSK_QSK_HOWOUT : int32_t {};
enum FACEZSK_QSK_YOSE : int32_t {};

class SvyFcZsk_Qsk {
 public:
  SvyFcZsk_Qsk();
  // The defaults first, so that no text field holds an undefined tail.
  SvyFcZsk_Qsk(const SvyFcZsk_Qsk& other) {
    Init();
    Copy(other);
  }
  ~SvyFcZsk_Qsk() {}
  SvyFcZsk_Qsk& operator=(const SvyFcZsk_Qsk& other);
  void Init();
  void Copy(const SvyFcZsk_Qsk& other);

  // The format name takes no part; division names compare without regard to case.
  BOOL operator==(const SvyFcZsk_Qsk& other) const;
  BOOL operator!=(const SvyFcZsk_Qsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 1138;
  static constexpr size_t FmtNmSize = 30;

  SVYCAD_KA_HOWCALC GetHowCalc() const { return m_HowCalc; }
  void SetHowCalc(SVYCAD_KA_HOWCALC v) { m_HowCalc = v; }
  CString QskFmtNm() const { return zsk::FieldText(m_QskFmtNm, sizeof m_QskFmtNm); }
  void QskFmtNm(const char* s) { zsk::CopyText(m_QskFmtNm, sizeof m_QskFmtNm, s); }
  ZSK_DRAW_GROUP_ACCESSORS(Str, m_Group, 0)
  ZSK_DRAW_GROUP_ACCESSORS(Cel, m_Group, 1)
  ZSK_DRAW_GROUP_ACCESSORS(LnIn, m_Group, 2)
  ZSK_DRAW_GROUP_ACCESSORS(LnOut, m_Group, 3)
  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  const FACEZSK_QSK_HOWOUT& GetOutHyoFlg() const { return m_OutHyoFlg; }
  void SetOutHyoFlg(const FACEZSK_QSK_HOWOUT& v) { m_OutHyoFlg = v; }
  const double& GetGyoH() const { return m_GyoH; }
  void SetGyoH(const double& v) { m_GyoH = v; }
  const double& GetOfs() const { return m_Ofs; }
  void SetOfs(const double& v) { m_Ofs = v; }
  const double& GetBtmMargin() const { return m_BtmMargin; }
  void SetBtmMargin(const double& v) { m_BtmMargin = v; }
  const FACEZSK_QSK_YOSE& GetPlcYose() const { return m_PlcYose; }
  void SetPlcYose(const FACEZSK_QSK_YOSE& v) { m_PlcYose = v; }

 private:
  enum { Str, Cel, LnIn, LnOut, GroupCount };
  using Group = ZskDrawGroup;

  SVYCAD_KA_HOWCALC m_HowCalc;
  char m_QskFmtNm[FmtNmSize];
  Group m_Group[GroupCount];
  int m_Draw_Flg;
  FACEZSK_QSK_HOWOUT m_OutHyoFlg;
  double m_GyoH;
  double m_Ofs;
  double m_BtmMargin;
  FACEZSK_QSK_YOSE m_PlcYose;
};
