/*
 * Fills, copies, compares and archives a file reference that has no schema word of its own.
 */
#include "attributes/SvyHouiZsk.h"

#include "mfc/CArchive.h"

SvyHouiZsk& SvyHouiZsk::operator=(const SvyHouiZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyHouiZsk::Init() {
  m_FileName.Empty();
  m_Scale = 1.0;
  m_CadDrawJkn.Init();
}

void SvyHouiZsk::Copy(const SvyHouiZsk& o) {
  m_FileName = o.m_FileName;
  m_Scale = o.m_Scale;
  m_CadDrawJkn = o.m_CadDrawJkn;
}

BOOL SvyHouiZsk::operator==(const SvyHouiZsk& o) const {
  return m_FileName == o.m_FileName && m_Scale == o.m_Scale && m_CadDrawJkn == o.m_CadDrawJkn;
}

void SvyHouiZsk::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) ar << m_FileName << m_Scale;
  else ar >> m_FileName >> m_Scale;
  // Name and scale load alike under every schema, so the number matters only here. A save passes
  // ZSK_SCHEMA whatever the caller gave.
  m_CadDrawJkn.Serialize(ar, ar.IsStoring() ? ZSK_SCHEMA : schema);
}
