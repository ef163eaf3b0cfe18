/*
 * Resets, stores, loads and compares a number and seven bytes. The number takes bytes 0 to 3 of
 * the image, so both directions copy the seven bytes at offset 4.
 */
#include "datamodel/CCbnBunZoku.h"

#include <algorithm>
#include <iterator>
#include <cstring>

#include "datamodel/SvyCadFigBytes.h"

namespace SvyCadFig {

void CCbnBunZoku::Init() {
  m_dw1 = 0;
  std::fill(std::begin(m_b), std::end(m_b), 0);
}

void CCbnBunZoku::ToBytes(BYTE out[STORE_SIZE]) const {
  FigOut o(out);
  o.U32(m_dw1);
  std::memcpy(out + 4, m_b, sizeof m_b);
}

void CCbnBunZoku::FromBytes(const BYTE in[STORE_SIZE]) {
  FigIn i(in);
  m_dw1 = i.U32();
  std::memcpy(m_b, in + 4, sizeof m_b);
}

bool CCbnBunZoku::operator==(const CCbnBunZoku& o) const {
  return m_dw1 == o.m_dw1 && std::memcmp(m_b, o.m_b, sizeof m_b) == 0;
}

}  // namespace SvyCadFig
