/*
 * Keeps the drawing settings that go with m_Tiban_Flg, among them font, division, distances and
 * arrow, and moves them to and from an archive. The record also has places that no member holds:
 * storing fills them with fixed or reserved bytes and loading skips them, so the later fields stay
 * aligned. Newer fields are read by schema or set to defaults.
 */
#include "attributes/SvyFcZsk_Tiban.h"

SvyFcZsk_Tiban::SvyFcZsk_Tiban() { Init(); }

SvyFcZsk_Tiban::SvyFcZsk_Tiban(const SvyFcZsk_Tiban& other) {
  Init();
  Copy(other);
}

SvyFcZsk_Tiban& SvyFcZsk_Tiban::operator=(const SvyFcZsk_Tiban& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyFcZsk_Tiban::Init() {
  m_Tiban_Flg = 1;
  m_Font.Init();
  // Must follow the font's Init, which would otherwise replace this value.
  m_Font.FontValue1 = 2.0;
  m_Color = 0;
  m_LineWidth = 0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_TryMove = 0;
  m_DistMax = 3.0;
  m_TryPull = 0;
  m_Draw_Type_Dist = 2.0;
  m_HenMode = 0;
  m_DmCodeStr = 0;
  m_DmCodeLn = 0;
  m_LayerNo = 0;
  m_ArrowInfo.Init();
}

void SvyFcZsk_Tiban::Copy(const SvyFcZsk_Tiban& o) {
  m_Tiban_Flg = o.m_Tiban_Flg;
  m_Font = o.m_Font;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_TryMove = o.m_TryMove;
  m_DistMax = o.m_DistMax;
  m_TryPull = o.m_TryPull;
  m_Draw_Type_Dist = o.m_Draw_Type_Dist;
  m_HenMode = o.m_HenMode;
  m_DmCodeStr = o.m_DmCodeStr;
  m_DmCodeLn = o.m_DmCodeLn;
  m_LayerNo = o.m_LayerNo;
  m_ArrowInfo = o.m_ArrowInfo;
}

// m_TryMove, m_DistMax, m_TryPull and the division name take no part, so objects that differ only
// there count as equal.
BOOL SvyFcZsk_Tiban::operator==(const SvyFcZsk_Tiban& o) const {
  return m_Tiban_Flg == o.m_Tiban_Flg && m_Font == o.m_Font && m_Color == o.m_Color && m_LineWidth == o.m_LineWidth &&
         m_DivisionID == o.m_DivisionID && m_Draw_Type_Dist == o.m_Draw_Type_Dist && m_HenMode == o.m_HenMode &&
         m_DmCodeStr == o.m_DmCodeStr && m_DmCodeLn == o.m_DmCodeLn && m_LayerNo == o.m_LayerNo &&
         m_ArrowInfo.SameImage(o.m_ArrowInfo);
}

void SvyFcZsk_Tiban::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << m_Tiban_Flg;
    ar << m_Color << m_LineWidth;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    // Two bytes of a field older programs kept here.
    ar << BYTE(4) << BYTE(0);
    ar << m_Draw_Type_Dist;
    ar << m_HenMode;
    // The two reserved blocks keep their place in the layout; loading passes over them as 88 + 24
    // = 112 bytes.
    zsk::WriteReserved11(ar);
    zsk::WriteReserved3(ar);
    ar << m_TryMove;
    ar << m_DistMax;
    ar << m_TryPull;
    ar << m_DmCodeStr << m_DmCodeLn;
    ar << m_LayerNo;
    zsk::WriteImage(ar, m_ArrowInfo);
    m_Font.Serialize(ar);
    return;
  }
  if (schema < ZSK_SCHEMA_FUTURE) {
    ar >> m_Tiban_Flg;
    ar >> m_Color >> m_LineWidth;
    ar >> m_DivisionID;
    zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
    // Passes over the two single bytes written after the name.
    zsk::Skip(ar, 2);
    ar >> m_Draw_Type_Dist;
    ar >> m_HenMode;
    zsk::Skip(ar, 88 + 24);
    ar >> m_TryMove;
    ar >> m_DistMax;
    ar >> m_TryPull;
    if (schema >= 120) {
      ar >> m_DmCodeStr >> m_DmCodeLn;
    } else {
      m_DmCodeStr = 0;
      m_DmCodeLn = 0;
    }
    // Layer and arrow image came in together at schema 130. For 129 and below both are reset, so a
    // reused object keeps no old arrow.
    if (schema >= 130) {
      ar >> m_LayerNo;
      zsk::ReadImage(ar, m_ArrowInfo);
    } else {
      m_LayerNo = 0;
      m_ArrowInfo.Init();
    }
  }
  // The font closes the record and is read whatever the schema.
  m_Font.Serialize(ar);
}
