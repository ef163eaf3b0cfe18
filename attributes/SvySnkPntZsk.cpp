/*
 * Gathers three parts and a flag under one schema word. Copying and comparing are left to the
 * parts; loading settles one schema first and passes it to them in the order they were written.
 */
#include "attributes/SvySnkPntZsk.h"

SvySnkPntZsk& SvySnkPntZsk::operator=(const SvySnkPntZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySnkPntZsk::Init() {
  m_wSchema = ZSK_SCHEMA;
  m_Mark.Init();
  m_PtName.Init();
  m_Syuyou.Init();
  m_BpEpFlg = 0;
}

void SvySnkPntZsk::Copy(const SvySnkPntZsk& o) {
  m_Mark = o.m_Mark;
  m_PtName = o.m_PtName;
  m_Syuyou = o.m_Syuyou;
  m_BpEpFlg = o.m_BpEpFlg;
}

BOOL SvySnkPntZsk::operator==(const SvySnkPntZsk& o) const {
  return m_Mark == o.m_Mark && m_PtName == o.m_PtName && m_Syuyou == o.m_Syuyou && m_BpEpFlg == o.m_BpEpFlg;
}

void SvySnkPntZsk::Serialize(CArchive& ar, unsigned long schema) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
    m_Mark.Serialize(ar, m_wSchema);
    m_PtName.Serialize(ar, m_wSchema);
    m_Syuyou.Serialize(ar, m_wSchema);
    ar << m_BpEpFlg;
    return;
  }
  const unsigned long own = zsk::LoadSnkSchema(ar, schema, m_wSchema);
  m_Mark.Serialize(ar, own);
  m_PtName.Serialize(ar, own);
  m_Syuyou.Serialize(ar, own);
  // The caller's schema decides here, not own: at 150 the parts are read but the flag becomes 0,
  // and from ZSK_SCHEMA_FUTURE on it keeps its value.
  if (schema >= 151 && schema < ZSK_SCHEMA_FUTURE) ar >> m_BpEpFlg;
  else if (schema < 151) m_BpEpFlg = 0;
}
