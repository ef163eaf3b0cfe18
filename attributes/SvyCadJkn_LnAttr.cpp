/*
 * Sets, copies, compares and archives the whole condition of one line, the arrow included.
 * Serialize writes a single layout but reads several, so the schema passed for a load must be the
 * one the data was written under. A field added to the class needs a place in Init, Copy, the
 * comparison and both halves of Serialize.
 */
#include "attributes/SvyCadJkn_LnAttr.h"

SvyCadJkn_LnAttr::SvyCadJkn_LnAttr() { Init(); }

// The defaults first, so that the division name holds no undefined tail.
SvyCadJkn_LnAttr::SvyCadJkn_LnAttr(const SvyCadJkn_LnAttr& other) {
  Init();
  Copy(other);
}

SvyCadJkn_LnAttr& SvyCadJkn_LnAttr::operator=(const SvyCadJkn_LnAttr& other) {
  // Without the self test Copy would hand CopyText the same buffer as source and target.
  if (this != &other) Copy(other);
  return *this;
}

void SvyCadJkn_LnAttr::Init() {
  m_Draw_Flg = 1;
  m_IsExLnType = 0;
  m_Size_A = 20.0;
  m_Size_B = 5.0;
  m_Size_C = 3.0;
  m_LnType = SVYCAD_LN_TYPE(0);
  m_Hige_Size = 20.0;
  m_Color = 0;
  m_LineType = 0;
  m_LineWidth = 0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCode = 0;
  m_LayerNo = 0;
  m_ArrowLnInfo.Init();
}

void SvyCadJkn_LnAttr::Copy(const SvyCadJkn_LnAttr& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_IsExLnType = o.m_IsExLnType;
  m_Size_A = o.m_Size_A;
  m_Size_B = o.m_Size_B;
  m_Size_C = o.m_Size_C;
  m_LnType = o.m_LnType;
  m_Hige_Size = o.m_Hige_Size;
  m_Color = o.m_Color;
  m_LineType = o.m_LineType;
  m_LineWidth = o.m_LineWidth;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCode = o.m_DmCode;
  m_LayerNo = o.m_LayerNo;
  m_ArrowLnInfo = o.m_ArrowLnInfo;
}

BOOL SvyCadJkn_LnAttr::operator==(const SvyCadJkn_LnAttr& o) const {
  // The sizes compare exactly, with no tolerance: 20.0 and 20.001 make two conditions different.
  return m_Draw_Flg == o.m_Draw_Flg && m_IsExLnType == o.m_IsExLnType && m_Size_A == o.m_Size_A &&
         m_Size_B == o.m_Size_B && m_Size_C == o.m_Size_C && m_Hige_Size == o.m_Hige_Size && m_Color == o.m_Color &&
         m_LineType == o.m_LineType && m_LineWidth == o.m_LineWidth && m_DivisionID == o.m_DivisionID &&
         m_LnType == o.m_LnType && m_DmCode == o.m_DmCode && m_LayerNo == o.m_LayerNo &&
         m_ArrowLnInfo == o.m_ArrowLnInfo;
}

void SvyCadJkn_LnAttr::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << LONG(m_Draw_Flg);
    ar << LONG(m_IsExLnType);
    ar << m_Size_A << m_Size_B << m_Size_C;
    ar << m_Hige_Size;
    ar << m_Color << m_LineType << m_LineWidth;
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << LONG(m_LnType);
    // This byte and the reserved block after it belong to no member, but they keep their place in
    // the layout.
    ar << BYTE(0);
    zsk::WriteReserved3(ar);
    ar << m_DmCode;
    ar << m_LayerNo;
    zsk::WriteImage(ar, m_ArrowLnInfo);
    return;
  }
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  m_Draw_Flg = zsk::Load<LONG>(ar);
  m_IsExLnType = zsk::Load<LONG>(ar);
  ar >> m_Size_A >> m_Size_B >> m_Size_C;
  ar >> m_Hige_Size;
  ar >> m_Color >> m_LineType >> m_LineWidth;
  ar >> m_DivisionID;
  zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
  m_LnType = SVYCAD_LN_TYPE(zsk::Load<LONG>(ar));
  // Passes over the zero byte and the 24 reserved bytes. Without this the DM code would be read 25
  // bytes too early.
  zsk::Skip(ar, 1 + 24);
  if (schema >= 120) ar >> m_DmCode;
  else m_DmCode = 0;
  // Layer number and arrow share one gate. At schema 125 the DM code is read, the layer becomes 0
  // and the arrow gets its defaults.
  if (schema >= 130) {
    ar >> m_LayerNo;
    zsk::ReadImage(ar, m_ArrowLnInfo);
  } else {
    m_LayerNo = 0;
    m_ArrowLnInfo.Init();
  }
}
