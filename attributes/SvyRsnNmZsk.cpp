/*
 * Adds two route-name settings to the line-text arrangement. Initialising, copying, comparing and
 * streaming each run the base-class version first, by its qualified name, and then deal with the
 * two settings. In the archive they therefore follow the base block.
 */
#include "attributes/SvyRsnNmZsk.h"

SvyRsnNmZsk::SvyRsnNmZsk() { Init(); }

SvyRsnNmZsk& SvyRsnNmZsk::operator=(const SvyRsnNmZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyRsnNmZsk::Init() {
  SvyLnZsk_Arrge::Init();
  m_RsnNmPlc = SVYCAD_RSNNM_PLS(0);
  m_DispType = SVYCAD_RSNNM_DSP(0);
}

void SvyRsnNmZsk::Copy(const SvyRsnNmZsk& other) {
  SvyLnZsk_Arrge::Copy(other);
  m_RsnNmPlc = other.m_RsnNmPlc;
  m_DispType = other.m_DispType;
}

BOOL SvyRsnNmZsk::operator==(const SvyRsnNmZsk& other) const {
  return SvyLnZsk_Arrge::operator==(other) && m_RsnNmPlc == other.m_RsnNmPlc && m_DispType == other.m_DispType;
}

void SvyRsnNmZsk::Serialize(CArchive& ar, unsigned long schema) {
  SvyLnZsk_Arrge::Serialize(ar, schema);
  if (ar.IsStoring()) {
    ar << LONG(m_RsnNmPlc) << LONG(m_DispType);
    return;
  }
  m_RsnNmPlc = SVYCAD_RSNNM_PLS(zsk::Load<LONG>(ar));
  // Records before 120 hold the placement only, 4 bytes instead of 8; reading a second value would
  // eat into whatever follows.
  if (schema >= 120) m_DispType = SVYCAD_RSNNM_DSP(zsk::Load<LONG>(ar));
  else m_DispType = SVYCAD_RSNNM_DSP(0);
}
