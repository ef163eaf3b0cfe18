// Records of the DM-extension record library: what an element of a DM drawing carries of the
// DM data. They hang in an element's extension tree as blocks of two codes: DMEXT_CODE_REC
// (the element record or, on a group element, the group record) and DMEXT_CODE_ATTR (the
// attribute table). The element library's side (finding and writing the blocks) is
// dem/DmExtElm.h; here are the layouts, little-endian, packed, nothing after the last field:
//
//   element record (code 3): kind u8 (1), DM code u16, sub-number u8, type class u8,
//                            level u16, flags u16, data number u32
//   group record (code 3):   kind u8 (2), DM code u16, sub-number u8, group kind u16,
//                            member count u32
//   attribute table (code 261): count u16 (at most DMATTR_MAX), per entry: attribute number
//                            u16, value length u16, value bytes (CP932)
//
// A reader takes a block with its size and fails (FALSE, record unchanged) on a short block,
// a wrong kind, too many entries or bytes left over.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

inline constexpr ULONG DMEXT_CODE_REC = 3;
inline constexpr ULONG DMEXT_CODE_ATTR = 261;
inline constexpr BYTE DMREC_KIND_ELEMENT = 1;
inline constexpr BYTE DMREC_KIND_GROUP = 2;
inline constexpr WORD DMATTR_MAX = 1024;

class CDMElementRec {
 public:
  static constexpr ULONG kCode = DMEXT_CODE_REC;
  WORD wDmCode = 0;
  BYTE bSubNo = 0;
  BYTE bTypeClass = 0;
  WORD wLevel = 0;
  WORD wFlags = 0;
  DWORD dwDataNo = 0;

  void ToBytes(std::vector<BYTE>& out) const;
  BOOL FromBytes(const BYTE* p, size_t n);
  friend bool operator==(const CDMElementRec&, const CDMElementRec&) = default;
};

class CDMGrupRec {
 public:
  static constexpr ULONG kCode = DMEXT_CODE_REC;
  WORD wDmCode = 0;
  BYTE bSubNo = 0;
  WORD wGrupKind = 0;
  DWORD dwCount = 0;

  void ToBytes(std::vector<BYTE>& out) const;
  BOOL FromBytes(const BYTE* p, size_t n);
  friend bool operator==(const CDMGrupRec&, const CDMGrupRec&) = default;
};

class CDMAttrRecTbl {
 public:
  static constexpr ULONG kCode = DMEXT_CODE_ATTR;
  struct Entry {
    WORD wNo = 0;
    CString strValue;
    friend bool operator==(const Entry& a, const Entry& b) { return a.wNo == b.wNo && a.strValue == b.strValue; }
  };
  std::vector<Entry> entries;

  void ToBytes(std::vector<BYTE>& out) const;
  BOOL FromBytes(const BYTE* p, size_t n);
  friend bool operator==(const CDMAttrRecTbl&, const CDMAttrRecTbl&) = default;
};
