// The name text of a survey point: its font, its table of candidate placements, the
// moving and pulling-out switches and the arrow to the point.
#pragma once
#include "attributes/ARROWINFO.h"
#include "attributes/CADJKN_FONT.h"
#include "attributes/PtNmPlaceJkn.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// Draw mode of a point name; the drawing programs give the values meaning.
enum SVYCAD_PNM_DRWMODE : int32_t {};

class SvyPtZsk_PtName {
 public:
  SvyPtZsk_PtName();
  // The defaults first, so that no text field holds an undefined tail.
  SvyPtZsk_PtName(const SvyPtZsk_PtName& other) {
    Init();
    Copy(other);
  }
  ~SvyPtZsk_PtName() {}
  SvyPtZsk_PtName& operator=(const SvyPtZsk_PtName& other);
  // Sets every member but the font and the arrow, which a used object keeps.
  void Init();
  void Copy(const SvyPtZsk_PtName& other);

  // Every member but the division name; the arrow as its 65 bytes.
  BOOL operator==(const SvyPtZsk_PtName& other) const;
  BOOL operator!=(const SvyPtZsk_PtName& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 534 + CADJKN_FONT::ArchiveSize;
  static constexpr int PlaceCount = 4;

  SVYCAD_PNM_DRWMODE Draw_Mode() const { return m_Draw_Mode; }
  void Draw_Mode(SVYCAD_PNM_DRWMODE v) { m_Draw_Mode = v; }
  // Entries 0 to 3; any other index reads an empty entry and changes nothing.
  PtNmPlaceJkn PnmPlc(int i) const;
  void PnmPlc(int i, const PtNmPlaceJkn& v);
  double Dist() const { return m_Dist; }
  void Dist(double v) { m_Dist = v; }
  double DistMax() const { return m_DistMax; }
  void DistMax(double v) { m_DistMax = v; }
  CADJKN_FONT Font() const { return m_Font; }
  void Font(const CADJKN_FONT& v) { m_Font = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  int GetTryMove() const { return m_TryMove; }
  void SetTryMove(int v) { m_TryMove = v; }
  int TryPull() const { return m_TryPull; }
  void TryPull(int v) { m_TryPull = v; }
  double Draw_Type_Dist() const { return m_Draw_Type_Dist; }
  void Draw_Type_Dist(double v) { m_Draw_Type_Dist = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  DWORD DmCodeStr() const { return m_DmCodeStr; }
  void DmCodeStr(DWORD v) { m_DmCodeStr = v; }
  DWORD DmCodeLn() const { return m_DmCodeLn; }
  void DmCodeLn(DWORD v) { m_DmCodeLn = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  ARROWINFO ArrowInfo() const { return m_ArrowInfo; }
  void ArrowInfo(const ARROWINFO& v) { m_ArrowInfo = v; }

 private:
  SVYCAD_PNM_DRWMODE m_Draw_Mode;
  PtNmPlaceJkn m_PnmPlc[PlaceCount];
  double m_Dist;
  double m_DistMax;
  CADJKN_FONT m_Font;
  BYTE m_Color;
  int m_TryMove;
  int m_TryPull;
  double m_Draw_Type_Dist;
  BYTE m_LineWidth;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_DmCodeStr;
  DWORD m_DmCodeLn;
  BYTE m_LayerNo;
  ARROWINFO m_ArrowInfo;
};
