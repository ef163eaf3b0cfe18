/*
 * Holds a part as a header and a list of record types, each with a field table and a block of
 * packed little-endian rows, and turns it into one byte image and back. AddRecType lays out the
 * table; the typed getters and setters look a field up by code, check row and kind, and reach its
 * bytes through Cell. GetImage writes tables and rows as they stand. SetImage rebuilds them and
 * takes over the result only when sizes, tables, texts and the repeated header numbers all agree.
 */
#include "partdb/PartData.h"

#include <cstring>
#include <unordered_set>

namespace {

const char kMagic[4] = {'P', 'D', 'A', 'T'};
// The reading limit of one image: far above any part, far below what would hurt.
const size_t kMaxImage = 64u << 20;

// Gives 0 for an unknown kind or a text width out of range, which callers take as a refusal. For
// the number kinds the declared width is ignored: AddRecType stores the kind's own, while SetImage
// insists that the two match.
size_t KindWidth(BYTE kind, WORD width) {
  switch (kind) {
    case PARTFK_DWORD: return 4;
    case PARTFK_WORD: return 2;
    case PARTFK_BYTE: return 1;
    case PARTFK_DOUBLE: return 8;
    case PARTFK_TEXT: return (width >= 2 && width <= PartData::MAXTEXT) ? width : 0;
    default: return 0;
  }
}

// Low byte first whatever the machine's order: 0x1234 in 2 bytes gives 34 12.
void PutU(std::string& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += (char)((v >> (8 * i)) & 0xFF);
}

uint64_t GetU(const BYTE* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= (uint64_t)p[i] << (8 * i);
  return v;
}

void SetU(BYTE* p, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = (BYTE)(v >> (8 * i));
}

// A text cell: terminated within its width, whole characters, zeros after the end.
bool TextCellOk(const BYTE* p, size_t width) {
  const char* s = reinterpret_cast<const char*>(p);
  size_t len = strnlen(s, width);
  // strnlen gives `width` itself when no terminator is found.
  if (len >= width || !PartDB_IsText(s, len)) return false;
  // With zeros behind the end a text has one byte form only, so operator== can compare raw rows.
  for (size_t i = len; i < width; ++i)
    if (p[i]) return false;
  return true;
}

}  // namespace

void PartData::Init(WORD prg) {
  m_head.Init();
  m_head.SetPrgNo(prg);
  m_types.clear();
}

// Gives the index of the new record type, or -1. Everything is built in a local, so a refusal
// leaves the part as it was.
int PartData::AddRecType(int recType, const PARTFIELDDEF* defs, int count) {
  if ((recType != PARTRT_FIX && recType != PARTRT_REP) || !defs || count < 1 || count > MAXFIELD ||
      (int)m_types.size() >= MAXRECTYPE)
    return -1;
  RecType t;
  t.type = (WORD)recType;
  std::unordered_set<DWORD> codes;
  for (int i = 0; i < count; ++i) {
    size_t w = KindWidth(defs[i].kind, defs[i].width);
    if (!w || !codes.insert(defs[i].code).second) return -1;
    if (t.rowWidth + w > 0xFFFF) return -1;
    // The offset is the row width so far: a DWORD, a WORD and a 10-byte text get offsets 0, 4 and
    // 6, and the row becomes 16 bytes wide.
    t.fields.push_back({defs[i].code, defs[i].kind, (WORD)w, t.rowWidth});
    t.rowWidth += w;
  }
  if (recType == PARTRT_FIX) {
    // A fixed record has its one zeroed row from the start; rows of a repeating one come from
    // SetRepCnt or AppendRep.
    t.rows = 1;
    t.data.assign(t.rowWidth, 0);
  }
  m_types.push_back(std::move(t));
  return (int)m_types.size() - 1;
}

int PartData::GetFieldNum(int r) const {
  return (r >= 0 && r < (int)m_types.size()) ? (int)m_types[r].fields.size() : 0;
}

