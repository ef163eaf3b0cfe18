/*
 * Wraps one table condition in an archive record: a schema word goes first, and the schema
 * LoadSnkSchema returns decides how the content loads.
 */
#include "attributes/SvySnkHyoZsk.h"

#include "attributes/ZskArchive.h"

SvySnkHyoZsk& SvySnkHyoZsk::operator=(const SvySnkHyoZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySnkHyoZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Content.Init();
}

void SvySnkHyoZsk::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    m_Content.Serialize(ar, m_wSchema);
    return;
  }
  m_Content.Serialize(ar, zsk::LoadSnkSchema(ar, schema, m_wSchema));
}
