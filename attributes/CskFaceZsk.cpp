/*
 * Resets, copies, compares and archives the face set. Its archive opens with a schema word of its
 * own, which decides on loading how the land number and the line are read and whether the four
 * values are there at all.
 */
#include "attributes/CskFaceZsk.h"

#include "attributes/ZskArchive.h"

CskFaceZsk& CskFaceZsk::operator=(const CskFaceZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void CskFaceZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Tiban.Init();
  m_FaceVal1 = 0;
  m_LnAttr.Init();
  m_FaceVal2 = 0;
  m_FaceVal3 = 0;
  m_FaceVal4 = 0xFFFFFF;
}

void CskFaceZsk::Copy(const CskFaceZsk& o) {
  m_Tiban = o.m_Tiban;
  m_FaceVal1 = o.m_FaceVal1;
  m_LnAttr = o.m_LnAttr;
  m_FaceVal2 = o.m_FaceVal2;
  m_FaceVal3 = o.m_FaceVal3;
  m_FaceVal4 = o.m_FaceVal4;
}

BOOL CskFaceZsk::operator==(const CskFaceZsk& o) const {
  return m_Tiban == o.m_Tiban && m_FaceVal1 == o.m_FaceVal1 && m_LnAttr == o.m_LnAttr && m_FaceVal2 == o.m_FaceVal2 &&
         m_FaceVal3 == o.m_FaceVal3 && m_FaceVal4 == o.m_FaceVal4;
}

void CskFaceZsk::Serialize(CArchive& ar) {
  // Storing writes the current schema but leaves m_wSchema alone, so GetSchema still gives the
  // number last read.
  if (ar.IsStoring()) ar << ZSK_SCHEMA;
  else ar >> m_wSchema;
  m_Tiban.Serialize(ar, m_wSchema);
  // An archive of schema 183 ends after the land number. The other members get the defaults of
  // Init here, as otherwise a reused object would keep its earlier values.
  if (!ar.IsStoring() && m_wSchema < 184) {
    m_FaceVal1 = 0;
    m_FaceVal2 = 0;
    m_FaceVal3 = 0;
    m_FaceVal4 = 0xFFFFFF;
    m_LnAttr.Init();
    return;
  }
  if (ar.IsStoring()) ar << m_FaceVal1 << m_FaceVal2 << m_FaceVal3 << m_FaceVal4;
  else ar >> m_FaceVal1 >> m_FaceVal2 >> m_FaceVal3 >> m_FaceVal4;
  m_LnAttr.Serialize(ar, m_wSchema);
}

int CskFaceZsk::Read(const char* path) { return zsk::WriteFile(*this, path); }

int CskFaceZsk::Write(const char* path) { return zsk::ReadFile(*this, path); }
