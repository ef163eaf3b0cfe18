// A line condition of the Snk family: how the line is drawn, its whisker size, the
// arrow at its end, its layer division and three DM codes.
#pragma once
#include "attributes/ARROWLNINFO.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// Snk line kinds; the drawing programs give the values meaning.
enum SVYCAD_SNKLN_TYPE : int32_t {};

class SvyCadJkn_SnkLnAttr {
 public:
  SvyCadJkn_SnkLnAttr() { Init(); }
  SvyCadJkn_SnkLnAttr(const SvyCadJkn_SnkLnAttr& other) {
    Init();
    Copy(other);
  }
  ~SvyCadJkn_SnkLnAttr() {}
  SvyCadJkn_SnkLnAttr& operator=(const SvyCadJkn_SnkLnAttr& other);
  void Init();
  void Copy(const SvyCadJkn_SnkLnAttr& other);

  // Every field; the division name without regard to letter case.
  BOOL operator==(const SvyCadJkn_SnkLnAttr& other) const;
  BOOL operator!=(const SvyCadJkn_SnkLnAttr& other) const { return !(*this == other); }

  // Nothing is read from schema 200 on; below 150 the defaults, nothing read.
  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 304;

  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  BYTE LineType() const { return m_LineType; }
  void LineType(BYTE v) { m_LineType = v; }
  SVYCAD_SNKLN_TYPE LnType() const { return m_LnType; }
  void LnType(SVYCAD_SNKLN_TYPE v) { m_LnType = v; }
  double Hige_Size() const { return m_Hige_Size; }
  void Hige_Size(double v) { m_Hige_Size = v; }
  ARROWLNINFO ArrowLnInfo() const { return m_ArrowLnInfo; }
  void ArrowLnInfo(ARROWLNINFO v) { m_ArrowLnInfo = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  DWORD DmCodeLn() const { return m_DmCodeLn; }
  void DmCodeLn(DWORD v) { m_DmCodeLn = v; }
  DWORD DmCodeCrv() const { return m_DmCodeCrv; }
  void DmCodeCrv(DWORD v) { m_DmCodeCrv = v; }
  DWORD DmCodeClo() const { return m_DmCodeClo; }
  void DmCodeClo(DWORD v) { m_DmCodeClo = v; }

 private:
  int m_Draw_Flg;
  BYTE m_LayerNo;
  BYTE m_Color;
  BYTE m_LineWidth;
  BYTE m_LineType;
  SVYCAD_SNKLN_TYPE m_LnType;
  double m_Hige_Size;
  ARROWLNINFO m_ArrowLnInfo;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_DmCodeLn;
  DWORD m_DmCodeCrv;
  DWORD m_DmCodeClo;
};
