/*
 * Keeps the Desi values apart from the schema number: assignment and comparison leave the schema
 * out, while Serialize uses it to decide whether an archive holds the record.
 */
#include "attributes/DesiZsk.h"

#include "mfc/CArchive.h"

DesiZsk& DesiZsk::operator=(const DesiZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void DesiZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_DesiFlg = 1;
  m_DocCode = 0;
  m_Code1 = 0;
  m_Code2 = 0;
}

void DesiZsk::Copy(const DesiZsk& o) {
  m_DesiFlg = o.m_DesiFlg;
  m_DocCode = o.m_DocCode;
  m_Code1 = o.m_Code1;
  m_Code2 = o.m_Code2;
}

BOOL DesiZsk::operator==(const DesiZsk& o) const {
  return m_DesiFlg == o.m_DesiFlg && m_DocCode == o.m_DocCode && m_Code1 == o.m_Code1 && m_Code2 == o.m_Code2;
}

void DesiZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA << m_DesiFlg << m_DocCode << m_Code1 << m_Code2;
    return;
  }
  // The owner must call SetVer with its archive's schema before loading; the record's own number
  // then replaces it.
  if (m_wSchema < 109) return;
  ar >> m_wSchema >> m_DesiFlg >> m_DocCode >> m_Code1 >> m_Code2;
}
