/*
 * Groups a face's land number, four values and outline, and stores them behind one schema word.
 * The line settings close the record in both directions, after the values, and the word read at
 * the start decides which values an archive holds.
 */
#include "attributes/TsiFaceZsk.h"

#include "attributes/ZskArchive.h"

TsiFaceZsk& TsiFaceZsk::operator=(const TsiFaceZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void TsiFaceZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Tiban.Init();
  m_FaceVal1 = 0;
  m_LnAttr.Init();
  m_FaceVal2 = 0;
  m_FaceVal3 = 0;
  m_FaceVal4 = 0xFFFFFF;
}

void TsiFaceZsk::Copy(const TsiFaceZsk& o) {
  m_Tiban = o.m_Tiban;
  m_FaceVal1 = o.m_FaceVal1;
  m_LnAttr = o.m_LnAttr;
  m_FaceVal2 = o.m_FaceVal2;
  m_FaceVal3 = o.m_FaceVal3;
  m_FaceVal4 = o.m_FaceVal4;
}

BOOL TsiFaceZsk::operator==(const TsiFaceZsk& o) const {
  return m_Tiban == o.m_Tiban && m_FaceVal1 == o.m_FaceVal1 && m_LnAttr == o.m_LnAttr && m_FaceVal2 == o.m_FaceVal2 &&
         m_FaceVal3 == o.m_FaceVal3 && m_FaceVal4 == o.m_FaceVal4;
}

void TsiFaceZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    m_Tiban.Serialize(ar, m_wSchema);
    ar << m_FaceVal1 << m_FaceVal2 << m_FaceVal3 << m_FaceVal4;
  } else {
    ar >> m_wSchema;
    m_Tiban.Serialize(ar, m_wSchema);
    ar >> m_FaceVal1;
    // Archives up to 180 hold just the first value. The others get the defaults of Init, since an
    // object that is loaded again would otherwise keep its earlier ones.
    if (m_wSchema >= 181) {
      ar >> m_FaceVal2 >> m_FaceVal3 >> m_FaceVal4;
    } else {
      m_FaceVal2 = 0;
      m_FaceVal3 = 0;
      m_FaceVal4 = 0xFFFFFF;
    }
  }
  m_LnAttr.Serialize(ar, m_wSchema);
}

int TsiFaceZsk::Read(const char* path) { return zsk::WriteFile(*this, path); }

int TsiFaceZsk::Write(const char* path) { return zsk::ReadFile(*this, path); }
