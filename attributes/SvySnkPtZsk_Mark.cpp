/*
 * Holds the mark's settings as plain values and fixed-size text buffers, and moves them to and
 * from an archive as one fixed sequence. Copying and comparing go field by field, with the zsk
 * helpers handling the texts. On loading, the schema passed in picks between reading the fields,
 * setting defaults and leaving the object alone.
 */
#include "attributes/SvySnkPtZsk_Mark.h"

SvySnkPtZsk_Mark& SvySnkPtZsk_Mark::operator=(const SvySnkPtZsk_Mark& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySnkPtZsk_Mark::Init() {
  m_DrawFlg = 1;
  m_LayerNo = 0;
  m_Color = 0;
  m_LineWidth = 0;
  std::memset(m_MarkFileName, 0, sizeof m_MarkFileName);
  m_Size = 2.0;
  m_DmCodeYaku = 0;
  m_DmCodeTyu = 0;
  m_DmCodeOth = 0;
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_Draw = SVYCAD_PMK_DRWSW(1);
}

void SvySnkPtZsk_Mark::Copy(const SvySnkPtZsk_Mark& o) {
  m_DrawFlg = o.m_DrawFlg;
  m_LayerNo = o.m_LayerNo;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  zsk::CopyText(m_MarkFileName, sizeof m_MarkFileName, o.m_MarkFileName);
  m_Size = o.m_Size;
  m_DmCodeYaku = o.m_DmCodeYaku;
  m_DmCodeTyu = o.m_DmCodeTyu;
  m_DmCodeOth = o.m_DmCodeOth;
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_Draw = o.m_Draw;
}

BOOL SvySnkPtZsk_Mark::operator==(const SvySnkPtZsk_Mark& o) const {
  // Size is compared exactly, so 2.0 and 2.0000001 differ, while file names that differ only in
  // case count as equal.
  return m_DrawFlg == o.m_DrawFlg && m_LayerNo == o.m_LayerNo && m_Color == o.m_Color && m_LineWidth == o.m_LineWidth &&
         zsk::TextEqualNoCase(m_MarkFileName, o.m_MarkFileName) && m_Size == o.m_Size &&
         m_DmCodeYaku == o.m_DmCodeYaku && m_DmCodeTyu == o.m_DmCodeTyu && m_DmCodeOth == o.m_DmCodeOth &&
         m_DivisionID == o.m_DivisionID && zsk::TextEqualNoCase(m_DivisionName, o.m_DivisionName) && m_Draw == o.m_Draw;
}

void SvySnkPtZsk_Mark::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    // The load below must read the same fields in the same order. All but the division name take
    // 65 bytes, which leaves 256 for that name in ArchiveSize, 321.
    ar << m_DrawFlg << m_LayerNo << m_Color << m_LineWidth;
    zsk::WriteText(ar, m_MarkFileName, sizeof m_MarkFileName);
    ar << m_Size << m_DmCodeYaku << m_DmCodeTyu << m_DmCodeOth << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << LONG(m_Draw);
    return;
  }
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  // Defaults replace whatever the object held, and the archive position does not move.
  if (schema < 150) {
    Init();
    return;
  }
  ar >> m_DrawFlg >> m_LayerNo >> m_Color >> m_LineWidth;
  zsk::ReadText(ar, m_MarkFileName, sizeof m_MarkFileName, sizeof m_MarkFileName);
  ar >> m_Size >> m_DmCodeYaku >> m_DmCodeTyu >> m_DmCodeOth >> m_DivisionID;
  zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, sizeof m_DivisionName);
  m_Draw = SVYCAD_PMK_DRWSW(zsk::Load<LONG>(ar));
}
