/*
 * Writes a schema word ahead of the division line; loading keeps that word but does not pass it on
 * to the line.
 */
#include "attributes/HeimenZsk.h"

#include "mfc/CArchive.h"

HeimenZsk& HeimenZsk::operator=(const HeimenZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void HeimenZsk::Init() {
  m_DivLn.Init();
  m_wSchema = ZSK_SCHEMA;
}

void HeimenZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_DivLn.Serialize(ar);
}
