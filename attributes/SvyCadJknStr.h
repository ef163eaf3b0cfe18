// A text condition: drawn or not, its font and its element attributes. It writes a
// schema word of its own but reads its fields under the schema its owner hands it.
#pragma once
#include "attributes/CADJKN_FONT.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyCadJknStr {
 public:
  SvyCadJknStr();
  SvyCadJknStr(const SvyCadJknStr& other);
  ~SvyCadJknStr() {}
  SvyCadJknStr& operator=(const SvyCadJknStr& other);
  void Init();
  // Everything but the schema member.
  void Copy(const SvyCadJknStr& other);

  // Neither the division name nor the schema member takes part.
  BOOL operator==(const SvyCadJknStr& other) const;
  BOOL operator!=(const SvyCadJknStr& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);
  static constexpr UINT ArchiveSize = 273 + CADJKN_FONT::ArchiveSize;

  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  CADJKN_FONT Font() const { return m_Font; }
  void Font(CADJKN_FONT v) { m_Font = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  DWORD DivisionID() const { return m_DivisionID; }
  void DivisionID(DWORD v) { m_DivisionID = v; }
  CString DivisionName() const { return zsk::FieldText(m_DivisionName, sizeof m_DivisionName); }
  void DivisionName(const char* s) { zsk::CopyText(m_DivisionName, sizeof m_DivisionName, s); }
  void DivisionName(const CString& s) { DivisionName(s.GetString()); }
  DWORD DmCode() const { return m_DmCode; }
  void DmCode(DWORD v) { m_DmCode = v; }
  BYTE LayerNo() const { return m_LayerNo; }
  void LayerNo(BYTE v) { m_LayerNo = v; }
  // The schema word last read (189 when new).
  WORD GetSchema() const { return m_wSchema; }

 private:
  int m_Draw_Flg;
  CADJKN_FONT m_Font;
  BYTE m_Color;
  BYTE m_LineWidth;
  DWORD m_DivisionID;
  char m_DivisionName[ZSK_NAME_SIZE];
  WORD m_wSchema;
  DWORD m_DmCode;
  BYTE m_LayerNo;
};
