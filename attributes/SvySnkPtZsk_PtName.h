// The name of a point in the Snk family: font, draw mode, the four candidate
// placements, position, direction and distance, and its three DM codes.
#pragma once
#include "attributes/CADJKN_FONT.h"
#include "attributes/PtNmPlaceJkn.h"
#include "attributes/SvyPtZsk_PtName.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// Position and direction of a Snk point name; the drawing programs give the values meaning.
enum SVYCAD_PNM_POSDIR : int32_t {};
enum SVYCAD_PNM_DIRECT : int32_t {};

class SvySnkPtZsk_PtName {
 public:
  static constexpr int PlaceCount = 4;

  SvySnkPtZsk_PtName() { Init(); }
  // The defaults first, so that no text field holds an undefined tail.
  SvySnkPtZsk_PtName(const SvySnkPtZsk_PtName& other) {
    Init();
    Copy(other);
  }
  ~SvySnkPtZsk_PtName() {}
  SvySnkPtZsk_PtName& operator=(const SvySnkPtZsk_PtName& other);
  // Every field but the font, which keeps what it holds.
  void Init();
  void Copy(const SvySnkPtZsk_PtName& other);

  // Every field; the division name without regard to letter case.
  BOOL operator==(const SvySnkPtZsk_PtName& other) const;
  BOOL operator!=(const SvySnkPtZsk_PtName& other) const { return !(*this == other); }

  // Nothing is read from schema 200 on; below 150 the defaults, nothing read.
  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 351 + CADJKN_FONT::ArchiveSize;

  int DrawFlg() const { return m_DrawFlg; }
  void DrawFlg(int v) { m_DrawFlg = v; }
  int DrawHataFlg() const { return m_DrawHataFlg; }
  void DrawHataFlg(int v) { m_DrawHataFlg = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  CADJKN_FONT Font() const { return m_Font; }
  void Font(CADJKN_FONT v) { m_Font = v; }
  SVYCAD_PNM_DRWMODE Draw_Mode() const { return m_Draw_Mode; }
  void Draw_Mode(SVYCAD_PNM_DRWMODE v) { m_Draw_Mode = v; }
  // Entries 0 to 3; any other index reads an empty entry and changes nothing.
  PtNmPlaceJkn PnmPlc(int i) const;
  void PnmPlc(int i, const PtNmPlaceJkn& v);
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  DWORD DmCodeYaku() const { return m_DmCodeYaku; }
  void DmCodeYaku(DWORD v) { m_DmCodeYaku = v; }
  DWORD DmCodeTyu() const { return m_DmCodeTyu; }
  void DmCodeTyu(DWORD v) { m_DmCodeTyu = v; }
  DWORD DmCodeOth() const { return m_DmCodeOth; }
  void DmCodeOth(DWORD v) { m_DmCodeOth = v; }
  SVYCAD_PNM_POSDIR PosDir() const { return m_PosDir; }
  void PosDir(SVYCAD_PNM_POSDIR v) { m_PosDir = v; }
  SVYCAD_PNM_DIRECT Direct() const { return m_Direct; }
  void Direct(SVYCAD_PNM_DIRECT v) { m_Direct = v; }
  double Dist() const { return m_Dist; }
  void Dist(double v) { m_Dist = v; }

 private:
  int m_DrawFlg;
  int m_DrawHataFlg;
  BYTE m_LayerNo;
  BYTE m_Color;
  BYTE m_LineWidth;
  CADJKN_FONT m_Font;
  SVYCAD_PNM_DRWMODE m_Draw_Mode;
  PtNmPlaceJkn m_PnmPlc[PlaceCount];
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_DmCodeYaku;
  DWORD m_DmCodeTyu;
  DWORD m_DmCodeOth;
  SVYCAD_PNM_POSDIR m_PosDir;
  SVYCAD_PNM_DIRECT m_Direct;
  double m_Dist;
};
