// How the land number of a face is drawn: font, colour and layer, the switches to
// move or pull the text out, two distances, the DM codes and the arrow of its line.
// The land-number sets of other families derive from it and add members after these.
#pragma once
#include "attributes/ARROWINFO.h"
#include "attributes/CADJKN_FONT.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyFcZsk_Tiban {
 public:
  SvyFcZsk_Tiban();
  SvyFcZsk_Tiban(const SvyFcZsk_Tiban& other);
  ~SvyFcZsk_Tiban() {}
  SvyFcZsk_Tiban& operator=(const SvyFcZsk_Tiban& other);
  void Init();
  void Copy(const SvyFcZsk_Tiban& other);

  // Neither the division name nor the moving and pulling switches and their
  // distance take part; the arrow as its 65 bytes.
  BOOL operator==(const SvyFcZsk_Tiban& other) const;
  BOOL operator!=(const SvyFcZsk_Tiban& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 479 + CADJKN_FONT::ArchiveSize;

  int Tiban_Flg() const { return m_Tiban_Flg; }
  void Tiban_Flg(int v) { m_Tiban_Flg = v; }
  CADJKN_FONT Font() const { return m_Font; }
  void Font(const CADJKN_FONT& v) { m_Font = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  int GetTryMove() const { return m_TryMove; }
  void SetTryMove(int v) { m_TryMove = v; }
  double DistMax() const { return m_DistMax; }
  void DistMax(double v) { m_DistMax = v; }
  int TryPull() const { return m_TryPull; }
  void TryPull(int v) { m_TryPull = v; }
  double Draw_Type_Dist() const { return m_Draw_Type_Dist; }
  void Draw_Type_Dist(double v) { m_Draw_Type_Dist = v; }
  BYTE HenMode() const { return m_HenMode; }
  void HenMode(BYTE v) { m_HenMode = v; }
  DWORD DmCodeStr() const { return m_DmCodeStr; }
  void DmCodeStr(DWORD v) { m_DmCodeStr = v; }
  DWORD DmCodeLn() const { return m_DmCodeLn; }
  void DmCodeLn(DWORD v) { m_DmCodeLn = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  ARROWINFO ArrowInfo() const { return m_ArrowInfo; }
  void ArrowInfo(const ARROWINFO& v) { m_ArrowInfo = v; }

 protected:
  int m_Tiban_Flg;
  CADJKN_FONT m_Font;
  BYTE m_Color;
  BYTE m_LineWidth;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  int m_TryMove;
  double m_DistMax;
  int m_TryPull;
  double m_Draw_Type_Dist;
  BYTE m_HenMode;
  DWORD m_DmCodeStr;
  DWORD m_DmCodeLn;
  BYTE m_LayerNo;
  ARROWINFO m_ArrowInfo;
};
