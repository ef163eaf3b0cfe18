/*
 * Keeps two format names and an array of drawing groups that are handled alike by index. Copying,
 * comparing and archiving treat the names first and then loop over the groups, so the array order
 * is also the order in the archive.
 */
#include "attributes/SvySnkZsk_Hyo.h"

SvySnkZsk_Hyo& SvySnkZsk_Hyo::operator=(const SvySnkZsk_Hyo& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySnkZsk_Hyo::Init() {
  std::memset(m_HyoFmtNm, 0, sizeof m_HyoFmtNm);
  std::memset(m_HyoCloFmtNm, 0, sizeof m_HyoCloFmtNm);
  for (ZskDrawGroup& g : m_Group) g.Init();
}

void SvySnkZsk_Hyo::Copy(const SvySnkZsk_Hyo& o) {
  zsk::CopyText(m_HyoFmtNm, sizeof m_HyoFmtNm, o.m_HyoFmtNm);
  zsk::CopyText(m_HyoCloFmtNm, sizeof m_HyoCloFmtNm, o.m_HyoCloFmtNm);
  for (int i = 0; i < GroupCount; i++) m_Group[i].Copy(o.m_Group[i]);
}

BOOL SvySnkZsk_Hyo::operator==(const SvySnkZsk_Hyo& o) const {
  if (!zsk::TextEqualNoCase(m_HyoFmtNm, o.m_HyoFmtNm) || !zsk::TextEqualNoCase(m_HyoCloFmtNm, o.m_HyoCloFmtNm))
    return FALSE;
  // Groups are matched by index, so equal settings held in different groups do not count as equal.
  for (int i = 0; i < GroupCount; i++)
    if (!m_Group[i].SameAs(o.m_Group[i])) return FALSE;
  return TRUE;
}

void SvySnkZsk_Hyo::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    zsk::WriteText(ar, m_HyoFmtNm, sizeof m_HyoFmtNm);
    zsk::WriteText(ar, m_HyoCloFmtNm, sizeof m_HyoCloFmtNm);
    // The order is Str, Cel, LnIn, LnOut. Each group takes 267 bytes, so four of them and the two
    // 30-byte names give ArchiveSize, 1128.
    for (const ZskDrawGroup& g : m_Group) {
      ar << g.DivisionID;
      zsk::WriteText(ar, g.DivisionName, sizeof g.DivisionName);
      ar << g.LayerNo << g.Color << g.Width << g.DmCode;
    }
    return;
  }
  if (schema >= ZSK_SCHEMA_FUTURE) return;
  if (schema < 150) {
    Init();
    return;
  }
  zsk::ReadText(ar, m_HyoFmtNm, sizeof m_HyoFmtNm, sizeof m_HyoFmtNm);
  zsk::ReadText(ar, m_HyoCloFmtNm, sizeof m_HyoCloFmtNm, sizeof m_HyoCloFmtNm);
  for (ZskDrawGroup& g : m_Group) {
    ar >> g.DivisionID;
    zsk::ReadText(ar, g.DivisionName, sizeof g.DivisionName, sizeof g.DivisionName);
    ar >> g.LayerNo >> g.Color >> g.Width >> g.DmCode;
  }
}