DWORD PartData::GetFieldCode(int r, int f) const {
  if (f < 0 || f >= GetFieldNum(r)) return 0;
  return m_types[r].fields[f].code;
}

int PartData::GetFieldKind(int r, int f) const {
  if (f < 0 || f >= GetFieldNum(r)) return 0;
  return m_types[r].fields[f].kind;
}

int PartData::GetFieldWidth(int r, int f) const {
  if (f < 0 || f >= GetFieldNum(r)) return 0;
  return m_types[r].fields[f].width;
}

int PartData::GetRecType(int r) const { return (r >= 0 && r < (int)m_types.size()) ? m_types[r].type : 0; }

int PartData::GetRepCnt(int r) const { return (r >= 0 && r < (int)m_types.size()) ? (int)m_types[r].rows : 0; }

int PartData::FindRecType(DWORD code) const {
  for (int r = 0; r < (int)m_types.size(); ++r)
    if (FindField(r, code)) return r;
  return -1;
}

BOOL PartData::SetRepCnt(int r, int count) {
  if (GetRecType(r) != PARTRT_REP || count < 0 || count > MAXROWS) return FALSE;
  RecType& t = m_types[r];
  // New rows read as zeros and empty texts; a smaller count cuts rows off the end.
  t.data.resize((size_t)count * t.rowWidth, 0);
  t.rows = (DWORD)count;
  return TRUE;
}

int PartData::AppendRep(int r) {
  int n = GetRepCnt(r);
  if (!SetRepCnt(r, n + 1)) return -1;
  // The old count is the index of the row just added.
  return n;
}

BOOL PartData::RemoveRep(int r, int i) {
  if (GetRecType(r) != PARTRT_REP || !ValidRow(r, i)) return FALSE;
  RecType& t = m_types[r];
  auto at = t.data.begin() + (ptrdiff_t)((size_t)i * t.rowWidth);
  // Later rows move up, so row i + 1 becomes row i; a caller removing several in a loop should go
  // from the last to the first.
  t.data.erase(at, at + (ptrdiff_t)t.rowWidth);
  --t.rows;
  return TRUE;
}

const PartData::Field* PartData::FindField(int r, DWORD code) const {
  if (r < 0 || r >= (int)m_types.size()) return nullptr;
  for (const Field& f : m_types[r].fields)
    if (f.code == code) return &f;
  return nullptr;
}

bool PartData::ValidRow(int r, int i) const {
  return r >= 0 && r < (int)m_types.size() && i >= 0 && (DWORD)i < m_types[r].rows;
}

// Checks nothing: the field must come from FindField on the same `r` and the row must have passed
// ValidRow. With 16-byte rows, row 2 and offset 6 lead to byte 38. The pointer does not outlive a
// change in the number of rows.
BYTE* PartData::Cell(int r, int i, const Field& f) {
  return m_types[r].data.data() + (size_t)i * m_types[r].rowWidth + f.ofs;
}

const BYTE* PartData::Cell(int r, int i, const Field& f) const {
  return m_types[r].data.data() + (size_t)i * m_types[r].rowWidth + f.ofs;
}

BOOL PartData::ReadWord(int r, int i, DWORD code, DWORD& v) const {
  const Field* f = FindField(r, code);
  if (!f || !ValidRow(r, i)) return FALSE;
  if (f->kind != PARTFK_DWORD && f->kind != PARTFK_WORD && f->kind != PARTFK_BYTE) return FALSE;
  v = (DWORD)GetU(Cell(r, i, *f), f->width);
  return TRUE;
}

BOOL PartData::ReadDouble(int r, int i, DWORD code, double& v) const {
  const Field* f = FindField(r, code);
  if (!f || !ValidRow(r, i) || f->kind != PARTFK_DOUBLE) return FALSE;
  uint64_t u = GetU(Cell(r, i, *f), 8);
  // The double travels as its 64-bit pattern, so the same byte order code serves it and no bit is
  // lost.
  std::memcpy(&v, &u, 8);
  return TRUE;
}

