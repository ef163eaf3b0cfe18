// One part record: the header every part has and the record types of its program.
//
// The record image, as the database stores it and GetImage() gives it (little-endian,
// fields at fixed offsets):
//
//   offset size  field
//     0     4    "PDAT"
//     4     4    size of the whole image in bytes
//     8     2    layout version, 1
//    10     2    program number (the same as the header's)
//    12     4    record number (the same as the header's)
//    16     2    number of record types
//    18     2    reserved, 0
//    20     4    size of the record-type section (image size - 196)
//    24    12    reserved, 0
//    36   160    the header (PartRecHeader): so the report name stands at 38, the
//                remarks at 103 and the switch word at 172
//   196     -    the record types, one after the other:
//                  2  record type (PARTRT_FIX 1, PARTRT_REP 2)
//                  2  number of fields F (1 .. 255)
//                  4  number of rows R (a fixed record type has exactly 1)
//                  F x 8  field: code u32, kind u8 (PARTFIELD_KIND), 0 u8, width u16
//                  R x W  rows, W the sum of the widths; a row holds the fields in
//                         order: integers little-endian, doubles as IEEE bits, texts
//                         terminated and padded with zero bytes
//
// The fields of a record are visited by record type r and field f: GetFieldCode(r, f);
// a fixed type (GetRecType 1) has one value per field (GetFixFieldData), a repeated
// type GetRepCnt(r) values (GetRepFieldData). Integer fields read into a DWORD, doubles
// into a double, texts into a CString; reading a field as another kind fails.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "mfc/CString.h"
#include "partdb/PartDbDef.h"
#include "partdb/PartRecHeader.h"
#include "win32/WinTypes.h"

class PartData {
 public:
  enum {
    OFS_HEAD = 36,
    OFS_NAME = OFS_HEAD + PartRecHeader::OFS_NAME,    // 38
    OFS_BIKOU = OFS_HEAD + PartRecHeader::OFS_BIKOU,  // 103
    OFS_SW = OFS_HEAD + PartRecHeader::OFS_SW,        // 172
    OFS_DATA = OFS_HEAD + PartRecHeader::SIZE,        // 196
    VERSION = 1,
    MAXRECTYPE = 255,
    MAXFIELD = 255,
    MAXTEXT = 4096,
    MAXROWS = 1000000,
  };

  PartData() = default;
  explicit PartData(WORD prg) { Init(prg); }
  virtual ~PartData() = default;
  PartData(const PartData&) = default;
  PartData& operator=(const PartData&) = default;

  // An empty record of a program: default header, no record types.
  void Init(WORD prg = 0);

  const PartRecHeader& GetHeader() const { return m_head; }
  PartRecHeader& Header() { return m_head; }
  DWORD GetRecNo() const { return m_head.GetRecNo(); }
  WORD GetPrgNo() const { return m_head.GetPrgNo(); }
  int IsActive() const { return m_head.IsUsed() && !m_head.IsTrash(); }

  CString GetName() const { return m_head.GetReportName(); }
  void SetName(const char* name) { m_head.SetReportName(name); }
  CString GetBikou() const { return m_head.GetBikou(); }
  void SetBikou(const char* text) { m_head.SetBikou(text); }
  DWORD GetCode() const { return m_head.GetNo(); }
  void SetCode(DWORD code) { m_head.SetNo(code); }
  DWORD GetSwFlag() const { return m_head.GetSwFlag(); }
  int GetEditSw() const { return m_head.GetEditSw(); }
  int GetCalcSw() const { return m_head.GetCalcSw(); }
  int GetPrintSw() const { return m_head.GetPrintSw(); }
  int GetKannizuSw() const { return m_head.GetKannizuSw(); }
  void SetEditSw(int on) { m_head.SetSwBit(PARTSW_EDIT, on); }
  void SetCalcSw(int on) { m_head.SetSwBit(PARTSW_CALC, on); }
  void SetPrintSw(int on) { m_head.SetSwBit(PARTSW_PRINT, on); }
  void SetKannizuSw(int on) { m_head.SetSwBit(PARTSW_KANNIZU, on); }
  void SetTei(int on) { m_head.SetSwBit(PARTSW_TEI, on); }
  CString GetReportNoName(WORD mode) const { return m_head.GetReportNoName(mode); }

