/*
 * Copies, resets, archives and compares a record whose number list is an MFC array. Such arrays
 * cannot be assigned, so both copy operations use Copy().
 */
#include "datamodel/CZanQsk.h"

namespace SvyCadFig {

CZanQsk::CZanQsk(const CZanQsk& o) : m_str(o.m_str), m_d1(o.m_d1), m_w1(o.m_w1) { m_aNo.Copy(o.m_aNo); }

CZanQsk& CZanQsk::operator=(const CZanQsk& o) {
  if (this != &o) {
    m_str = o.m_str;
    m_d1 = o.m_d1;
    m_w1 = o.m_w1;
    m_aNo.Copy(o.m_aNo);
  }
  return *this;
}

void CZanQsk::Init() {
  m_str.Empty();
  m_d1 = 0.0;
  m_w1 = 0;
  m_aNo.RemoveAll();
}

void CZanQsk::Serialize(CArchive& ar) {
  // Both branches must keep the same field order; the list follows in either direction because its
  // own Serialize tests the archive.
  if (ar.IsStoring()) {
    ar << m_str << m_d1 << m_w1;
  } else {
    ar >> m_str >> m_d1 >> m_w1;
  }
  m_aNo.Serialize(ar);
}

bool CZanQsk::operator==(const CZanQsk& o) const {
  if (m_str != o.m_str || m_d1 != o.m_d1 || m_w1 != o.m_w1 || m_aNo.GetSize() != o.m_aNo.GetSize()) return false;
  for (INT_PTR i = 0; i < m_aNo.GetSize(); i++)
    if (m_aNo[i] != o.m_aNo[i]) return false;
  return true;
}

}  // namespace SvyCadFig
