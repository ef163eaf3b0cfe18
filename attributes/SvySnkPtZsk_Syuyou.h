// The second label of a point in the Snk family and its Hata line: font, colours,
// layers and divisions of both, the line's length, two DM codes and the placement.
#pragma once
#include "attributes/CADJKN_FONT.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// Where the label lies; the drawing programs give the values meaning.
enum SVYCAD_PNM_SYUPOSDIR : int32_t {};

class SvySnkPtZsk_Syuyou {
 public:
  SvySnkPtZsk_Syuyou() { Init(); }
  // The defaults first, so that no text field holds an undefined tail.
  SvySnkPtZsk_Syuyou(const SvySnkPtZsk_Syuyou& other) {
    Init();
    Copy(other);
  }
  ~SvySnkPtZsk_Syuyou() {}
  SvySnkPtZsk_Syuyou& operator=(const SvySnkPtZsk_Syuyou& other);
  // Every field but the font, which keeps what it holds.
  void Init();
  void Copy(const SvySnkPtZsk_Syuyou& other);

  // Every field; the division names without regard to letter case.
  BOOL operator==(const SvySnkPtZsk_Syuyou& other) const;
  BOOL operator!=(const SvySnkPtZsk_Syuyou& other) const { return !(*this == other); }

  // Nothing is read from schema 200 on; below 150 the defaults, nothing read.
  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 567 + CADJKN_FONT::ArchiveSize;

  int DrawFlg() const { return m_DrawFlg; }
  void DrawFlg(int v) { m_DrawFlg = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  BYTE HataLayerNo() const { return m_HataLayerNo; }
  void HataLayerNo(BYTE v) { m_HataLayerNo = v; }
  BYTE HataColor() const { return m_HataColor; }
  void HataColor(BYTE v) { m_HataColor = v; }
  BYTE HataLineWidth() const { return m_HataLineWidth; }
  void HataLineWidth(BYTE v) { m_HataLineWidth = v; }
  BYTE HataLineStyle() const { return m_HataLineStyle; }
  void HataLineStyle(BYTE v) { m_HataLineStyle = v; }
  CADJKN_FONT Font() const { return m_Font; }
  void Font(CADJKN_FONT v) { m_Font = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  DWORD HataDivisionID() const { return m_HataDivisionID; }
  void HataDivisionID(DWORD v) { m_HataDivisionID = v; }
  CString HataDivisionName() const { return zsk::FieldText(m_HataDivisionName, sizeof m_HataDivisionName); }
  void HataDivisionName(const char* s) { zsk::CopyText(m_HataDivisionName, sizeof m_HataDivisionName, s); }
  void HataDivisionName(const CString& s) { HataDivisionName(s.GetString()); }
  double HataLeng() const { return m_HataLeng; }
  void HataLeng(double v) { m_HataLeng = v; }
  DWORD DmCodeHata() const { return m_DmCodeHata; }
  void DmCodeHata(DWORD v) { m_DmCodeHata = v; }
  DWORD DmCodeStr() const { return m_DmCodeStr; }
  void DmCodeStr(DWORD v) { m_DmCodeStr = v; }
  double Dist() const { return m_Dist; }
  void Dist(double v) { m_Dist = v; }
  int DrawFlgSyu() const { return m_DrawFlgSyu; }
  void DrawFlgSyu(int v) { m_DrawFlgSyu = v; }
  int DrawFlgSoku() const { return m_DrawFlgSoku; }
  void DrawFlgSoku(int v) { m_DrawFlgSoku = v; }
  SVYCAD_PNM_SYUPOSDIR PosDir() const { return m_PosDir; }
  void PosDir(SVYCAD_PNM_SYUPOSDIR v) { m_PosDir = v; }

 private:
  int m_DrawFlg;
  BYTE m_LayerNo;
  BYTE m_Color;
  BYTE m_LineWidth;
  BYTE m_HataLayerNo;
  BYTE m_HataColor;
  BYTE m_HataLineWidth;
  BYTE m_HataLineStyle;
  CADJKN_FONT m_Font;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_HataDivisionID;
  char m_HataDivisionName[ZSK_NAME_SIZE];
  double m_HataLeng;
  DWORD m_DmCodeHata;
  DWORD m_DmCodeStr;
  double m_Dist;
  int m_DrawFlgSyu;
  int m_DrawFlgSoku;
  SVYCAD_PNM_SYUPOSDIR m_PosDir;
};
