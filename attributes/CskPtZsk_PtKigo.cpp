/*
 * Adds the symbol text to a point name, handling the text first and then leaving the rest to the
 * name class.
 */
#include "attributes/CskPtZsk_PtKigo.h"

#include "attributes/ZskArchive.h"

CskPtZsk_PtKigo& CskPtZsk_PtKigo::operator=(const CskPtZsk_PtKigo& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskPtZsk_PtKigo::Init() {
  m_KigoStr.Empty();
  CskPtZsk_PtName::Init();
}

void CskPtZsk_PtKigo::Copy(const CskPtZsk_PtKigo& o) {
  m_KigoStr = o.m_KigoStr;
  CskPtZsk_PtName::Copy(o);
}

BOOL CskPtZsk_PtKigo::operator==(const CskPtZsk_PtKigo& o) const {
  return m_KigoStr == o.m_KigoStr && CskPtZsk_PtName::operator==(o);
}

// Below 172 Init resets text and name alike, yet the name is still loaded afterwards. From
// ZSK_SCHEMA_FUTURE on the text keeps its present value.
void CskPtZsk_PtKigo::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) ar << m_KigoStr;
  else if (schema < 172) Init();
  else if (schema < ZSK_SCHEMA_FUTURE) ar >> m_KigoStr;
  CskPtZsk_PtName::Serialize(ar, schema);
}
