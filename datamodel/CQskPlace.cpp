/*
 * Resets, stores, reads back and compares one placement record; ToBytes and FromBytes go through
 * the fields in the same order and must be changed together.
 */
#include "datamodel/CQskPlace.h"

#include "datamodel/SvyCadFigBytes.h"

namespace SvyCadFig {

void CQskPlace::Init() {
  m_w1 = 0;
  m_pt = PT(0.0, 0.0, PT_NONE);
  m_dw1 = 0;
  m_w2 = m_w3 = m_w4 = m_w5 = 0;
  m_d1 = 0.0;
}

void CQskPlace::ToBytes(BYTE out[STORE_SIZE]) const {
  FigOut o(out);
  // The fields fill STORE_SIZE exactly: 2, 24 for the point, 4, four times 2, and 8 make 46.
  o.U16(m_w1);
  o.Pt(m_pt);
  o.U32(m_dw1);
  o.U16(m_w2);
  o.U16(m_w3);
  o.U16(m_w4);
  o.U16(m_w5);
  o.F64(m_d1);
}

void CQskPlace::FromBytes(const BYTE in[STORE_SIZE]) {
  FigIn i(in);
  m_w1 = i.U16();
  m_pt = i.Pt();
  m_dw1 = i.U32();
  m_w2 = i.U16();
  m_w3 = i.U16();
  m_w4 = i.U16();
  m_w5 = i.U16();
  m_d1 = i.F64();
}

bool CQskPlace::operator==(const CQskPlace& o) const {
  return m_w1 == o.m_w1 && m_pt.x == o.m_pt.x && m_pt.y == o.m_pt.y && m_pt.z == o.m_pt.z && m_dw1 == o.m_dw1 &&
         m_w2 == o.m_w2 && m_w3 == o.m_w3 && m_w4 == o.m_w4 && m_w5 == o.m_w5 && m_d1 == o.m_d1;
}

}  // namespace SvyCadFig