BOOL PartData::ReadText(int r, int i, DWORD code, CString& v) const {
  const Field* f = FindField(r, code);
  if (!f || !ValidRow(r, i) || f->kind != PARTFK_TEXT) return FALSE;
  const char* p = reinterpret_cast<const char*>(Cell(r, i, *f));
  // At most width - 1 bytes are taken, the last one being kept for the terminator.
  v = CString(p, (int)strnlen(p, f->width - 1u));
  return TRUE;
}

BOOL PartData::WriteWord(int r, int i, DWORD code, DWORD v) {
  const Field* f = FindField(r, code);
  if (!f || !ValidRow(r, i)) return FALSE;
  if (f->kind != PARTFK_DWORD && f->kind != PARTFK_WORD && f->kind != PARTFK_BYTE) return FALSE;
  // A value too large for the field is refused, not cut: for a WORD 65535 passes, while 65536 >>
  // 16 leaves 1. Width 4 is left out because shifting a 32-bit value by 32 is undefined.
  if (f->width < 4 && v >> (8 * f->width)) return FALSE;
  SetU(Cell(r, i, *f), v, f->width);
  return TRUE;
}

BOOL PartData::WriteDouble(int r, int i, DWORD code, double v) {
  const Field* f = FindField(r, code);
  if (!f || !ValidRow(r, i) || f->kind != PARTFK_DOUBLE) return FALSE;
  uint64_t u;
  std::memcpy(&u, &v, 8);
  SetU(Cell(r, i, *f), u, 8);
  return TRUE;
}

BOOL PartData::WriteText(int r, int i, DWORD code, const char* v) {
  const Field* f = FindField(r, code);
  if (!f || !ValidRow(r, i) || f->kind != PARTFK_TEXT) return FALSE;
  BYTE* p = Cell(r, i, *f);
  // The whole cell is cleared first; the tail of a longer old text would make TextCellOk refuse
  // the image later.
  std::memset(p, 0, f->width);
  size_t n = PartDB_CutText(v, f->width - 1u);
  if (n) std::memcpy(p, v, n);
  return TRUE;
}

// The fixed and repeating accessors differ only in the record type they accept and in the row, 0
// for fixed. The type of `value` selects the field kind: a DWORD reads the three integer kinds,
// not a double or a text.
BOOL PartData::GetFixFieldData(int r, DWORD code, DWORD& value) const {
  return GetRecType(r) == PARTRT_FIX && ReadWord(r, 0, code, value);
}
BOOL PartData::GetFixFieldData(int r, DWORD code, double& value) const {
  return GetRecType(r) == PARTRT_FIX && ReadDouble(r, 0, code, value);
}
BOOL PartData::GetFixFieldData(int r, DWORD code, CString& value) const {
  return GetRecType(r) == PARTRT_FIX && ReadText(r, 0, code, value);
}
BOOL PartData::GetRepFieldData(int r, int i, DWORD code, DWORD& value) const {
  return GetRecType(r) == PARTRT_REP && ReadWord(r, i, code, value);
}
BOOL PartData::GetRepFieldData(int r, int i, DWORD code, double& value) const {
  return GetRecType(r) == PARTRT_REP && ReadDouble(r, i, code, value);
}
BOOL PartData::GetRepFieldData(int r, int i, DWORD code, CString& value) const {
  return GetRecType(r) == PARTRT_REP && ReadText(r, i, code, value);
}
BOOL PartData::SetFixFieldData(int r, DWORD code, DWORD value) {
  return GetRecType(r) == PARTRT_FIX && WriteWord(r, 0, code, value);
}
BOOL PartData::SetFixFieldData(int r, DWORD code, double value) {
  return GetRecType(r) == PARTRT_FIX && WriteDouble(r, 0, code, value);
}
BOOL PartData::SetFixFieldData(int r, DWORD code, const char* value) {
  return GetRecType(r) == PARTRT_FIX && WriteText(r, 0, code, value);
}
BOOL PartData::SetRepFieldData(int r, int i, DWORD code, DWORD value) {
  return GetRecType(r) == PARTRT_REP && WriteWord(r, i, code, value);
}
BOOL PartData::SetRepFieldData(int r, int i, DWORD code, double value) {
  return GetRecType(r) == PARTRT_REP && WriteDouble(r, i, code, value);
}
BOOL PartData::SetRepFieldData(int r, int i, DWORD code, const char* value) {
  return GetRecType(r) == PARTRT_REP && WriteText(r, i, code, value);
}

