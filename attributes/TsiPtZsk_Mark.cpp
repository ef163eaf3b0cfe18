/*
 * Adds two on/off switches to the survey point mark, handling them before the base part in each
 * operation.
 */
#include "attributes/TsiPtZsk_Mark.h"

#include "attributes/ZskArchive.h"

TsiPtZsk_Mark& TsiPtZsk_Mark::operator=(const TsiPtZsk_Mark& other) {
  if (this != &other) Copy(other);
  return *this;
}

void TsiPtZsk_Mark::Init() {
  m_MarkSw1 = 1;
  m_MarkSw2 = 1;
  SvyPtZsk_Mark::Init();
}

void TsiPtZsk_Mark::Copy(const TsiPtZsk_Mark& o) {
  m_MarkSw1 = o.m_MarkSw1;
  m_MarkSw2 = o.m_MarkSw2;
  SvyPtZsk_Mark::Copy(o);
}

BOOL TsiPtZsk_Mark::operator==(const TsiPtZsk_Mark& o) const {
  return m_MarkSw1 == o.m_MarkSw1 && m_MarkSw2 == o.m_MarkSw2 && SvyPtZsk_Mark::operator==(o);
}

void TsiPtZsk_Mark::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    // Each one-byte switch is widened to four bytes here. LoadSwitch folds a nonzero word back to
    // 1, so a stored 5 loads as 1 and operator== compares plain 0 or 1.
    zsk::StoreSwitch<DWORD>(ar, m_MarkSw1);
    zsk::StoreSwitch<DWORD>(ar, m_MarkSw2);
  } else {
    m_MarkSw1 = zsk::LoadSwitch<DWORD>(ar);
    m_MarkSw2 = zsk::LoadSwitch<DWORD>(ar);
  }
  SvyPtZsk_Mark::Serialize(ar, schema);
}
