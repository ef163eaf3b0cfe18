/*
 * Keeps the label's two texts, its name and one number, and stores them as a single headed record.
 * Loading takes the schema word first, since it decides whether the number is present and is
 * handed on to both texts.
 */
#include "attributes/SvyZenzZsk.h"

#include "mfc/CArchive.h"
#include "win32/Mbcs.h"

SvyZenzZsk& SvyZenzZsk::operator=(const SvyZenzZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyZenzZsk::Init() {
  m_ZenzStr.Init();
  m_DivNo.Init();
  std::memset(m_ZenzName, 0, sizeof m_ZenzName);
  ZenzName(SJIS("全 図"));
  m_DibNoStrCrcl = 1;
  m_wSchema = ZSK_SCHEMA;
}

void SvyZenzZsk::Copy(const SvyZenzZsk& o) {
  m_ZenzStr = o.m_ZenzStr;
  m_DivNo = o.m_DivNo;
  std::memcpy(m_ZenzName, o.m_ZenzName, sizeof m_ZenzName);
  m_DibNoStrCrcl = o.m_DibNoStrCrcl;
}

BOOL SvyZenzZsk::operator==(const SvyZenzZsk& o) const {
  return m_ZenzStr == o.m_ZenzStr && m_DivNo == o.m_DivNo && m_DibNoStrCrcl == o.m_DibNoStrCrcl &&
         zsk::TextEqualNoCase(m_ZenzName, o.m_ZenzName);
}

void SvyZenzZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA << BYTE(1) << m_DibNoStrCrcl;
    ar.Write(m_ZenzName, sizeof m_ZenzName);
    m_DivNo.Serialize(ar, ZSK_SCHEMA);
    m_ZenzStr.Serialize(ar, ZSK_SCHEMA);
    return;
  }
  ar >> m_wSchema;
  zsk::Load<BYTE>(ar);  // always 1, kept for older readers
  // Archives below 130 lack this number: schema 129 gives 0, not the 1 that Init sets.
  if (m_wSchema >= 130) m_DibNoStrCrcl = int(zsk::Load<DWORD>(ar));
  else m_DibNoStrCrcl = 0;
  zsk::ReadBlock(ar, m_ZenzName, sizeof m_ZenzName);
  // A name filling all 64 bytes loses its last one, so that text reads stop inside the field.
  m_ZenzName[sizeof m_ZenzName - 1] = 0;
  m_DivNo.Serialize(ar, m_wSchema);
  m_ZenzStr.Serialize(ar, m_wSchema);
}