std::string PartData::GetImage() const {
  // The sections are built first because their total size stands in front of them. Each takes 8
  // bytes, 8 per field and its rows: with a DWORD, a WORD and three rows that is 8 + 16 + 18 = 42.
  std::string sec;
  for (const RecType& t : m_types) {
    PutU(sec, t.type, 2);
    PutU(sec, t.fields.size(), 2);
    PutU(sec, t.rows, 4);
    for (const Field& f : t.fields) {
      PutU(sec, f.code, 4);
      PutU(sec, f.kind, 1);
      PutU(sec, 0, 1);
      PutU(sec, f.width, 2);
    }
    sec.append(reinterpret_cast<const char*>(t.data.data()), t.data.size());
  }
  std::string b;
  b.reserve(OFS_DATA + sec.size());
  b.append(kMagic, 4);
  PutU(b, OFS_DATA + sec.size(), 4);
  PutU(b, VERSION, 2);
  PutU(b, m_head.GetPrgNo(), 2);
  PutU(b, m_head.GetRecNo(), 4);
  PutU(b, m_types.size(), 2);
  PutU(b, 0, 2);
  PutU(b, sec.size(), 4);
  // The values so far fill 24 bytes; these 12 zeros bring the part header to byte 36, and SetImage
  // tests that they are zero.
  b.append(12, '\0');
  b.append(reinterpret_cast<const char*>(m_head.GetBytes()), PartRecHeader::SIZE);
  b += sec;
  return b;
}

