/*
 * Keeps a text arrangement and a line condition as one set. The schema word at the head of the
 * archive is read first, since both parts need it to load.
 */
#include "attributes/CskLineZsk.h"

#include "attributes/ZskArchive.h"

CskLineZsk& CskLineZsk::operator=(const CskLineZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskLineZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Hen.Init();
  m_Attr.Init();
  // Has to follow m_Hen.Init, so that the arrangement's own default cannot replace the 0.
  m_Hen.Disp_Dir(0);
}

void CskLineZsk::Copy(const CskLineZsk& o) {
  m_Hen = o.m_Hen;
  m_Attr = o.m_Attr;
}

BOOL CskLineZsk::operator==(const CskLineZsk& o) const { return m_Hen == o.m_Hen && m_Attr == o.m_Attr; }

void CskLineZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_Hen.Serialize(ar, m_wSchema);
  m_Attr.Serialize(ar, m_wSchema);
}

int CskLineZsk::Read(const char* path) { return zsk::WriteFile(*this, path); }

int CskLineZsk::Write(const char* path) { return zsk::ReadFile(*this, path); }
