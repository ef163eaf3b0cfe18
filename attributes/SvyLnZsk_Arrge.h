// How a text that belongs to a line is arranged and drawn: font, display type and
// direction, offset, switches, layer division, DM codes and the arrow.
#pragma once
#include "attributes/ARROWINFO.h"
#include "attributes/CADJKN_FONT.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyLnZsk_Arrge {
 public:
  SvyLnZsk_Arrge();
  // The defaults first, so that no text field holds an undefined tail.
  SvyLnZsk_Arrge(const SvyLnZsk_Arrge& other) {
    Init();
    Copy(other);
  }
  // Not virtual, and neither is any other method here. SvyRsnNmZsk derives from this class and
  // hides Init, Copy, Serialize and the comparisons, so a call through a base reference handles
  // the base fields only.
  ~SvyLnZsk_Arrge() {}
  SvyLnZsk_Arrge& operator=(const SvyLnZsk_Arrge& other);
  // Every member, the font and the arrow included.
  void Init();
  void Copy(const SvyLnZsk_Arrge& other);

  // Every member but the division name; the arrow as its 65 bytes.
  BOOL operator==(const SvyLnZsk_Arrge& other) const;
  // Built on ==, so a member added to that comparison counts in both.
  BOOL operator!=(const SvyLnZsk_Arrge& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  // SvyRsnNmZsk adds its own 8 bytes to this sum, so a field added to the archive has to be
  // counted here, or both sizes go wrong.
  static constexpr UINT ArchiveSize = 492 + CADJKN_FONT::ArchiveSize;

  // Apart from the try-move pair, getter and setter share one name: without an argument the call
  // reads the member, with one it sets it. The numeric setters check no range.
  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  // Gives a copy. To change one property of the font, take the copy, alter it and hand it to the
  // setter below.
  CADJKN_FONT Font() const { return m_Font; }
  void Font(const CADJKN_FONT& v) { m_Font = v; }
  BYTE Disp_Type() const { return m_Disp_Type; }
  void Disp_Type(BYTE v) { m_Disp_Type = v; }
  BYTE Disp_Dir() const { return m_Disp_Dir; }
  void Disp_Dir(BYTE v) { m_Disp_Dir = v; }
  double Disp_Dist() const { return m_Disp_Dist; }
  void Disp_Dist(double v) { m_Disp_Dist = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  int TryTurn90() const { return m_TryTurn90; }
  void TryTurn90(int v) { m_TryTurn90 = v; }
  int GetTryMove() const { return m_TryMove; }
  void SetTryMove(int v) { m_TryMove = v; }
  double DistMax() const { return m_DistMax; }
  void DistMax(double v) { m_DistMax = v; }
  int TryPull() const { return m_TryPull; }
  void TryPull(int v) { m_TryPull = v; }
  double Draw_Type_Dist() const { return m_Draw_Type_Dist; }
  void Draw_Type_Dist(double v) { m_Draw_Type_Dist = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  // sizeof gives the size of the whole field because m_DivisionName is an array; for a pointer it
  // would give the size of the pointer.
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
  // No member has an initialiser in its declaration, so the plain numbers are undefined until Init
  // or Copy has run.
  int m_Draw_Flg;
  CADJKN_FONT m_Font;
  BYTE m_Disp_Type;
  BYTE m_Disp_Dir;
  double m_Disp_Dist;
  BYTE m_Color;
  BYTE m_LineWidth;
  int m_TryTurn90;
  int m_TryMove;
  double m_DistMax;
  int m_TryPull;
  double m_Draw_Type_Dist;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_DmCodeStr;
  DWORD m_DmCodeLn;
  BYTE m_LayerNo;
  ARROWINFO m_ArrowInfo;
};