  // Record types. AddRecType gives the new type's index, -1 for a bad declaration (no
  // field or too many, an unknown kind, a text width outside 2 .. 4096, a code twice).
  int AddRecType(int recType, const PARTFIELDDEF* defs, int count);
  int GetRecTypeNum() const { return (int)m_types.size(); }
  int GetFieldNum(int r) const;
  DWORD GetFieldCode(int r, int f) const;  // 0 outside the record
  int GetFieldKind(int r, int f) const;    // 0 outside the record
  int GetFieldWidth(int r, int f) const;   // bytes in a row, 0 outside the record
  int GetRecType(int r) const;             // 0 outside the record
  int GetRepCnt(int r) const;              // 1 for a fixed type, 0 outside the record
  // The first record type that has a field of the code, -1 when none.
  int FindRecType(DWORD code) const;

  // Rows of a repeated type: new rows hold zeros. FALSE for a fixed type or too many rows.
  BOOL SetRepCnt(int r, int count);
  int AppendRep(int r);  // the new row, -1 on failure
  BOOL RemoveRep(int r, int i);

  BOOL GetFixFieldData(int r, DWORD code, DWORD& value) const;
  BOOL GetFixFieldData(int r, DWORD code, double& value) const;
  BOOL GetFixFieldData(int r, DWORD code, CString& value) const;
  BOOL GetRepFieldData(int r, int i, DWORD code, DWORD& value) const;
  BOOL GetRepFieldData(int r, int i, DWORD code, double& value) const;
  BOOL GetRepFieldData(int r, int i, DWORD code, CString& value) const;
  // Integers must fit their width; texts are cut to the width at a character boundary.
  BOOL SetFixFieldData(int r, DWORD code, DWORD value);
  BOOL SetFixFieldData(int r, DWORD code, double value);
  BOOL SetFixFieldData(int r, DWORD code, const char* value);
  BOOL SetRepFieldData(int r, int i, DWORD code, DWORD value);
  BOOL SetRepFieldData(int r, int i, DWORD code, double value);
  BOOL SetRepFieldData(int r, int i, DWORD code, const char* value);

  // The record image of the layout above.
  std::string GetImage() const;
  // Reads an image; FALSE when it is damaged in any way (the record is then empty).
  // Every count and width is checked against the bytes that remain.
  BOOL SetImage(const void* image, size_t size);

  // Same header and record types, byte for byte.
  bool operator==(const PartData& o) const;

 protected:
  struct Field {
    DWORD code;
    BYTE kind;
    WORD width;
    size_t ofs;  // in the row
  };
  struct RecType {
    WORD type = PARTRT_FIX;
    std::vector<Field> fields;
    size_t rowWidth = 0;
    DWORD rows = 0;
    std::vector<BYTE> data;  // rows x rowWidth
  };

  const Field* FindField(int r, DWORD code) const;
  BYTE* Cell(int r, int i, const Field& f);
  const BYTE* Cell(int r, int i, const Field& f) const;
  BOOL ReadWord(int r, int i, DWORD code, DWORD& v) const;
  BOOL ReadDouble(int r, int i, DWORD code, double& v) const;
  BOOL ReadText(int r, int i, DWORD code, CString& v) const;
  BOOL WriteWord(int r, int i, DWORD code, DWORD v);
  BOOL WriteDouble(int r, int i, DWORD code, double v);
  BOOL WriteText(int r, int i, DWORD code, const char* v);
  bool ValidRow(int r, int i) const;

  PartRecHeader m_head;
  std::vector<RecType> m_types;
};