BOOL PartData::SetImage(const void* image, size_t size) {
  // The part is emptied before any test, so a failure leaves it empty and not with its former
  // contents.
  Init();
  const BYTE* p = static_cast<const BYTE*>(image);
  if (!p || size < OFS_DATA || size > kMaxImage) return FALSE;
  // The stored total must equal `size` exactly, so a cut or padded image is refused.
  if (std::memcmp(p, kMagic, 4) != 0 || GetU(p + 4, 4) != size || GetU(p + 8, 2) != VERSION || GetU(p + 18, 2) != 0 ||
      GetU(p + 20, 4) != size - OFS_DATA)
    return FALSE;
  for (size_t i = 24; i < OFS_HEAD; ++i)
    if (p[i]) return FALSE;
  PartRecHeader head;
  if (!head.SetBytes(p + OFS_HEAD, PartRecHeader::SIZE)) return FALSE;
  // Program and record number stand both in front and in the part header, and the two copies must
  // agree.
  if (GetU(p + 10, 2) != head.GetPrgNo() || GetU(p + 12, 4) != head.GetRecNo()) return FALSE;
  size_t types = (size_t)GetU(p + 16, 2);
  if (types > MAXRECTYPE) return FALSE;

  std::vector<RecType> out;
  size_t at = OFS_DATA;
  for (size_t k = 0; k < types; ++k) {
    // `at` never passes `size`, so this unsigned difference cannot wrap; the tests below keep it
    // so before each advance.
    if (size - at < 8) return FALSE;
    RecType t;
    t.type = (WORD)GetU(p + at, 2);
    size_t nf = (size_t)GetU(p + at + 2, 2);
    uint64_t rows = GetU(p + at + 4, 4);
    at += 8;
    if (t.type != PARTRT_FIX && t.type != PARTRT_REP) return FALSE;
    if (nf < 1 || nf > MAXFIELD || rows > MAXROWS) return FALSE;
    if (t.type == PARTRT_FIX && rows != 1) return FALSE;
    // Dividing the space left avoids a product that might overflow: 20 bytes hold 2 field entries,
    // so 3 are refused.
    if ((size - at) / 8 < nf) return FALSE;
    std::unordered_set<DWORD> codes;
    for (size_t f = 0; f < nf; ++f, at += 8) {
      DWORD code = (DWORD)GetU(p + at, 4);
      BYTE kind = p[at + 4];
      WORD width = (WORD)GetU(p + at + 6, 2);
      size_t w = KindWidth(kind, width);
      if (!w || w != width || p[at + 5] || !codes.insert(code).second) return FALSE;
      if (t.rowWidth + w > 0xFFFF) return FALSE;
      t.fields.push_back({code, kind, width, t.rowWidth});
      t.rowWidth += w;
    }
    // rowWidth is not 0 here, as there is at least one field and each has a width. With 50 bytes
    // left and 16-byte rows, 3 rows pass and 4 do not.
    if ((size - at) / t.rowWidth < rows) return FALSE;
    size_t bytes = (size_t)rows * t.rowWidth;
    t.rows = (DWORD)rows;
    t.data.assign(p + at, p + at + bytes);
    at += bytes;
    for (const Field& f : t.fields) {
      // Numbers may hold any bits; only text has a form to check.
      if (f.kind != PARTFK_TEXT) continue;
      for (DWORD i = 0; i < t.rows; ++i)
        if (!TextCellOk(t.data.data() + (size_t)i * t.rowWidth + f.ofs, f.width)) return FALSE;
    }
    out.push_back(std::move(t));
  }
  // Bytes left over after the last record type make the image invalid.
  if (at != size) return FALSE;
  m_head = head;
  m_types = std::move(out);
  return TRUE;
}

// Offsets need no comparison, as they follow from the widths in order. Rows are compared as bytes,
// so 0.0 and -0.0 count as different.
bool PartData::operator==(const PartData& o) const {
  if (!(m_head == o.m_head) || m_types.size() != o.m_types.size()) return false;
  for (size_t k = 0; k < m_types.size(); ++k) {
    const RecType& a = m_types[k];
    const RecType& b = o.m_types[k];
    if (a.type != b.type || a.rows != b.rows || a.data != b.data || a.fields.size() != b.fields.size()) return false;
    for (size_t f = 0; f < a.fields.size(); ++f)
      if (a.fields[f].code != b.fields[f].code || a.fields[f].kind != b.fields[f].kind ||
          a.fields[f].width != b.fields[f].width)
        return false;
  }
  return true;
}

BOOL PartDB_IsFieldCodePartAddr(DWORD code) {
  DWORD nib = code & 0xF0000;
  // These two digits rule a code out before the other tests: 0x310000 is a part field but 0x3D0000
  // is not, and 0x8010000 is one through its high bit while 0x80F0000 is not.
  if (nib == 0xD0000 || nib == 0xF0000) return FALSE;
  if ((code & 0xF00000) == 0x300000) return TRUE;
  return (code & 0x8000000) ? TRUE : FALSE;
}

// The top four bits are ignored, so 0x80E60000 matches as 0xE60000 does.
BOOL PartDB_IsFieldCodeMix(DWORD code) { return (code & 0x0FFFFFFF) == 0xE60000 ? TRUE : FALSE; }

// A value with the top bit set names no part: 5 stays 5, 0x80000005 gives PARTDB_NOREC.
DWORD PartDB_MixToPart(DWORD value) { return (value & 0x80000000UL) ? PARTDB_NOREC : value; }
