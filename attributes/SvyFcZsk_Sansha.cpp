/*
 * Keeps the drawing settings of the triangle-area figure and moves them to and from an archive.
 * Init gives defined values, Copy transfers them field by field, and Serialize stores and loads in
 * matching order. The schema affects loading only: it sets the stored name length and tells
 * whether the DM codes and the layer are present. The font handles its own part and comes last.
 */
#include "attributes/SvyFcZsk_Sansha.h"

SvyFcZsk_Sansha::SvyFcZsk_Sansha() { Init(); }

SvyFcZsk_Sansha::SvyFcZsk_Sansha(const SvyFcZsk_Sansha& other) {
  // Clears the whole name buffer first, since Copy may fill only its front.
  Init();
  Copy(other);
}

SvyFcZsk_Sansha& SvyFcZsk_Sansha::operator=(const SvyFcZsk_Sansha& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyFcZsk_Sansha::Init() {
  m_Draw_Flg = 1;
  m_Mark = 0;
  m_Disp_Type = 0;
  m_Font.Init();
  m_Color = 0;
  m_LineWidth = 0;
  m_Draw_Type = 0;
  m_Draw_Arrow = 0;
  m_DecoJkn.Init();
  m_ArrowJkn.Init();
  m_Draw_Type_Dist = 0.0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCodeStr = 0;
  m_DmCodeLn = 0;
  m_LayerNo = 0;
}

void SvyFcZsk_Sansha::Copy(const SvyFcZsk_Sansha& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_Mark = o.m_Mark;
  m_Disp_Type = o.m_Disp_Type;
  m_Font = o.m_Font;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_Draw_Type = o.m_Draw_Type;
  m_Draw_Arrow = o.m_Draw_Arrow;
  m_DecoJkn = o.m_DecoJkn;
  m_ArrowJkn = o.m_ArrowJkn;
  m_Draw_Type_Dist = o.m_Draw_Type_Dist;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCodeStr = o.m_DmCodeStr;
  m_DmCodeLn = o.m_DmCodeLn;
  m_LayerNo = o.m_LayerNo;
}

// The distance is compared exactly, with no tolerance, so a tiny rounding difference makes two
// objects unequal.
BOOL SvyFcZsk_Sansha::operator==(const SvyFcZsk_Sansha& o) const {
  return m_Draw_Flg == o.m_Draw_Flg && m_Mark == o.m_Mark && m_Disp_Type == o.m_Disp_Type && m_Font == o.m_Font &&
         m_Color == o.m_Color && m_LineWidth == o.m_LineWidth && m_Draw_Type == o.m_Draw_Type &&
         m_Draw_Arrow == o.m_Draw_Arrow && m_Draw_Type_Dist == o.m_Draw_Type_Dist && m_DivisionID == o.m_DivisionID &&
         m_DecoJkn == o.m_DecoJkn && m_ArrowJkn == o.m_ArrowJkn && m_DmCodeStr == o.m_DmCodeStr &&
         m_DmCodeLn == o.m_DmCodeLn && m_LayerNo == o.m_LayerNo;
}

void SvyFcZsk_Sansha::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << m_Draw_Flg;
    ar << m_Mark << m_Disp_Type << m_Color << m_LineWidth << m_Draw_Type << m_Draw_Arrow;
    ar << m_Draw_Type_Dist;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    // Decoration and arrow type are stored as images between the name and the DM codes, and must
    // be read back at the same place.
    zsk::WriteImage(ar, m_DecoJkn);
    zsk::WriteImage(ar, m_ArrowJkn);
    ar << m_DmCodeStr << m_DmCodeLn;
    ar << m_LayerNo;
    m_Font.Serialize(ar);
    return;
  }
  if (schema < ZSK_SCHEMA_FUTURE) {
    ar >> m_Draw_Flg;
    ar >> m_Mark >> m_Disp_Type >> m_Color >> m_LineWidth >> m_Draw_Type >> m_Draw_Arrow;
    ar >> m_Draw_Type_Dist;
    ar >> m_DivisionID;
    zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
    zsk::ReadImage(ar, m_DecoJkn);
    zsk::ReadImage(ar, m_ArrowJkn);
    // Schema 125 reads both codes but sets the layer to 0; schema 119 sets all three to 0. The
    // zeros replace values left from earlier use of the object.
    if (schema >= 120) {
      ar >> m_DmCodeStr >> m_DmCodeLn;
    } else {
      m_DmCodeStr = 0;
      m_DmCodeLn = 0;
    }
    if (schema >= 130) ar >> m_LayerNo;
    else m_LayerNo = 0;
  }
  // Stands outside the schema test, so the font is read even when the fields above are passed
  // over.
  m_Font.Serialize(ar);
}
