/*
 * Holds the settings for drawing a point's name, among them a font object and a small array of
 * candidate placements. Init, Copy, comparison and Serialize each walk the same fields, so a new
 * field has to be added to all four. The font is the exception: Init leaves it out, and it does
 * its own archive work. Saving ignores the schema, while loading uses it to choose between
 * reading, defaults and no change.
 */
#include "attributes/SvySnkPtZsk_PtName.h"

SvySnkPtZsk_PtName& SvySnkPtZsk_PtName::operator=(const SvySnkPtZsk_PtName& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySnkPtZsk_PtName::Init() {
  m_DrawFlg = 1;
  m_DrawHataFlg = 1;
  m_LayerNo = 0;
  m_Color = 0;
  m_LineWidth = 0;
  m_Draw_Mode = SVYCAD_PNM_DRWMODE(1);
  // The first argument repeats the array index, and only entry 0 gets 1 as its second argument;
  // the others get 0.
  m_PnmPlc[0] = PtNmPlaceJkn(0, 1, 8);
  m_PnmPlc[1] = PtNmPlaceJkn(1, 0, 8);
  m_PnmPlc[2] = PtNmPlaceJkn(2, 0, 8);
  m_PnmPlc[3] = PtNmPlaceJkn(3, 0, 8);
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCodeYaku = 0;
  m_DmCodeTyu = 0;
  m_DmCodeOth = 0;
  m_PosDir = SVYCAD_PNM_POSDIR(0);
  m_Direct = SVYCAD_PNM_DIRECT(0);
  m_Dist = 3.0;
}

void SvySnkPtZsk_PtName::Copy(const SvySnkPtZsk_PtName& o) {
  m_DrawFlg = o.m_DrawFlg;
  m_DrawHataFlg = o.m_DrawHataFlg;
  m_LayerNo = o.m_LayerNo;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_Font = o.m_Font;
  m_Draw_Mode = o.m_Draw_Mode;
  for (int i = 0; i < PlaceCount; i++) m_PnmPlc[i] = o.m_PnmPlc[i];
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCodeYaku = o.m_DmCodeYaku;
  m_DmCodeTyu = o.m_DmCodeTyu;
  m_DmCodeOth = o.m_DmCodeOth;
  m_PosDir = o.m_PosDir;
  m_Direct = o.m_Direct;
  m_Dist = o.m_Dist;
}

BOOL SvySnkPtZsk_PtName::operator==(const SvySnkPtZsk_PtName& o) const {
  if (m_DrawFlg != o.m_DrawFlg || m_DrawHataFlg != o.m_DrawHataFlg || m_LayerNo != o.m_LayerNo ||
      m_Color != o.m_Color || m_LineWidth != o.m_LineWidth || m_Font != o.m_Font || m_Draw_Mode != o.m_Draw_Mode)
    return FALSE;
  // Placements are compared by position, so the same four entries in another order make two names
  // unequal.
  for (int i = 0; i < PlaceCount; i++)
    if (m_PnmPlc[i] != o.m_PnmPlc[i]) return FALSE;
  return m_DivisionID == o.m_DivisionID && zsk::TextEqualNoCase(m_DivisionName, o.m_DivisionName) &&
         m_DmCodeYaku == o.m_DmCodeYaku && m_DmCodeTyu == o.m_DmCodeTyu && m_DmCodeOth == o.m_DmCodeOth &&
         m_PosDir == o.m_PosDir && m_Direct == o.m_Direct && m_Dist == o.m_Dist;
}

PtNmPlaceJkn SvySnkPtZsk_PtName::PnmPlc(int i) const {
  if (i < 0 || i >= PlaceCount) return PtNmPlaceJkn();
  return m_PnmPlc[i];
}

void SvySnkPtZsk_PtName::PnmPlc(int i, const PtNmPlaceJkn& v) {
  if (i < 0 || i >= PlaceCount) return;
  m_PnmPlc[i] = v;
}

void SvySnkPtZsk_PtName::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    // The bytes before the font add up to 351: 15 on this line, 48 for four placements of 12, and
    // 288 from the division ID to the distance.
    ar << m_DrawFlg << m_DrawHataFlg << m_LayerNo << m_Color << m_LineWidth << LONG(m_Draw_Mode);
    for (const PtNmPlaceJkn& p : m_PnmPlc) ar << p.PlcNo << p.PlcSw << p.PlcVal;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << m_DmCodeYaku << m_DmCodeTyu << m_DmCodeOth << LONG(m_PosDir) << LONG(m_Direct) << m_Dist;
    // The font goes last in the archive although it sits mid-class, so the load must leave it
    // until last too.
    m_Font.Serialize(ar);
    return;
  }
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  if (schema < 150) {
    // Init passes over the font, so an object that is loaded again at such a schema keeps its
    // earlier font beside the defaults.
    Init();
    return;
  }
  ar >> m_DrawFlg >> m_DrawHataFlg >> m_LayerNo >> m_Color >> m_LineWidth;
  // The enum was stored as a LONG, so it is read as one and then converted; a number without a
  // named meaning is accepted as it is.
  m_Draw_Mode = SVYCAD_PNM_DRWMODE(zsk::Load<LONG>(ar));
  for (PtNmPlaceJkn& p : m_PnmPlc) ar >> p.PlcNo >> p.PlcSw >> p.PlcVal;
  ar >> m_DivisionID;
  zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, sizeof m_DivisionName);
  ar >> m_DmCodeYaku >> m_DmCodeTyu >> m_DmCodeOth;
  m_PosDir = SVYCAD_PNM_POSDIR(zsk::Load<LONG>(ar));
  m_Direct = SVYCAD_PNM_DIRECT(zsk::Load<LONG>(ar));
  ar >> m_Dist;
  m_Font.Serialize(ar);
}
