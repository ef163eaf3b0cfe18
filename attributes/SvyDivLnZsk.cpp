/*
 * Keeps a division line and its text as one record headed by its own schema number, which on
 * loading governs how both parts are read.
 */
#include "attributes/SvyDivLnZsk.h"

#include "mfc/CArchive.h"

SvyDivLnZsk& SvyDivLnZsk::operator=(const SvyDivLnZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyDivLnZsk::Init() {
  m_SetugoHaba = 5.0;
  m_DispType = 1;
  m_Dist = 2.0;
  m_DivStr.Init();
  m_DivLn.Init();
  m_wSchema = ZSK_SCHEMA;
}

void SvyDivLnZsk::Copy(const SvyDivLnZsk& o) {
  m_SetugoHaba = o.m_SetugoHaba;
  m_DispType = o.m_DispType;
  m_Dist = o.m_Dist;
  m_DivStr = o.m_DivStr;
  m_DivLn = o.m_DivLn;
}

BOOL SvyDivLnZsk::operator==(const SvyDivLnZsk& o) const {
  return m_DivStr == o.m_DivStr && m_DivLn == o.m_DivLn && m_DispType == o.m_DispType &&
         m_SetugoHaba == o.m_SetugoHaba && m_Dist == o.m_Dist;
}

void SvyDivLnZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA << m_DispType << m_SetugoHaba << m_Dist;
    // Both parts get the number just written, not m_wSchema, which may still hold an older one
    // from a load.
    m_DivLn.Serialize(ar, ZSK_SCHEMA);
    m_DivStr.Serialize(ar, ZSK_SCHEMA);
    return;
  }
  ar >> m_wSchema >> m_DispType >> m_SetugoHaba >> m_Dist;
  // The line comes before the text in the archive, although the members are declared the other way
  // round.
  m_DivLn.Serialize(ar, m_wSchema);
  m_DivStr.Serialize(ar, m_wSchema);
}
