/*
 * Gives a point mark its defaults, copies and compares it, and turns it into an archive block and
 * back. The block has no schema word of its own: SvyPointZsk passes the number in, and the load
 * uses it to find the length of the division name and to tell whether the last two fields are
 * there. Writing produces one layout, whatever number is passed.
 */
#include "attributes/SvyPtZsk_Mark.h"

SvyPtZsk_Mark::SvyPtZsk_Mark() { Init(); }

SvyPtZsk_Mark& SvyPtZsk_Mark::operator=(const SvyPtZsk_Mark& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyPtZsk_Mark::Init() {
  m_DrawFlg = 1;
  m_Draw = SVYCAD_PMK_DRWSW(1);
  m_Size = 2.0;
  m_Color = 0;
  m_LineWidth = 0;
  std::memset(m_MarkFileName, 0, sizeof m_MarkFileName);
  m_DivisionID = 1;
  std::memset(m_DivisionName, 0, sizeof m_DivisionName);
  m_DmCode = 0;
  m_LayerNo = 0;
}

void SvyPtZsk_Mark::Copy(const SvyPtZsk_Mark& o) {
  m_DrawFlg = o.m_DrawFlg;
  m_Draw = o.m_Draw;
  m_Size = o.m_Size;
  m_Color = o.m_Color;
  m_LineWidth = o.m_LineWidth;
  zsk::CopyText(m_MarkFileName, sizeof m_MarkFileName, o.m_MarkFileName);
  m_DivisionID = o.m_DivisionID;
  zsk::CopyText(m_DivisionName, sizeof m_DivisionName, o.m_DivisionName);
  m_DmCode = o.m_DmCode;
  m_LayerNo = o.m_LayerNo;
}

BOOL SvyPtZsk_Mark::operator==(const SvyPtZsk_Mark& o) const {
  return m_DrawFlg == o.m_DrawFlg && m_Draw == o.m_Draw && m_Size == o.m_Size && m_Color == o.m_Color &&
         m_LineWidth == o.m_LineWidth &&
         zsk::TextEqualNoCase(m_MarkFileName, sizeof m_MarkFileName, o.m_MarkFileName, sizeof o.m_MarkFileName) &&
         m_DivisionID == o.m_DivisionID && m_DmCode == o.m_DmCode && m_LayerNo == o.m_LayerNo;
}

// Without the division name the written fields take 4+4+8+1+1+30+4+4+1 = 57 bytes, which leaves
// 256 of the 313 in ArchiveSize for that name.
void SvyPtZsk_Mark::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << LONG(m_DrawFlg);
    ar << LONG(m_Draw);
    ar << m_Size;
    ar << m_Color << m_LineWidth;
    zsk::WriteText(ar, m_MarkFileName, sizeof m_MarkFileName);
    ar << m_DivisionID;
    zsk::WriteText(ar, m_DivisionName, sizeof m_DivisionName);
    ar << m_DmCode;
    ar << m_LayerNo;
    return;
  }
  // From this schema on nothing is read: the archive does not advance and the members keep their
  // values.
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  m_DrawFlg = zsk::Load<LONG>(ar);
  m_Draw = SVYCAD_PMK_DRWSW(zsk::Load<LONG>(ar));
  ar >> m_Size;
  ar >> m_Color >> m_LineWidth;
  zsk::ReadText(ar, m_MarkFileName, sizeof m_MarkFileName, sizeof m_MarkFileName);
  ar >> m_DivisionID;
  // The length of the name in the archive depends on the schema while the field's size is fixed,
  // so both are passed.
  zsk::ReadText(ar, m_DivisionName, sizeof m_DivisionName, GetJknNameLen(schema));
  // Records before 120 end with the division name, those from 120 to 129 add the DM code, and from
  // 130 the layer follows. The else branches clear what a used object held.
  if (schema >= 120) ar >> m_DmCode;
  else m_DmCode = 0;
  if (schema >= 130) ar >> m_LayerNo;
  else m_LayerNo = 0;
}
