// The header of a part record: what every part has whatever its program, kept as the
// 160 bytes the record image carries (little-endian, fields at fixed offsets):
//
//   offset size  field
//     0     2    status word: PARTST_USED, PARTST_TRASH
//     2    65    report name, CP932, terminated (at most 64 bytes of text)
//    67    65    remarks, CP932, terminated (at most 64 bytes of text)
//   132     4    number (the part's code: parcel No, traverse No ...)
//   136     4    switch word: PARTSW_* in the low 16 bits, the reference count (how many
//                other parts refer to this one) in the upper 16 bits
//   140     4    creation time, signed seconds since 1970
//   144     4    update time, signed seconds since 1970
//   148     4    last calculation time, signed seconds since 1970 (0: never)
//   152     4    record number of the part
//   156     2    program number (the part's database number)
//   158     2    reserved, 0
//
// The database keeps the status word, the reference count, the times of creation and
// update, the record number and the program; callers set the rest.
#pragma once
#include <cstddef>

#include "mfc/CString.h"
#include "partdb/PartDbDef.h"
#include "win32/WinTypes.h"

class PartRecHeader {
 public:
  enum {
    SIZE = 160,
    OFS_STATUS = 0,
    OFS_NAME = 2,
    OFS_BIKOU = 67,
    TEXT_FIELD = 65,
    OFS_CODE = 132,
    OFS_SW = 136,
    OFS_CTIME = 140,
    OFS_UTIME = 144,
    OFS_CALCTIME = 148,
    OFS_RECNO = 152,
    OFS_PRGNO = 156,
  };

  PartRecHeader() { Init(); }
  // An empty header: no name, no number, every switch on (PARTSW_DEFAULT).
  void Init();

  WORD GetStatus() const { return GetU16(OFS_STATUS); }
  int IsUsed() const { return (GetStatus() & PARTST_USED) ? 1 : 0; }
  int IsTrash() const { return (GetStatus() & PARTST_TRASH) ? 1 : 0; }

  CString GetReportName() const { return GetText(OFS_NAME); }
  // Cut to 64 bytes at a character boundary.
  void SetReportName(const char* name) { SetText(OFS_NAME, name); }
  CString GetBikou() const { return GetText(OFS_BIKOU); }
  void SetBikou(const char* text) { SetText(OFS_BIKOU, text); }
  DWORD GetNo() const { return GetU32(OFS_CODE); }
  void SetNo(DWORD no) { SetU32(OFS_CODE, no); }

  DWORD GetSwFlag() const { return GetU32(OFS_SW); }
  WORD GetRefCnt() const { return (WORD)(GetSwFlag() >> 16); }
  int GetEditSw() const { return (GetSwFlag() & PARTSW_EDIT) ? 1 : 0; }
  int GetCalcSw() const { return (GetSwFlag() & PARTSW_CALC) ? 1 : 0; }
  int GetPrintSw() const { return (GetSwFlag() & PARTSW_PRINT) ? 1 : 0; }
  int GetKannizuSw() const { return (GetSwFlag() & PARTSW_KANNIZU) ? 1 : 0; }
  int GetTei() const { return (GetSwFlag() & PARTSW_TEI) ? 1 : 0; }
  // Sets or clears switch bits (PARTSW_*); the reference count stays.
  void SetSwBit(DWORD bit, int on);

  long GetCreateTime() const { return (long)(int32_t)GetU32(OFS_CTIME); }
  long GetUpdateTime() const { return (long)(int32_t)GetU32(OFS_UTIME); }
  long GetCalcTime() const { return (long)(int32_t)GetU32(OFS_CALCTIME); }
  void SetCalcTime(long t) { SetU32(OFS_CALCTIME, (DWORD)(int32_t)t); }
  DWORD GetRecNo() const { return GetU32(OFS_RECNO); }
  WORD GetPrgNo() const { return GetU16(OFS_PRGNO); }

  // The part as reports name it in an id mode: 1 the number ("12"), 2 the name (the
  // number when it has none), 3 and 0 both ("12:T-1", or "12" without a name).
  CString GetReportNoName(WORD mode) const;

  // The 160 bytes as they stand in a record image.
  const BYTE* GetBytes() const { return m_b; }
  // Takes 160 bytes; FALSE (and an empty header) when a text field has no terminator,
  // a text holds a broken double-byte character or the reserved word is not 0.
  BOOL SetBytes(const BYTE* bytes, size_t size);

  // For the database: the fields callers do not set.
  void SetStatus(WORD st) { SetU16(OFS_STATUS, st); }
  void SetRefCnt(WORD n) { SetU32(OFS_SW, (GetSwFlag() & 0xFFFF) | ((DWORD)n << 16)); }
  void SetTimes(long created, long updated) {
    SetU32(OFS_CTIME, (DWORD)(int32_t)created);
    SetU32(OFS_UTIME, (DWORD)(int32_t)updated);
  }
  void SetRecNo(DWORD rec) { SetU32(OFS_RECNO, rec); }
  void SetPrgNo(WORD prg) { SetU16(OFS_PRGNO, prg); }

  bool operator==(const PartRecHeader& o) const;

 private:
  WORD GetU16(size_t ofs) const { return (WORD)(m_b[ofs] | (m_b[ofs + 1] << 8)); }
  DWORD GetU32(size_t ofs) const {
    return (DWORD)m_b[ofs] | ((DWORD)m_b[ofs + 1] << 8) | ((DWORD)m_b[ofs + 2] << 16) | ((DWORD)m_b[ofs + 3] << 24);
  }
  void SetU16(size_t ofs, WORD v) {
    m_b[ofs] = (BYTE)v;
    m_b[ofs + 1] = (BYTE)(v >> 8);
  }
  void SetU32(size_t ofs, DWORD v) {
    for (int i = 0; i < 4; ++i) m_b[ofs + i] = (BYTE)(v >> (8 * i));
  }
  CString GetText(size_t ofs) const;
  void SetText(size_t ofs, const char* text);

  BYTE m_b[SIZE];
};

// Cuts CP932 text to at most `max` bytes without splitting a double-byte character.
size_t PartDB_CutText(const char* text, size_t max);
// TRUE when the bytes are whole CP932 characters (svy::IsCp932Text, controls allowed).
BOOL PartDB_IsText(const char* text, size_t len);
