/*
 * Holds the defaults, the copying, the comparison and the archive form of a sheet placement, and
 * works out the frame rectangle from the paper size and the margins. Writing uses the current
 * layout with a schema word in front. Reading goes by m_wSchema, which the caller has to set
 * beforehand for archives that have no such word. The read branch takes the fields in the order of
 * the write branch, so a change to one needs the same change in the other.
 */
#include "attributes/SvyPlcZkk.h"

#include "mfc/CArchive.h"

SvyPlcZkk& SvyPlcZkk::operator=(const SvyPlcZkk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyPlcZkk::Init() {
  m_PaperData.PaperName.Empty();
  m_PaperData.Width = 1000.0;
  m_PaperData.Height = 1000.0;
  m_PaperData.Value = 0;
  m_Spacing_L = m_Spacing_R = m_Spacing_T = m_Spacing_B = 20.0;
  m_SetugoHaba = 5.0;
  m_ZukakuSw = 1;
  m_ZukakuJkn.Init();
  m_ZuwakuSw = 1;
  m_SotoWaku_L = m_SotoWaku_R = m_SotoWaku_T = m_SotoWaku_B = 15.0;
  m_ZuwakuJkn.Init();
  m_FZuwakuSw = 0;
  m_FZuwakuJkn.Init();
  m_FZuwakuFixJkn.Init();
  m_FZuwakuCellJkn.Init();
  std::memset(m_FZuwakuFnm, 0, sizeof m_FZuwakuFnm);
  // Drops a number given by SetVer or left by a load, so SetVer has to come after Init.
  m_wSchema = ZSK_SCHEMA;
}

void SvyPlcZkk::Copy(const SvyPlcZkk& o) {
  m_PaperData = o.m_PaperData;
  m_Spacing_L = o.m_Spacing_L;
  m_Spacing_R = o.m_Spacing_R;
  m_Spacing_T = o.m_Spacing_T;
  m_Spacing_B = o.m_Spacing_B;
  m_SetugoHaba = o.m_SetugoHaba;
  m_ZukakuSw = o.m_ZukakuSw;
  m_ZukakuJkn = o.m_ZukakuJkn;
  m_ZuwakuSw = o.m_ZuwakuSw;
  m_SotoWaku_L = o.m_SotoWaku_L;
  m_SotoWaku_R = o.m_SotoWaku_R;
  m_SotoWaku_T = o.m_SotoWaku_T;
  m_SotoWaku_B = o.m_SotoWaku_B;
  m_ZuwakuJkn = o.m_ZuwakuJkn;
  m_FZuwakuSw = o.m_FZuwakuSw;
  m_FZuwakuJkn = o.m_FZuwakuJkn;
  m_FZuwakuFixJkn = o.m_FZuwakuFixJkn;
  m_FZuwakuCellJkn = o.m_FZuwakuCellJkn;
  std::memcpy(m_FZuwakuFnm, o.m_FZuwakuFnm, sizeof m_FZuwakuFnm);
}

// The doubles are compared exactly: a margin of 20.0 and one of 20.0000001 count as different.
BOOL SvyPlcZkk::operator==(const SvyPlcZkk& o) const {
  return m_PaperData.PaperName == o.m_PaperData.PaperName && m_PaperData.Width == o.m_PaperData.Width &&
         m_PaperData.Height == o.m_PaperData.Height && m_PaperData.Value == o.m_PaperData.Value &&
         m_Spacing_L == o.m_Spacing_L && m_Spacing_R == o.m_Spacing_R && m_Spacing_T == o.m_Spacing_T &&
         m_Spacing_B == o.m_Spacing_B && m_SetugoHaba == o.m_SetugoHaba && m_ZukakuSw == o.m_ZukakuSw &&
         m_ZuwakuSw == o.m_ZuwakuSw && m_SotoWaku_L == o.m_SotoWaku_L && m_SotoWaku_R == o.m_SotoWaku_R &&
         m_SotoWaku_T == o.m_SotoWaku_T && m_SotoWaku_B == o.m_SotoWaku_B && m_FZuwakuSw == o.m_FZuwakuSw &&
         m_ZukakuJkn == o.m_ZukakuJkn && m_ZuwakuJkn == o.m_ZuwakuJkn && m_FZuwakuJkn == o.m_FZuwakuJkn &&
         zsk::TextEqualNoCase(m_FZuwakuFnm, o.m_FZuwakuFnm);
}

RECTX SvyPlcZkk::GetZukakuRect() const {
  // With the defaults, a paper of 1000 by 1000 and margins of 20, this gives 20, 20, 980, 980.
  // Left and right margins of 600 would give 600 and 400, the sides crossed over.
  return RECTX(m_Spacing_L, m_Spacing_B, m_PaperData.Width - m_Spacing_R, m_PaperData.Height - m_Spacing_T);
}

void SvyPlcZkk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Read back into the WORD m_wSchema, so the constant has to stay two bytes wide. Storing does
    // not change the member itself.
    ar << ZSK_SCHEMA;
    ar << m_PaperData.PaperName << m_PaperData.Width << m_PaperData.Height << m_PaperData.Value;
    ar << m_Spacing_L << m_Spacing_R << m_Spacing_T << m_Spacing_B << m_SetugoHaba;
    ar << m_ZukakuSw << m_ZuwakuSw;
    ar << m_SotoWaku_L << m_SotoWaku_R << m_SotoWaku_T << m_SotoWaku_B;
    ar << m_FZuwakuSw;
    ar.Write(m_FZuwakuFnm, sizeof m_FZuwakuFnm);
    m_ZukakuJkn.Serialize(ar, ZSK_SCHEMA);
    m_ZuwakuJkn.Serialize(ar, ZSK_SCHEMA);
    m_FZuwakuJkn.Serialize(ar, ZSK_SCHEMA);
    m_FZuwakuFixJkn.Serialize(ar, ZSK_SCHEMA);
    m_FZuwakuCellJkn.Serialize(ar, ZSK_SCHEMA);
    return;
  }
  // Before 105 the record begins with the paper name, so reading a word here would shift every
  // field after it.
  if (m_wSchema >= 105) ar >> m_wSchema;
  ar >> m_PaperData.PaperName >> m_PaperData.Width >> m_PaperData.Height >> m_PaperData.Value;
  ar >> m_Spacing_L >> m_Spacing_R >> m_Spacing_T >> m_Spacing_B >> m_SetugoHaba;
  ar >> m_ZukakuSw >> m_ZuwakuSw;
  ar >> m_SotoWaku_L >> m_SotoWaku_R >> m_SotoWaku_T >> m_SotoWaku_B;
  ar >> m_FZuwakuSw;
  zsk::ReadBlock(ar, m_FZuwakuFnm, sizeof m_FZuwakuFnm);
  // The block comes in as raw bytes; the zero in byte 259 ends a name that fills the whole field.
  m_FZuwakuFnm[sizeof m_FZuwakuFnm - 1] = 0;
  m_ZukakuJkn.Serialize(ar, m_wSchema);
  m_ZuwakuJkn.Serialize(ar, m_wSchema);
  m_FZuwakuJkn.Serialize(ar, m_wSchema);
  // A record of schema 106 ends after the three conditions above. The two here then keep the
  // values they had before the load.
  if (m_wSchema >= 107) {
    m_FZuwakuFixJkn.Serialize(ar, m_wSchema);
    m_FZuwakuCellJkn.Serialize(ar, m_wSchema);
  }
}
