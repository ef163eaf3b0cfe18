// How the attribute texts of a face are drawn: font, colour and layer, and the
// eighteen attribute switches.
#pragma once
#include "attributes/CADJKN_FONT.h"
#include "attributes/FACEZSK_ATTR_SW.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyFcZsk_Attr {
 public:
  static constexpr int SwCount = 18;

  SvyFcZsk_Attr();
  SvyFcZsk_Attr(const SvyFcZsk_Attr& other);
  ~SvyFcZsk_Attr() {}
  SvyFcZsk_Attr& operator=(const SvyFcZsk_Attr& other);
  void Init();
  void Copy(const SvyFcZsk_Attr& other);

  // The division name takes no part.
  BOOL operator==(const SvyFcZsk_Attr& other) const;
  BOOL operator!=(const SvyFcZsk_Attr& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 271 + CADJKN_FONT::ArchiveSize + SwCount * FACEZSK_ATTR_SW::ArchiveSize;

  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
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
  // Switches 0 to 17; any other index raises the invalid-argument exception.
  const FACEZSK_ATTR_SW& GetKaZokSw(int index) const;
  void SetKaZokSw(int index, const FACEZSK_ATTR_SW& sw);
  DWORD DmCode() const { return m_DmCode; }
  void DmCode(DWORD v) { m_DmCode = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }

 private:
  // Switch i starts with its own number in its third word.
  void InitSwitches(int from);

  int m_Draw_Flg;
  CADJKN_FONT m_Font;
  BYTE m_Color;
  BYTE m_LineWidth;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  FACEZSK_ATTR_SW m_KaZokSw[SwCount];
  DWORD m_DmCode;
  BYTE m_LayerNo;
};
