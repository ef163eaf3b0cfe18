/*
 * Sets, copies, compares and archives a line condition that old data does not contain. A load
 * therefore ends in one of three ways: the defaults, no change at all, or the full record. Storing
 * writes the full record whatever schema is passed, and its field order must match the order of
 * the load.
 */
#include "attributes/SvyCadJkn_SnkLnAttr.h"

SvyCadJkn_SnkLnAttr& SvyCadJkn_SnkLnAttr::operator=(const SvyCadJkn_SnkLnAttr& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyCadJkn_SnkLnAttr::Init() {
  m_Draw_Flg = 1;
  m_LayerNo = 0;
  m_Color = 0;
  m_LineWidth = 0;
  m_LineType = 0;
  m_LnType = SVYCAD_SNKLN_TYPE(0);
  m_Hige_Size = 20.0;
  m_ArrowLnInfo.Init();
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCodeLn = 0;
  m_DmCodeCrv = 0;
  m_DmCodeClo = 0;
}

void SvyCadJkn_SnkLnAttr::Copy(const SvyCadJkn_SnkLnAttr& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_LayerNo = o.m_LayerNo;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  m_LineType = o.m_LineType;
  m_LnType = o.m_LnType;
  m_Hige_Size = o.m_Hige_Size;
  m_ArrowLnInfo = o.m_ArrowLnInfo;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCodeLn = o.m_DmCodeLn;
  m_DmCodeCrv = o.m_DmCodeCrv;
  m_DmCodeClo = o.m_DmCodeClo;
}

BOOL SvyCadJkn_SnkLnAttr::operator==(const SvyCadJkn_SnkLnAttr& o) const {
  // Division names such as "Road" and "ROAD" count as equal, but a really different name makes the
  // conditions differ. SvyCadJkn_LnAttr leaves the name out of its comparison.
  return m_Draw_Flg == o.m_Draw_Flg && m_LayerNo == o.m_LayerNo && m_Color == o.m_Color &&
         m_LineWidth == o.m_LineWidth && m_LineType == o.m_LineType && m_LnType == o.m_LnType &&
         m_Hige_Size == o.m_Hige_Size && m_ArrowLnInfo == o.m_ArrowLnInfo && m_DivisionID == o.m_DivisionID &&
         zsk::TextEqualNoCase(m_DivisionName, o.m_DivisionName) && m_DmCodeLn == o.m_DmCodeLn &&
         m_DmCodeCrv == o.m_DmCodeCrv && m_DmCodeClo == o.m_DmCodeClo;
}

void SvyCadJkn_SnkLnAttr::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << m_Draw_Flg << m_LayerNo << m_Color << m_LineWidth << m_LineType << LONG(m_LnType) << m_Hige_Size;
    // The arrow comes before the division here, while SvyCadJkn_LnAttr stores it last.
    zsk::WriteImage(ar, m_ArrowLnInfo);
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << m_DmCodeLn << m_DmCodeCrv << m_DmCodeClo;
    return;
  }
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  // At schema 140, for example, the archive holds no bytes for this record, and reading would
  // consume those of whatever follows. Init also removes values left from an earlier load.
  if (schema < 150) {
    Init();
    return;
  }
  ar >> m_Draw_Flg >> m_LayerNo >> m_Color >> m_LineWidth >> m_LineType;
  m_LnType = SVYCAD_SNKLN_TYPE(zsk::Load<LONG>(ar));
  ar >> m_Hige_Size;
  zsk::ReadImage(ar, m_ArrowLnInfo);
  ar >> m_DivisionID;
  // Only schemas from 150 on get here, and the name is read at the full buffer length with no
  // lookup by schema.
  zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, sizeof m_DivisionName);
  ar >> m_DmCodeLn >> m_DmCodeCrv >> m_DmCodeClo;
}
