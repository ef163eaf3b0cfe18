/*
 * Keeps the settings of a face's area calculation and area table, and moves them to and from an
 * archive. The drawing settings sit in four groups, so most work is a loop over m_Group. Storing
 * writes one layout, while loading follows the schema: below 120 only two groups are present and
 * the other two are copied from them.
 */
#include "attributes/SvyFcZsk_Qsk.h"

SvyFcZsk_Qsk::SvyFcZsk_Qsk() { Init(); }

SvyFcZsk_Qsk& SvyFcZsk_Qsk::operator=(const SvyFcZsk_Qsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyFcZsk_Qsk::Init() {
  m_HowCalc = SVYCAD_KA_HOWCALC(0);
  std::memset(m_QskFmtNm, 0, sizeof m_QskFmtNm);
  // Each group resets itself, so a new group field needs its default in ZskDrawGroup.
  for (Group& g : m_Group) g.Init();
  m_Draw_Flg = 1;
  m_OutHyoFlg = FACEZSK_QSK_HOWOUT(0x100B);
  m_GyoH = 4.0;
  m_Ofs = 4.0;
  m_BtmMargin = 0.0;
  m_PlcYose = FACEZSK_QSK_YOSE(1);
}

void SvyFcZsk_Qsk::Copy(const SvyFcZsk_Qsk& o) {
  m_HowCalc = o.m_HowCalc;
  zsk::CopyText(m_QskFmtNm, sizeof m_QskFmtNm, o.m_QskFmtNm);
  for (int i = 0; i < GroupCount; i++) m_Group[i].Copy(o.m_Group[i]);
  m_Draw_Flg = o.m_Draw_Flg;
  m_OutHyoFlg = o.m_OutHyoFlg;
  m_GyoH = o.m_GyoH;
  m_Ofs = o.m_Ofs;
  m_BtmMargin = o.m_BtmMargin;
  m_PlcYose = o.m_PlcYose;
}

BOOL SvyFcZsk_Qsk::operator==(const SvyFcZsk_Qsk& o) const {
  if (m_HowCalc != o.m_HowCalc) return FALSE;
  for (int i = 0; i < GroupCount; i++)
    if (!m_Group[i].SameAs(o.m_Group[i])) return FALSE;
  return m_Draw_Flg == o.m_Draw_Flg && m_OutHyoFlg == o.m_OutHyoFlg && m_GyoH == o.m_GyoH && m_Ofs == o.m_Ofs &&
         m_BtmMargin == o.m_BtmMargin && m_PlcYose == o.m_PlcYose;
}

void SvyFcZsk_Qsk::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << LONG(m_HowCalc);
    // A group is not stored in one piece: the numbers of all groups come first, then all names,
    // and the layers close the record. Loading must keep this order.
    for (const Group& g : m_Group) ar << g.DivisionID << g.Color << g.Width << g.DmCode;
    for (const Group& g : m_Group) zsk::WriteText(ar, g.DivisionName, sizeof g.DivisionName);
    zsk::WriteText(ar, m_QskFmtNm, sizeof m_QskFmtNm);
    ar << m_Draw_Flg << LONG(m_OutHyoFlg);
    ar << m_GyoH << m_Ofs << m_BtmMargin;
    ar << LONG(m_PlcYose);
    for (const Group& g : m_Group) ar << g.LayerNo;
    return;
  }
  // Nothing is read for such a schema and the object keeps its values.
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  const UINT nameLen = GetJknNameLen(schema);
  m_HowCalc = SVYCAD_KA_HOWCALC(zsk::Load<LONG>(ar));
  if (schema < 120) {
    // Texts and inner lines only; cells and outer lines drew as those did.
    Group& str = m_Group[Str];
    Group& lnIn = m_Group[LnIn];
    // The field order differs here: texts have the division number last, inner lines have it
    // first.
    ar >> str.Color >> str.Width >> str.DivisionID;
    ar >> lnIn.DivisionID >> lnIn.Color >> lnIn.Width;
    zsk::ReadText(ar, str.DivisionName, sizeof str.DivisionName, nameLen);
    zsk::ReadText(ar, lnIn.DivisionName, sizeof lnIn.DivisionName, nameLen);
  } else {
    for (Group& g : m_Group) ar >> g.DivisionID >> g.Color >> g.Width >> g.DmCode;
    for (Group& g : m_Group) zsk::ReadText(ar, g.DivisionName, sizeof g.DivisionName, nameLen);
  }
  // The format name has a fixed length of 30 in every schema read here, unlike the division names.
  zsk::ReadText(ar, m_QskFmtNm, sizeof m_QskFmtNm, FmtNmSize);
  ar >> m_Draw_Flg;
  m_OutHyoFlg = FACEZSK_QSK_HOWOUT(zsk::Load<LONG>(ar));
  ar >> m_GyoH >> m_Ofs >> m_BtmMargin;
  m_PlcYose = FACEZSK_QSK_YOSE(zsk::Load<LONG>(ar));
  if (schema < 120) {
    // Whole groups are copied, so this must wait until the texts and inner lines are read.
    m_Group[Cel] = m_Group[Str];
    m_Group[LnOut] = m_Group[LnIn];
    for (Group& g : m_Group) g.DmCode = 0;
  }
  if (schema >= 130) {
    for (Group& g : m_Group) ar >> g.LayerNo;
  } else {
    // A schema of 125, for example, has DM codes but no layers, so all four become 0.
    for (Group& g : m_Group) g.LayerNo = 0;
  }
}
