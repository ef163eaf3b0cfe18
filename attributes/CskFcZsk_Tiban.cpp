/*
 * Puts five values of its own ahead of the survey land number when comparing and archiving. Init
 * and Copy have separate halves for these values, so that the constructors, whose base part is
 * already built, need to fill in only the five.
 */
#include "attributes/CskFcZsk_Tiban.h"

#include "attributes/ZskArchive.h"

CskFcZsk_Tiban& CskFcZsk_Tiban::operator=(const CskFcZsk_Tiban& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskFcZsk_Tiban::InitOwn() {
  m_TbnVal1 = 0;
  m_TbnVal2 = 0;
  m_TbnVal3 = 0.0;
  m_TbnVal4 = 0;
  m_TbnVal5 = 0;
}

void CskFcZsk_Tiban::Init() {
  InitOwn();
  SvyFcZsk_Tiban::Init();
}

void CskFcZsk_Tiban::CopyOwn(const CskFcZsk_Tiban& o) {
  m_TbnVal1 = o.m_TbnVal1;
  m_TbnVal2 = o.m_TbnVal2;
  m_TbnVal3 = o.m_TbnVal3;
  m_TbnVal4 = o.m_TbnVal4;
  m_TbnVal5 = o.m_TbnVal5;
}

void CskFcZsk_Tiban::Copy(const CskFcZsk_Tiban& o) {
  CopyOwn(o);
  SvyFcZsk_Tiban::Copy(o);
}

BOOL CskFcZsk_Tiban::operator==(const CskFcZsk_Tiban& o) const {
  return m_TbnVal1 == o.m_TbnVal1 && m_TbnVal2 == o.m_TbnVal2 && m_TbnVal3 == o.m_TbnVal3 && m_TbnVal4 == o.m_TbnVal4 &&
         m_TbnVal5 == o.m_TbnVal5 && SvyFcZsk_Tiban::operator==(o);
}

void CskFcZsk_Tiban::Serialize(CArchive& ar, unsigned long schema) {
  // Storing ignores the schema. On loading, 171 resets, 172 to 199 read the values, and from
  // ZSK_SCHEMA_FUTURE on they are neither read nor reset.
  if (ar.IsStoring()) {
    ar << m_TbnVal1 << m_TbnVal2 << m_TbnVal3 << m_TbnVal4 << m_TbnVal5;
  } else if (schema < 172) {
    Init();
  } else if (schema < ZSK_SCHEMA_FUTURE) {
    ar >> m_TbnVal1 >> m_TbnVal2 >> m_TbnVal3 >> m_TbnVal4 >> m_TbnVal5;
  }
  // Runs in every case, even after the reset above.
  SvyFcZsk_Tiban::Serialize(ar, schema);
}
