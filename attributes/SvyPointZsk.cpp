/*
 * Binds a point's mark and name into one set with a schema word in front, and hands the set to the
 * shared file helpers. Loading takes the word first, since both parts need it to decode their
 * fields. Copying and comparing leave it out.
 */
#include "attributes/SvyPointZsk.h"

#include "attributes/ZskArchive.h"

SvyPointZsk::SvyPointZsk() : m_wSchema(ZSK_SCHEMA) {}

SvyPointZsk::SvyPointZsk(const SvyPointZsk& other) : m_wSchema(ZSK_SCHEMA) { Copy(other); }

SvyPointZsk& SvyPointZsk::operator=(const SvyPointZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyPointZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Mark.Init();
  // The name's font and arrow stay as they were, since that Init does not touch them.
  m_PtName.Init();
}

void SvyPointZsk::Copy(const SvyPointZsk& other) {
  m_Mark = other.m_Mark;
  m_PtName = other.m_PtName;
}

BOOL SvyPointZsk::operator==(const SvyPointZsk& other) const {
  return m_Mark == other.m_Mark && m_PtName == other.m_PtName;
}

void SvyPointZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  // Both parts ignore the number when writing, so a set loaded from an older file is still written
  // in the current layout.
  m_Mark.Serialize(ar, m_wSchema);
  m_PtName.Serialize(ar, m_wSchema);
}

int SvyPointZsk::Read(const char* path) { return zsk::ReadFile(*this, path); }

int SvyPointZsk::Write(const char* path) { return zsk::WriteFile(*this, path); }

CString SvyPointZsk::MakeFileName(const char* name, int /*mode*/) { return MakeCadJknFileName(name, ".Pzk"); }
