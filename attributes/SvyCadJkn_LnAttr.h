// A line condition: how a line is drawn, its sizes, its element attributes and the
// arrow at its end. Embedded by value in most attribute sets.
#pragma once
#include "attributes/ARROWLNINFO.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// Line kinds; the drawing programs give the values meaning, we only keep them.
enum SVYCAD_LN_TYPE : int32_t {};

class SvyCadJkn_LnAttr {
 public:
  SvyCadJkn_LnAttr();
  SvyCadJkn_LnAttr(const SvyCadJkn_LnAttr& other);
  ~SvyCadJkn_LnAttr() {}
  SvyCadJkn_LnAttr& operator=(const SvyCadJkn_LnAttr& other);
  // Defaults are: drawn, sizes 20, 5 and 3, whisker size 20, division 1, an empty name, the
  // arrow's own defaults and zero for the rest.
  void Init();
  void Copy(const SvyCadJkn_LnAttr& other);

  // The division name takes no part.
  BOOL operator==(const SvyCadJkn_LnAttr& other) const;
  BOOL operator!=(const SvyCadJkn_LnAttr& other) const { return !(*this == other); }

  // The schema matters only when loading; it comes from the owner because this record stores none.
  void Serialize(CArchive& ar, unsigned long schema);
  // Counts one stored record: 40 bytes up to the whisker size, 3 BYTE attributes, 4 for the
  // division ID, 256 for the name, 4 for the line kind, 25 unused, 5 for DM code and layer, and 12
  // for the arrow.
  static constexpr UINT ArchiveSize = 349;

  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  int IsExLnType() const { return m_IsExLnType; }
  void IsExLnType(int v) { m_IsExLnType = v; }
  double Size_A() const { return m_Size_A; }
  void Size_A(double v) { m_Size_A = v; }
  double Size_B() const { return m_Size_B; }
  void Size_B(double v) { m_Size_B = v; }
  double Size_C() const { return m_Size_C; }
  void Size_C(double v) { m_Size_C = v; }
  SVYCAD_LN_TYPE LnType() const { return m_LnType; }
  void LnType(SVYCAD_LN_TYPE v) { m_LnType = v; }
  double Hige_Size() const { return m_Hige_Size; }
  void Hige_Size(double v) { m_Hige_Size = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineType() const { return m_LineType; }
  void LineType(BYTE v) { m_LineType = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(CString s) { DivisionName(s.GetString()); }
  DWORD DmCode() const { return m_DmCode; }
  void DmCode(DWORD v) { m_DmCode = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  // Hands out a copy, so a changed arrow takes effect only when it is passed back to the setter
  // below.
  ARROWLNINFO ArrowLnInfo() const { return m_ArrowLnInfo; }
  void ArrowLnInfo(ARROWLNINFO v) { m_ArrowLnInfo = v; }

 private:
  int m_Draw_Flg;
  int m_IsExLnType;
  double m_Size_A;
  double m_Size_B;
  double m_Size_C;
  // Archived after the division name, not in the order of the members.
  SVYCAD_LN_TYPE m_LnType;
  double m_Hige_Size;
  BYTE m_Color;
  BYTE m_LineType;
  BYTE m_LineWidth;
  DWORD m_DivisionID;
  // The load asks GetJknNameLen how long the name is in the archive, since that depends on the
  // schema.
  char m_DivisionName[ZSK_NAME_SIZE];
  // 0 after loading data older than schema 120.
  DWORD m_DmCode;
  // 0 after loading data older than schema 130; the arrow below then has its defaults.
  BYTE m_LayerNo;
  ARROWLNINFO m_ArrowLnInfo;
};
