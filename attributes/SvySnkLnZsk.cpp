/*
 * Saves a schema word ahead of one line condition; on loading, LoadSnkSchema settles the schema
 * before the content reads anything.
 */
#include "attributes/SvySnkLnZsk.h"

#include "attributes/ZskArchive.h"

SvySnkLnZsk& SvySnkLnZsk::operator=(const SvySnkLnZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySnkLnZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Content.Init();
}

void SvySnkLnZsk::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    m_Content.Serialize(ar, m_wSchema);
    return;
  }
  m_Content.Serialize(ar, zsk::LoadSnkSchema(ar, schema, m_wSchema));
}
