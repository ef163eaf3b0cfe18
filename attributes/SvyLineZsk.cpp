/*
 * Joins two text arrangements and a line condition into one set under a shared schema word. The
 * word leads the archive and, on loading, picks the layout of all three parts.
 */
#include "attributes/SvyLineZsk.h"

#include "attributes/ZskArchive.h"

SvyLineZsk::SvyLineZsk() { Init(); }

SvyLineZsk::SvyLineZsk(const SvyLineZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }

SvyLineZsk& SvyLineZsk::operator=(const SvyLineZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyLineZsk::Init() {
  m_Hen.Init();
  m_Ang.Init();
  m_Attr.Init();
  // The arrangement's Init gives both parts direction 0, so the differing directions are set after
  // it.
  m_Hen.Disp_Dir(0);
  m_Ang.Disp_Dir(1);
  m_wSchema = ZSK_SCHEMA;
}

void SvyLineZsk::Copy(const SvyLineZsk& other) {
  m_Hen = other.m_Hen;
  m_Ang = other.m_Ang;
  m_Attr = other.m_Attr;
}

BOOL SvyLineZsk::operator==(const SvyLineZsk& other) const {
  return m_Hen == other.m_Hen && m_Ang == other.m_Ang && m_Attr == other.m_Attr;
}

void SvyLineZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_Hen.Serialize(ar, m_wSchema);
  m_Ang.Serialize(ar, m_wSchema);
  m_Attr.Serialize(ar, m_wSchema);
}

// Read and Write hand the whole set to the shared file helpers and return their result unchanged.
int SvyLineZsk::Read(const char* path) { return zsk::ReadFile(*this, path); }

int SvyLineZsk::Write(const char* path) { return zsk::WriteFile(*this, path); }

CString SvyLineZsk::MakeFileName(const char* name, int /*mode*/) { return MakeCadJknFileName(name, ".Lzk"); }
