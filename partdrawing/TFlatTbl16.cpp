/*
 * Splits a 16-bit key into a page number and a slot: 0x1234 is slot 0x34 of page 0x12. Pages are
 * made on demand, and the lowest and highest used page bound both the iteration and the clean-up.
 */
#include "partdrawing/TFlatTbl16.h"

#include <new>

TFlatTbl16::TFlatTbl16() {
  for (ENTRY*& p : m_pages) p = nullptr;
}

TFlatTbl16::~TFlatTbl16() {
  // In an unused table the low bound is 255 and the high one 0, so nothing is visited.
  for (DWORD i = m_dwLoPage; i <= m_dwHiPage && i < 256; ++i) delete[] m_pages[i];
}

TFlatTbl16::ENTRY TFlatTbl16::Get(WORD key) const {
  const ENTRY* page = m_pages[key >> 8];
  return page ? page[key & 0xFF] : 0;
}

TFlatTbl16::ENTRY* TFlatTbl16::GetEntry(WORD key, int create) {
  const DWORD i = key >> 8;
  if (!m_pages[i]) {
    if (!create) return nullptr;
    // The parentheses zero the page, so its other slots read as no entry.
    m_pages[i] = new (std::nothrow) ENTRY[256]();
    if (!m_pages[i]) return nullptr;
    if (i < m_dwLoPage) m_dwLoPage = i;
    if (i > m_dwHiPage) m_dwHiPage = i;
  }
  return &m_pages[i][key & 0xFF];
}

int TFlatTbl16::Set(WORD key, ENTRY value) {
  ENTRY* e = GetEntry(key, 1);
  if (!e) return 0;
  *e = value;
  return 1;
}

void TFlatTbl16::ResetIterator() {
  m_dwCurPage = m_dwLoPage;
  m_dwCurSlot = 0;
}

int TFlatTbl16::GetNext(ENTRY& value, WORD& key) {
  for (; m_dwCurPage <= m_dwHiPage && m_dwCurPage < 256; ++m_dwCurPage, m_dwCurSlot = 0) {
    const ENTRY* page = m_pages[m_dwCurPage];
    if (!page) continue;
    for (; m_dwCurSlot < 256; ++m_dwCurSlot) {
      if (!page[m_dwCurSlot]) continue;
      value = page[m_dwCurSlot];
      key = (WORD)(m_dwCurPage * 256 + m_dwCurSlot);
      // The position moves on before returning, so the next call resumes behind this entry; after
      // slot 255 it goes to slot 0 of the next page.
      if (++m_dwCurSlot == 256) {
        ++m_dwCurPage;
        m_dwCurSlot = 0;
      }
      return 1;
    }
  }
  value = 0;
  return 0;
}
