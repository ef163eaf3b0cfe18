/*
 * Holds how a text is placed and drawn along a line, and gives derived sets their base part.
 * Saving writes one current layout and does not look at the schema argument. Loading uses that
 * argument to decide which fields are present and gives defaults to those that came in with later
 * schemas. The font closes the archive in both directions.
 */
#include "attributes/SvyLnZsk_Arrge.h"

SvyLnZsk_Arrge::SvyLnZsk_Arrge() { Init(); }

SvyLnZsk_Arrge& SvyLnZsk_Arrge::operator=(const SvyLnZsk_Arrge& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyLnZsk_Arrge::Init() {
  m_Draw_Flg = 1;
  m_Font.Init();
  m_Disp_Type = 0;
  m_Disp_Dir = 0;
  m_Disp_Dist = 0.1;
  m_Color = 0;
  m_LineWidth = 0;
  m_TryTurn90 = 0;
  m_TryMove = 0;
  m_DistMax = 3.0;
  m_TryPull = 0;
  m_Draw_Type_Dist = 2.0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCodeStr = 0;
  m_DmCodeLn = 0;
  m_LayerNo = 0;
  m_ArrowInfo.Init();
}

void SvyLnZsk_Arrge::Copy(const SvyLnZsk_Arrge& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_Font = o.m_Font;
  m_Disp_Type = o.m_Disp_Type;
  m_Disp_Dir = o.m_Disp_Dir;
  m_Disp_Dist = o.m_Disp_Dist;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_TryTurn90 = o.m_TryTurn90;
  m_TryMove = o.m_TryMove;
  m_DistMax = o.m_DistMax;
  m_TryPull = o.m_TryPull;
  m_Draw_Type_Dist = o.m_Draw_Type_Dist;
  m_DivisionID = o.m_DivisionID;
  // Goes through CopyText with the size of the array as its bound, since the name is a plain char
  // array.
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCodeStr = o.m_DmCodeStr;
  m_DmCodeLn = o.m_DmCodeLn;
  m_LayerNo = o.m_LayerNo;
  m_ArrowInfo = o.m_ArrowInfo;
}

// The division name is left out: two arrangements with the same division ID and different names
// are equal. The arrow is compared through SameImage.
BOOL SvyLnZsk_Arrge::operator==(const SvyLnZsk_Arrge& o) const {
  return m_Draw_Flg == o.m_Draw_Flg && m_Font == o.m_Font && m_Disp_Type == o.m_Disp_Type &&
         m_Disp_Dir == o.m_Disp_Dir && m_Disp_Dist == o.m_Disp_Dist && m_Color == o.m_Color &&
         m_LineWidth == o.m_LineWidth && m_TryTurn90 == o.m_TryTurn90 && m_TryMove == o.m_TryMove &&
         m_DistMax == o.m_DistMax && m_TryPull == o.m_TryPull && m_Draw_Type_Dist == o.m_Draw_Type_Dist &&
         m_DivisionID == o.m_DivisionID && m_DmCodeStr == o.m_DmCodeStr && m_DmCodeLn == o.m_DmCodeLn &&
         m_LayerNo == o.m_LayerNo && m_ArrowInfo.SameImage(o.m_ArrowInfo);
}

void SvyLnZsk_Arrge::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << LONG(m_Draw_Flg);
    ar << m_Disp_Type << m_Disp_Dir;
    ar << m_Disp_Dist;
    ar << m_Color << m_LineWidth;
    // Two fixed bytes that no member holds; the load skips them.
    ar << BYTE(4) << BYTE(0);
    ar << m_Draw_Type_Dist;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << LONG(m_TryTurn90);
    ar << LONG(m_TryMove);
    ar << m_DistMax;
    ar << LONG(m_TryPull);
    // The two reserved blocks match the 88 + 24 = 112 bytes that the load skips at this place.
    zsk::WriteReserved11(ar);
    zsk::WriteReserved3(ar);
    ar << m_DmCodeStr << m_DmCodeLn;
    ar << m_LayerNo;
    zsk::WriteImage(ar, m_ArrowInfo);
    m_Font.Serialize(ar);
    return;
  }
  // From ZSK_SCHEMA_FUTURE on only the font is read, and all other members keep their values.
  if (schema < ZSK_SCHEMA_FUTURE) {
    m_Draw_Flg = zsk::Load<LONG>(ar);
    ar >> m_Disp_Type >> m_Disp_Dir;
    ar >> m_Disp_Dist;
    ar >> m_Color >> m_LineWidth;
    zsk::Skip(ar, 2);
    ar >> m_Draw_Type_Dist;
    ar >> m_DivisionID;
    // The stored length of the name depends on the schema, while the array keeps its size; a wrong
    // length would shift every field after it.
    zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
    m_TryTurn90 = zsk::Load<LONG>(ar);
    m_TryMove = zsk::Load<LONG>(ar);
    ar >> m_DistMax;
    m_TryPull = zsk::Load<LONG>(ar);
    zsk::Skip(ar, 88 + 24);
    // The codes came in with 120, the layer and arrow with 130. A load under 125 thus reads both
    // codes but sets layer 0 and a default arrow, so nothing from before the load remains in them.
    if (schema >= 120) {
      ar >> m_DmCodeStr >> m_DmCodeLn;
    } else {
      m_DmCodeStr = 0;
      m_DmCodeLn = 0;
    }
    if (schema >= 130) {
      ar >> m_LayerNo;
      zsk::ReadImage(ar, m_ArrowInfo);
    } else {
      m_LayerNo = 0;
      m_ArrowInfo.Init();
    }
  }
  // Stands outside the schema test because the font is read in either case, and it takes no schema
  // number.
  m_Font.Serialize(ar);
}
