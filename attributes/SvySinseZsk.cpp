/*
 * Joins five separately defined parts into one record that is copied, compared and streamed as a
 * whole. The parts are read in the order they are written, and the schema number decides whether
 * the last one is present.
 */
#include "attributes/SvySinseZsk.h"

#include "mfc/CArchive.h"

SvySinseZsk& SvySinseZsk::operator=(const SvySinseZsk& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvySinseZsk::Init() {
  m_Zenz.Init();
  m_DivLn.Init();
  m_Fugou.Init();
  m_Houi.Init();
  m_Zwk.Init();
  m_wSchema = ZSK_SCHEMA;
}

void SvySinseZsk::Copy(const SvySinseZsk& o) {
  m_Zenz = o.m_Zenz;
  m_DivLn = o.m_DivLn;
  m_Fugou = o.m_Fugou;
  m_Houi = o.m_Houi;
  m_Zwk = o.m_Zwk;
}

BOOL SvySinseZsk::operator==(const SvySinseZsk& o) const {
  return m_Zenz == o.m_Zenz && m_DivLn == o.m_DivLn && m_Fugou == o.m_Fugou && m_Houi == o.m_Houi && m_Zwk == o.m_Zwk;
}

void SvySinseZsk::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA;
  } else if (m_wSchema >= 105) {
    ar >> m_wSchema;
  }
  m_Zenz.Serialize(ar);
  m_DivLn.Serialize(ar);
  m_Fugou.Serialize(ar);
  m_Houi.Serialize(ar, m_wSchema);
  // Tests the number as it stands after the read above. A record older than 103 ends before this
  // part, which then keeps its earlier contents.
  if (ar.IsStoring() || m_wSchema >= 103) m_Zwk.Serialize(ar, m_wSchema);
}
