/*
 * Resets, stores, loads and compares twelve 32-bit numbers in three groups. ToBytes and FromBytes
 * walk the groups in the same order, 12 x 4 = 48 bytes, so a change of order must be made in both.
 * Neither gets a length; the caller's buffer must hold STORE_SIZE bytes.
 */
#include "datamodel/C3SyaBlk.h"

#include <algorithm>
#include <iterator>

#include "datamodel/SvyCadFigBytes.h"

namespace SvyCadFig {

void C3SyaBlk::Init() {
  std::fill(std::begin(m_dw1), std::end(m_dw1), 0xFFFFFFFF);
  std::fill(std::begin(m_dw2), std::end(m_dw2), 0xFFFFFFFF);
  std::fill(std::begin(m_dw3), std::end(m_dw3), 0xFFFFFFFF);
}

void C3SyaBlk::ToBytes(BYTE out[STORE_SIZE]) const {
  FigOut o(out);
  for (DWORD v : m_dw1) o.U32(v);
  for (DWORD v : m_dw2) o.U32(v);
  for (DWORD v : m_dw3) o.U32(v);
}

void C3SyaBlk::FromBytes(const BYTE in[STORE_SIZE]) {
  FigIn i(in);
  for (DWORD& v : m_dw1) v = i.U32();
  for (DWORD& v : m_dw2) v = i.U32();
  for (DWORD& v : m_dw3) v = i.U32();
}

bool C3SyaBlk::operator==(const C3SyaBlk& o) const {
  return std::equal(std::begin(m_dw1), std::end(m_dw1), o.m_dw1) &&
         std::equal(std::begin(m_dw2), std::end(m_dw2), o.m_dw2) &&
         std::equal(std::begin(m_dw3), std::end(m_dw3), o.m_dw3);
}

}  // namespace SvyCadFig
