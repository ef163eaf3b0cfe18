/*
 * Holds the settings of a label and of its Hata line side by side, each with its own layer,
 * colour, width and division, while the font is a single shared member. Copying and comparing
 * cover the full set of fields. Serialize writes them as one fixed sequence with the font at the
 * end, and the load mirrors that sequence when the schema lies in the readable range.
 */
#include "attributes/SvySnkPtZsk_Syuyou.h"

SvySnkPtZsk_Syuyou& SvySnkPtZsk_Syuyou::operator=(const SvySnkPtZsk_Syuyou& other) {
  if (this != &other) Copy(other);
  return *this;
}

// The font is not reset here. A new object has the one its own constructor gave it, and a used
// object keeps the one last set.
void SvySnkPtZsk_Syuyou::Init() {
  m_DrawFlg = 1;
  m_LayerNo = 0;
  m_Color = 0;
  m_LineWidth = 0;
  m_HataLayerNo = 0;
  m_HataColor = 0;
  m_HataLineWidth = 0;
  m_HataLineStyle = 0;
  // Both division IDs start at 1 with an empty name, so ID and name are set separately and nothing
  // here keeps them in step.
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_HataDivisionID = 1;
  std::memset(m_HataDivisionName, 0, sizeof m_HataDivisionName);
  m_HataLeng = 1.0;
  m_DmCodeHata = 0;
  m_DmCodeStr = 0;
  m_Dist = 1.0;
  m_DrawFlgSyu = 1;
  m_DrawFlgSoku = 1;
  m_PosDir = SVYCAD_PNM_SYUPOSDIR(1);
}

void SvySnkPtZsk_Syuyou::Copy(const SvySnkPtZsk_Syuyou& o) {
  m_DrawFlg = o.m_DrawFlg;
  m_LayerNo = o.m_LayerNo;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_HataLayerNo = o.m_HataLayerNo;
  m_HataColor = o.m_HataColor;
  m_HataLineWidth = o.m_HataLineWidth;
  m_HataLineStyle = o.m_HataLineStyle;
  m_Font = o.m_Font;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_HataDivisionID = o.m_HataDivisionID;
  zsk::CopyText(m_HataDivisionName, sizeof m_HataDivisionName, o.m_HataDivisionName);
  m_HataLeng = o.m_HataLeng;
  m_DmCodeHata = o.m_DmCodeHata;
  m_DmCodeStr = o.m_DmCodeStr;
  m_Dist = o.m_Dist;
  m_DrawFlgSyu = o.m_DrawFlgSyu;
  m_DrawFlgSoku = o.m_DrawFlgSoku;
  m_PosDir = o.m_PosDir;
}

BOOL SvySnkPtZsk_Syuyou::operator==(const SvySnkPtZsk_Syuyou& o) const {
  // The lengths and distances are compared exactly, without a tolerance. A difference in the Hata
  // line alone is enough to make two labels unequal.
  return m_DrawFlg == o.m_DrawFlg && m_LayerNo == o.m_LayerNo && m_Color == o.m_Color && m_LineWidth == o.m_LineWidth &&
         m_HataLayerNo == o.m_HataLayerNo && m_HataColor == o.m_HataColor && m_HataLineWidth == o.m_HataLineWidth &&
         m_HataLineStyle == o.m_HataLineStyle && m_Font == o.m_Font && m_DivisionID == o.m_DivisionID &&
         zsk::TextEqualNoCase(m_DivisionName, o.m_DivisionName) && m_HataDivisionID == o.m_HataDivisionID &&
         zsk::TextEqualNoCase(m_HataDivisionName, o.m_HataDivisionName) && m_HataLeng == o.m_HataLeng &&
         m_DmCodeHata == o.m_DmCodeHata && m_DmCodeStr == o.m_DmCodeStr && m_Dist == o.m_Dist &&
         m_DrawFlgSyu == o.m_DrawFlgSyu && m_DrawFlgSoku == o.m_DrawFlgSoku && m_PosDir == o.m_PosDir;
}

void SvySnkPtZsk_Syuyou::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    // Up to the font this comes to 567 bytes: 11 for the flag and the single-byte fields, 520 for
    // two IDs with 256-byte names, and 36 for the rest.
    ar << m_DrawFlg << m_LayerNo << m_Color << m_LineWidth;
    ar << m_HataLayerNo << m_HataColor << m_HataLineWidth << m_HataLineStyle;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << m_HataDivisionID;
    zsk::WriteText(ar, m_HataDivisionName, sizeof m_HataDivisionName);
    ar << m_HataLeng << m_DmCodeHata << m_DmCodeStr << m_Dist << m_DrawFlgSyu << m_DrawFlgSoku << LONG(m_PosDir);
    m_Font.Serialize(ar);
    return;
  }
  // This test comes before the one for old schemas and leaves each field as it was, unlike the
  // branch below, which overwrites them with defaults.
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  if (schema < 150) {
    Init();
    return;
  }
  ar >> m_DrawFlg >> m_LayerNo >> m_Color >> m_LineWidth;
  ar >> m_HataLayerNo >> m_HataColor >> m_HataLineWidth >> m_HataLineStyle;
  ar >> m_DivisionID;
  zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, sizeof m_DivisionName);
  ar >> m_HataDivisionID;
  zsk::ReadText(ar, m_HataDivisionName, sizeof m_HataDivisionName, sizeof m_HataDivisionName);
  ar >> m_HataLeng >> m_DmCodeHata >> m_DmCodeStr >> m_Dist >> m_DrawFlgSyu >> m_DrawFlgSoku;
  m_PosDir = SVYCAD_PNM_SYUPOSDIR(zsk::Load<LONG>(ar));
  // The font's data follows directly after the position, so it can only be read once the fields
  // above have been consumed.
  m_Font.Serialize(ar);
}
