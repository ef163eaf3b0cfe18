/*
 * Looks after the name text of a survey point: defaults, copying, comparison, index-checked access
 * to the four placements, and the archive block. SvyPointZsk passes the schema in, and on loading
 * it decides how long the division name is and whether the DM codes, the layer and the arrow are
 * present. The font closes the block and is read whatever the schema, without being given the
 * number.
 */
#include "attributes/SvyPtZsk_PtName.h"

SvyPtZsk_PtName::SvyPtZsk_PtName() {
  // Init leaves the font and the arrow out, so a new object gets their defaults here.
  m_Font.Init();
  m_ArrowInfo.Init();
  Init();
}

SvyPtZsk_PtName& SvyPtZsk_PtName::operator=(const SvyPtZsk_PtName& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyPtZsk_PtName::Init() {
  m_Draw_Mode = SVYCAD_PNM_DRWMODE(1);
  // The first argument is the entry's own index in all four; only entry 0 has 1 as its second.
  m_PnmPlc[0] = PtNmPlaceJkn(0, 1, 8);
  m_PnmPlc[1] = PtNmPlaceJkn(1, 0, 8);
  m_PnmPlc[2] = PtNmPlaceJkn(2, 0, 8);
  m_PnmPlc[3] = PtNmPlaceJkn(3, 0, 8);
  m_Dist = 3.0;
  m_DistMax = 3.0;
  m_Color = 0;
  m_TryMove = 0;
  m_TryPull = 0;
  m_Draw_Type_Dist = 2.0;
  m_LineWidth = 0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCodeStr = 0;
  m_DmCodeLn = 0;
  m_LayerNo = 0;
}

void SvyPtZsk_PtName::Copy(const SvyPtZsk_PtName& o) {
  m_Draw_Mode = o.m_Draw_Mode;
  for (int i = 0; i < PlaceCount; i++) m_PnmPlc[i] = o.m_PnmPlc[i];
  m_Dist = o.m_Dist;
  m_DistMax = o.m_DistMax;
  m_Font = o.m_Font;
  m_Color = o.m_Color;
  m_TryMove = o.m_TryMove;
  m_TryPull = o.m_TryPull;
  m_Draw_Type_Dist = o.m_Draw_Type_Dist;
  m_LineWidth = o.m_LineWidth;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCodeStr = o.m_DmCodeStr;
  m_DmCodeLn = o.m_DmCodeLn;
  m_LayerNo = o.m_LayerNo;
  m_ArrowInfo = o.m_ArrowInfo;
}

BOOL SvyPtZsk_PtName::operator==(const SvyPtZsk_PtName& o) const {
  if (m_Draw_Mode != o.m_Draw_Mode) return FALSE;
  // Compared slot by slot: the same placements in another order make the names different.
  for (int i = 0; i < PlaceCount; i++)
    if (m_PnmPlc[i] != o.m_PnmPlc[i]) return FALSE;
  return m_Dist == o.m_Dist && m_DistMax == o.m_DistMax && m_Font == o.m_Font && m_Color == o.m_Color &&
         m_TryMove == o.m_TryMove && m_TryPull == o.m_TryPull && m_Draw_Type_Dist == o.m_Draw_Type_Dist &&
         m_LineWidth == o.m_LineWidth && m_DivisionID == o.m_DivisionID && m_DmCodeStr == o.m_DmCodeStr &&
         m_DmCodeLn == o.m_DmCodeLn && m_LayerNo == o.m_LayerNo && m_ArrowInfo.SameImage(o.m_ArrowInfo);
}

// Returns a copy, so changing a placement takes a read, an edit and a call of the setter below.
PtNmPlaceJkn SvyPtZsk_PtName::PnmPlc(int i) const {
  if (i < 0 || i >= PlaceCount) return PtNmPlaceJkn();
  return m_PnmPlc[i];
}

void SvyPtZsk_PtName::PnmPlc(int i, const PtNmPlaceJkn& v) {
  if (i < 0 || i >= PlaceCount) return;
  m_PnmPlc[i] = v;
}

void SvyPtZsk_PtName::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << LONG(m_Draw_Mode);
    ar << m_Dist;
    ar << m_Color;
    // Two fixed bytes with no member behind them; the load steps over them with Skip(ar, 2).
    ar << BYTE(4) << BYTE(0);
    ar << m_Draw_Type_Dist;
    ar << m_LineWidth;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    for (const PtNmPlaceJkn& p : m_PnmPlc) ar << p.PlcNo << p.PlcSw << p.PlcVal;
    ar << m_DistMax;
    ar << LONG(m_TryMove);
    ar << LONG(m_TryPull);
    zsk::WriteReserved11(ar);
    zsk::WriteReserved3(ar);
    ar << m_DmCodeStr << m_DmCodeLn;
    ar << m_LayerNo;
    // The arrow goes out as its memory image, so the layout of ARROWINFO is part of the file
    // format.
    zsk::WriteImage(ar, m_ArrowInfo);
    m_Font.Serialize(ar);
    return;
  }
  // From ZSK_SCHEMA_FUTURE on only the font is read, and every other member keeps its value.
  if (schema < ZSK_SCHEMA_FUTURE) {
    m_Draw_Mode = SVYCAD_PNM_DRWMODE(zsk::Load<LONG>(ar));
    ar >> m_Dist;
    ar >> m_Color;
    zsk::Skip(ar, 2);
    ar >> m_Draw_Type_Dist;
    ar >> m_LineWidth;
    ar >> m_DivisionID;
    zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
    for (PtNmPlaceJkn& p : m_PnmPlc) ar >> p.PlcNo >> p.PlcSw >> p.PlcVal;
    ar >> m_DistMax;
    m_TryMove = zsk::Load<LONG>(ar);
    m_TryPull = zsk::Load<LONG>(ar);
    // Steps over the two reserved blocks of the write branch, 112 bytes together. They are there
    // at each schema this branch reads, so the skip has no condition.
    zsk::Skip(ar, 88 + 24);
    if (schema >= 120) {
      ar >> m_DmCodeStr >> m_DmCodeLn;
    } else {
      m_DmCodeStr = 0;
      m_DmCodeLn = 0;
    }
    // The layer and the arrow come as a pair: a record of schema 125 has the DM codes but neither
    // of these. Resetting both keeps a used object from carrying its old arrow into the loaded
    // name.
    if (schema >= 130) {
      ar >> m_LayerNo;
      zsk::ReadImage(ar, m_ArrowInfo);
    } else {
      m_LayerNo = 0;
      m_ArrowInfo.Init();
    }
  }
  m_Font.Serialize(ar);
}
