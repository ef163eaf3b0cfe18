/*
 * Adds two switches to the survey point mark. Each operation handles the switches first and then
 * calls the same operation of the base, which in the archive puts them ahead of the survey part.
 */
#include "attributes/CskPtZsk_Mark.h"

#include "attributes/ZskArchive.h"

CskPtZsk_Mark& CskPtZsk_Mark::operator=(const CskPtZsk_Mark& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskPtZsk_Mark::Init() {
  m_MarkSw1 = 1;
  m_MarkSw2 = 1;
  SvyPtZsk_Mark::Init();
}

void CskPtZsk_Mark::Copy(const CskPtZsk_Mark& o) {
  m_MarkSw1 = o.m_MarkSw1;
  m_MarkSw2 = o.m_MarkSw2;
  SvyPtZsk_Mark::Copy(o);
}

BOOL CskPtZsk_Mark::operator==(const CskPtZsk_Mark& o) const {
  return m_MarkSw1 == o.m_MarkSw1 && m_MarkSw2 == o.m_MarkSw2 && SvyPtZsk_Mark::operator==(o);
}

void CskPtZsk_Mark::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    zsk::StoreSwitch<DWORD>(ar, m_MarkSw1);
    zsk::StoreSwitch<DWORD>(ar, m_MarkSw2);
  } else {
    m_MarkSw1 = zsk::LoadSwitch<DWORD>(ar);
    // An archive of schema 176 has no second word here; reading one would take bytes of the survey
    // part, so the switch gets its default of 1.
    m_MarkSw2 = schema >= 177 ? zsk::LoadSwitch<DWORD>(ar) : BYTE(1);
  }
  SvyPtZsk_Mark::Serialize(ar, schema);
}
