/*
 * Keeps a line condition, a scale and a text condition together, and passes the owner's schema on
 * to the two conditions when archiving.
 */
#include "attributes/CGpsHendoZsk.h"

#include "attributes/ZskArchive.h"

CGpsHendoZsk& CGpsHendoZsk::operator=(const CGpsHendoZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CGpsHendoZsk::Init() {
  m_LnJkn.Init();
  m_Scale = 1;
  m_StrJkn.Init();
}

void CGpsHendoZsk::Init(SVY_ZKSBT_TYPE figure) {
  Init();
  if (!IsHendoZkSbt(figure)) return;
  // The arrow is edited as a copy, so it must be handed back to the line condition to take effect.
  ARROWLNINFO arrow = m_LnJkn.ArrowLnInfo();
  arrow.ArrowKind = 8;
  arrow.ArrowSize = 2.0;
  m_LnJkn.ArrowLnInfo(arrow);
}

void CGpsHendoZsk::Copy(const CGpsHendoZsk& o) {
  m_LnJkn = o.m_LnJkn;
  m_Scale = o.m_Scale;
  m_StrJkn = o.m_StrJkn;
}

BOOL CGpsHendoZsk::operator==(const CGpsHendoZsk& o) const {
  return m_LnJkn == o.m_LnJkn && m_Scale == o.m_Scale && m_StrJkn == o.m_StrJkn;
}

void CGpsHendoZsk::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    m_LnJkn.Serialize(ar, schema);
    ar << m_Scale;
    m_StrJkn.Serialize(ar, schema);
    return;
  }
  Init();
  // Outside the range nothing is read from the archive, and the defaults just set remain.
  if (schema < 187 || schema >= ZSK_SCHEMA_FUTURE) return;
  m_LnJkn.Serialize(ar, schema);
  ar >> m_Scale;
  m_StrJkn.Serialize(ar, schema);
}
