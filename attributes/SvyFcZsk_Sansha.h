// How the triangle-area figure of a face is drawn: mark, display and drawing types,
// the font, colour and layer of its texts, a text decoration and an arrow type.
#pragma once
#include "attributes/ARROWTYPE.h"
#include "attributes/CADJKN_FONT.h"
#include "attributes/STRDECOTYPE.h"
#include "attributes/ZskArchive.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

// A new field needs a place in Init, Copy, the comparison and Serialize, and a stored one also
// changes ArchiveSize.
class SvyFcZsk_Sansha {
 public:
  SvyFcZsk_Sansha();
  SvyFcZsk_Sansha(const SvyFcZsk_Sansha& other);
  ~SvyFcZsk_Sansha() {}
  SvyFcZsk_Sansha& operator=(const SvyFcZsk_Sansha& other);
  void Init();
  // Makes no test for self-copying; the assignment operator does that before it calls this.
  void Copy(const SvyFcZsk_Sansha& other);

  // The division name takes no part; decoration and arrow type as their bytes.
  BOOL operator==(const SvyFcZsk_Sansha& other) const;
  BOOL operator!=(const SvyFcZsk_Sansha& other) const { return !(*this == other); }

  // Works in both directions, as the archive decides; the schema matters only when loading.
  void Serialize(CArchive& ar, unsigned long schema);
  // The plain fields take 31 of the 399 bytes: 4 for the flag, 6 for the single bytes, 8 for the
  // distance, 4 for the division number, 8 for the DM codes and 1 for the layer. The name and the
  // two images share the other 368.
  static constexpr UINT ArchiveSize = 399 + CADJKN_FONT::ArchiveSize;

  int Draw_Flg() const { return m_Draw_Flg; }
  // The setters store what they get without a range check.
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  BYTE Mark() const { return m_Mark; }
  void Mark(BYTE v) { m_Mark = v; }
  BYTE Disp_Type() const { return m_Disp_Type; }
  void Disp_Type(BYTE v) { m_Disp_Type = v; }
  // Returns a copy, so a changed font must be handed back through the setter.
  CADJKN_FONT Font() const { return m_Font; }
  void Font(const CADJKN_FONT& v) { m_Font = v; }
  BYTE Color() const { return m_Color; }
  void Color(BYTE v) { m_Color = v; }
  BYTE LineWidth() const { return m_LineWidth; }
  void LineWidth(BYTE v) { m_LineWidth = v; }
  BYTE Draw_Type() const { return m_Draw_Type; }
  void Draw_Type(BYTE v) { m_Draw_Type = v; }
  BYTE Draw_Arrow() const { return m_Draw_Arrow; }
  void Draw_Arrow(BYTE v) { m_Draw_Arrow = v; }
  // Refers to the member itself: it shows later changes and ends with the object.
  const STRDECOTYPE& DecoJkn() const { return m_DecoJkn; }
  void DecoJkn(const STRDECOTYPE& v) { m_DecoJkn = v; }
  const ARROWTYPE& ArrowJkn() const { return m_ArrowJkn; }
  void ArrowJkn(const ARROWTYPE& v) { m_ArrowJkn = v; }
  double Draw_Type_Dist() const { return m_Draw_Type_Dist; }
  void Draw_Type_Dist(double v) { m_Draw_Type_Dist = v; }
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

 private:
  int m_Draw_Flg;
  BYTE m_Mark;
  BYTE m_Disp_Type;
  CADJKN_FONT m_Font;
  BYTE m_Color;
  BYTE m_LineWidth;
  BYTE m_Draw_Type;
  BYTE m_Draw_Arrow;
  STRDECOTYPE m_DecoJkn;
  ARROWTYPE m_ArrowJkn;
  double m_Draw_Type_Dist;
  DWORD m_DivisionID;
  // A fixed buffer; writers pass its size so that a long name cannot run past the end.
  char m_DivisionName[ZSK_NAME_SIZE];
  DWORD m_DmCodeStr;
  DWORD m_DmCodeLn;
  BYTE m_LayerNo;
};
