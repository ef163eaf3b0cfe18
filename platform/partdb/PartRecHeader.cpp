/*
 * Holds a part record's header as one fixed-size byte block, with numbers, switches and texts at
 * set offsets. Single texts are cut to fit and zero-padded; a whole image is taken only if its
 * texts are already terminated, valid and padded that way. Equal headers therefore compare equal
 * byte for byte.
 */
#include "partdb/PartRecHeader.h"

#include <cstring>

#include "win32/Mbcs.h"

// Returns a byte count without copying. With max 3, two double-byte characters give 2, since the
// second would need byte 4.
size_t PartDB_CutText(const char* text, size_t max) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n] && n < max) {
    if (_ismbblead((unsigned char)text[n])) {
      // a double-byte character that does not fit whole, or has lost its trail byte, stays out
      if (n + 1 >= max || !text[n + 1]) break;
      n += 2;
    } else {
      ++n;
    }
  }
  return n;
}

BOOL PartDB_IsText(const char* text, size_t len) {
  // remarks keep their tabs and line breaks
  return text && svy::IsCp932Text(std::string_view(text, len), true) ? TRUE : FALSE;
}

void PartRecHeader::Init() {
  std::memset(m_b, 0, sizeof m_b);
  SetU32(OFS_SW, PARTSW_DEFAULT);
}

void PartRecHeader::SetSwBit(DWORD bit, int on) {
  DWORD sw = GetSwFlag();
  // Bits outside PARTSW_MASK are dropped, so they cannot be changed here.
  bit &= PARTSW_MASK;
  sw = on ? (sw | bit) : (sw & ~bit);
  SetU32(OFS_SW, sw);
}

CString PartRecHeader::GetText(size_t ofs) const {
  const char* p = reinterpret_cast<const char*>(m_b + ofs);
  return CString(p, (int)strnlen(p, TEXT_FIELD - 1));
}

void PartRecHeader::SetText(size_t ofs, const char* text) {
  // Clears the old text's tail, which SetBytes would refuse and operator== would see as a
  // difference.
  std::memset(m_b + ofs, 0, TEXT_FIELD);
  size_t n = PartDB_CutText(text, TEXT_FIELD - 1);
  if (n) std::memcpy(m_b + ofs, text, n);
}

CString PartRecHeader::GetReportNoName(WORD mode) const {
  CString no;
  no.Format("%lu", (unsigned long)GetNo());
  CString name = GetReportName();
  switch (mode) {
    case 1: return no;
    case 2: return name.IsEmpty() ? no : name;
    default: return name.IsEmpty() ? no : no + ":" + name;
  }
}

BOOL PartRecHeader::SetBytes(const BYTE* bytes, size_t size) {
  // A refused image leaves the defaults, not the previous header.
  Init();
  if (!bytes || size != SIZE) return FALSE;
  for (size_t ofs : {(size_t)OFS_NAME, (size_t)OFS_BIKOU}) {
    const char* p = reinterpret_cast<const char*>(bytes + ofs);
    size_t len = strnlen(p, TEXT_FIELD);
    if (len >= TEXT_FIELD || !PartDB_IsText(p, len)) return FALSE;
    // what follows the terminator is not part of the text: a clean record has none
    for (size_t i = len; i < TEXT_FIELD; ++i)
      if (p[i]) return FALSE;
  }
  if (bytes[158] || bytes[159]) return FALSE;
  std::memcpy(m_b, bytes, SIZE);
  return TRUE;
}

bool PartRecHeader::operator==(const PartRecHeader& o) const { return std::memcmp(m_b, o.m_b, SIZE) == 0; }
