/*
 * Resets, packs, unpacks and compares one placement record. The bytes carry no field tags, so
 * ToBytes and FromBytes must go through the fields in the same order.
 */
#include "datamodel/CYouPlace.h"

#include "datamodel/SvyCadFigBytes.h"

namespace SvyCadFig {

void CYouPlace::Init() {
  m_w1 = 0;
  m_pt = PT(0.0, 0.0, PT_NONE);
  m_dw1 = m_dw2 = m_dw3 = 0;
  m_w2 = 0;
  m_d1 = 0.0;
}

void CYouPlace::ToBytes(BYTE out[STORE_SIZE]) const {
  FigOut o(out);
  // The widths must add up to STORE_SIZE: 2 + 24 + 12 + 2 + 8 = 48.
  o.U16(m_w1);
  o.Pt(m_pt);
  o.U32(m_dw1);
  o.U32(m_dw2);
  o.U32(m_dw3);
  o.U16(m_w2);
  o.F64(m_d1);
}

void CYouPlace::FromBytes(const BYTE in[STORE_SIZE]) {
  FigIn i(in);
  m_w1 = i.U16();
  m_pt = i.Pt();
  m_dw1 = i.U32();
  m_dw2 = i.U32();
  m_dw3 = i.U32();
  m_w2 = i.U16();
  m_d1 = i.F64();
}

bool CYouPlace::operator==(const CYouPlace& o) const {
  return m_w1 == o.m_w1 && m_pt.x == o.m_pt.x && m_pt.y == o.m_pt.y && m_pt.z == o.m_pt.z && m_dw1 == o.m_dw1 &&
         m_dw2 == o.m_dw2 && m_dw3 == o.m_dw3 && m_w2 == o.m_w2 && m_d1 == o.m_d1;
}

}  // namespace SvyCadFig
