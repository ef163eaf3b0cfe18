/*
 * Gives index numbers to records that join points, and finds them again by points or by number.
 * Eight maps, one per kind K from 0 to 7, hold lists of records under a key point, and one counter
 * numbers all kinds. The Get...Index methods go through LookupOrAdd, the Srch...Index methods
 * through Search. ToDemMode copies the maps into the element model, after which new records are
 * appended there too, and ActivateObj applies such objects to the maps. Write and Read carry the
 * same records through a stream. K ties together maps, section slots, object codes and stream
 * order.
 */
#include "datamodel/CKessenIndex.h"

#include <algorithm>
#include <iterator>
#include <cstring>

#include "datamodel/CAreaIndex.h"
#include "datamodel/CDocFlushSw.h"
#include "dem/DEM.h"
#include "dem/DEMEXT.h"
#include "framelib/CVDocument.h"
#include "ole/StreamArchive.h"

namespace {

// ---- little-endian images of the records

class Out {
 public:
  explicit Out(std::vector<BYTE>& v) : m_v(v) {}
  // Low byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
  void U32(DWORD x) {
    for (int i = 0; i < 4; i++) m_v.push_back((BYTE)(x >> (8 * i)));
  }
  void I32(LONG x) { U32((DWORD)x); }
  // The bits are copied, not converted, so a value reads back exactly; that matters because
  // records are later matched by exact comparison.
  void F64(double d) {
    ULONGLONG u;
    std::memcpy(&u, &d, 8);
    U32((DWORD)u);
    U32((DWORD)(u >> 32));
  }
  void Type(SVYCAD_LN_TYPE t) { U32((DWORD)(int32_t)t); }
  void Bytes(const BYTE* p, size_t n) { m_v.insert(m_v.end(), p, p + n); }

 private:
  std::vector<BYTE>& m_v;
};

// A cursor over bytes owned by the caller. The reads do not check the length themselves, so test
// Has for the whole part first; skipping past the end would wrap m_n around to a huge count.
class In {
 public:
  In(const BYTE* p, size_t n) : m_p(p), m_n(n) {}
  bool Has(size_t n) const { return m_n >= n; }
  DWORD U32() {
    DWORD x = (DWORD)m_p[0] | ((DWORD)m_p[1] << 8) | ((DWORD)m_p[2] << 16) | ((DWORD)m_p[3] << 24);
    Skip(4);
    return x;
  }
  LONG I32() { return (LONG)U32(); }
  double F64() {
    // The low half is read in a statement of its own. With both calls in one expression the
    // compiler could run them in either order and swap the halves.
    ULONGLONG lo = U32();
    ULONGLONG u = lo | ((ULONGLONG)U32() << 32);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
  }
  SVYCAD_LN_TYPE Type() { return (SVYCAD_LN_TYPE)(int32_t)U32(); }
  const BYTE* Pos() const { return m_p; }
  void Skip(size_t n) {
    m_p += n;
    m_n -= n;
  }

 private:
  const BYTE* m_p;
  size_t m_n;
};

// Each kind: how a record is identified, written (the stream form after the key, which is
// also the element form after the key), read back and reported.
bool Same(const ZADDR2_INDEX& a, const ZADDR2_INDEX& b) { return a.ulZaddr2 == b.ulZaddr2; }
// The line type is not part of the identity: asking for the same arc with another type gives the
// number already there. The radius must match to the last bit.
bool Same(const ZADDR2_R_INDEX& a, const ZADDR2_R_INDEX& b) {
  return a.ulZaddr2 == b.ulZaddr2 && a.dR == b.dR && a.nArcSw == b.nArcSw;
}
bool Same(const ZADDR2_L_INDEX& a, const ZADDR2_L_INDEX& b) { return a.ulZaddr2 == b.ulZaddr2 && a.dLen == b.dLen; }
bool Same(const ZADDR2_RL_INDEX& a, const ZADDR2_RL_INDEX& b) {
  return a.ulZaddr2 == b.ulZaddr2 && a.dLen == b.dLen && a.dR == b.dR && a.nArcSw == b.nArcSw;
}
// The two other points count in either order, so (5, 9) equals (9, 5).
bool Same(const ZADDR2_SUI_INDEX& a, const ZADDR2_SUI_INDEX& b) {
  return (a.ulZaddr2 == b.ulZaddr2 && a.ulZaddr3 == b.ulZaddr3) ||
         (a.ulZaddr2 == b.ulZaddr3 && a.ulZaddr3 == b.ulZaddr2);
}
// This kind has no second point; under its key point it is told apart by direction and length
// alone.
bool Same(const ZADDR2_DIR_INDEX& a, const ZADDR2_DIR_INDEX& b) { return a.dDir == b.dDir && a.dLen == b.dLen; }
// The points in between are not compared, so one key point and one end point allow a single
// polyline.
bool Same(const ZADDR2_POLY_INDEX& a, const ZADDR2_POLY_INDEX& b) { return a.ulZaddr2 == b.ulZaddr2; }
bool Same(const ZADDR2_CLTH_INDEX& a, const ZADDR2_CLTH_INDEX& b) { return a.ulZaddr2 == b.ulZaddr2; }

// Each Put has a Get that reads the same fields in the same order, and a kFixed size that counts
// their bytes. Change the three together, or stored records read back wrongly.
void Put(Out& o, const ZADDR2_INDEX& r) {
  o.U32(r.ulIndex);
  o.U32(r.ulZaddr2);
  o.Type(r.LnType);
}
void Put(Out& o, const ZADDR2_R_INDEX& r) {
  o.U32(r.ulIndex);
  o.U32(r.ulZaddr2);
  o.Type(r.LnType);
  o.F64(r.dR);
  o.I32(r.nArcSw);
}
void Put(Out& o, const ZADDR2_L_INDEX& r) {
  o.U32(r.ulIndex);
  o.U32(r.ulZaddr2);
  o.F64(r.dLen);
}
void Put(Out& o, const ZADDR2_RL_INDEX& r) {
  o.U32(r.ulIndex);
  o.U32(r.ulZaddr2);
  o.F64(r.dR);
  o.I32(r.nArcSw);
  o.F64(r.dLen);
}
void Put(Out& o, const ZADDR2_SUI_INDEX& r) {
  o.U32(r.ulIndex);
  o.U32(r.ulZaddr2);
  o.U32(r.ulZaddr3);
  o.Type(r.LnType);
}
void Put(Out& o, const ZADDR2_DIR_INDEX& r) {
  o.U32(r.ulIndex);
  o.Type(r.LnType);
  o.F64(r.dDir);
  o.F64(r.dLen);
}
void Put(Out& o, const ZADDR2_POLY_INDEX& r) {
  o.U32(r.ulIndex);
  o.U32(r.ulZaddr2);
  o.Type(r.LnType);
  // The count comes before the points so a reader can check the length before taking them. Two
  // points make 16 + 2 x 24 = 64 bytes.
  o.U32(r.poly.GetNum());
  for (int i = 0; i < r.poly.GetNum(); i++) {
    o.F64(r.poly[i].x);
    o.F64(r.poly[i].y);
    o.F64(r.poly[i].z);
  }
}
void Put(Out& o, const ZADDR2_CLTH_INDEX& r) {
  o.U32(r.ulIndex);
  o.U32(r.ulZaddr2);
  o.Type(r.LnType);
  BYTE b[Clothoid::STORE_SIZE];
  r.clth.ToBytes(b);
  o.Bytes(b, sizeof b);
}

// bytes of the fixed part of each record (a polyline's points follow its count)
template <class R>
constexpr size_t kFixed = 0;
// Three 4-byte fields. The sizes leave out the key point, which takes four more bytes in a record
// object.
template <>
constexpr size_t kFixed<ZADDR2_INDEX> = 12;
template <>
constexpr size_t kFixed<ZADDR2_R_INDEX> = 24;
template <>
constexpr size_t kFixed<ZADDR2_L_INDEX> = 16;
template <>
constexpr size_t kFixed<ZADDR2_RL_INDEX> = 28;
template <>
constexpr size_t kFixed<ZADDR2_SUI_INDEX> = 16;
template <>
constexpr size_t kFixed<ZADDR2_DIR_INDEX> = 24;
// The 16 bytes include the point count, although Get for this kind stops before it and leaves it
// to the code that reads the points.
template <>
constexpr size_t kFixed<ZADDR2_POLY_INDEX> = 16;
template <>
constexpr size_t kFixed<ZADDR2_CLTH_INDEX> = 12 + Clothoid::STORE_SIZE;
constexpr size_t kPolyPt = 24;

void Get(In& i, ZADDR2_INDEX& r) {
  r.ulIndex = i.U32();
  r.ulZaddr2 = i.U32();
  r.LnType = i.Type();
}
void Get(In& i, ZADDR2_R_INDEX& r) {
  r.ulIndex = i.U32();
  r.ulZaddr2 = i.U32();
  r.LnType = i.Type();
  r.dR = i.F64();
  r.nArcSw = i.I32();
}
void Get(In& i, ZADDR2_L_INDEX& r) {
  r.ulIndex = i.U32();
  r.ulZaddr2 = i.U32();
  r.dLen = i.F64();
}
void Get(In& i, ZADDR2_RL_INDEX& r) {
  r.ulIndex = i.U32();
  r.ulZaddr2 = i.U32();
  r.dR = i.F64();
  r.nArcSw = i.I32();
  r.dLen = i.F64();
}
void Get(In& i, ZADDR2_SUI_INDEX& r) {
  r.ulIndex = i.U32();
  r.ulZaddr2 = i.U32();
  r.ulZaddr3 = i.U32();
  r.LnType = i.Type();
}
void Get(In& i, ZADDR2_DIR_INDEX& r) {
  r.ulIndex = i.U32();
  r.LnType = i.Type();
  r.dDir = i.F64();
  r.dLen = i.F64();
}
// the points are read by the caller, who knows how many bytes remain
void Get(In& i, ZADDR2_POLY_INDEX& r) {
  r.ulIndex = i.U32();
  r.ulZaddr2 = i.U32();
  r.LnType = i.Type();
}
void Get(In& i, ZADDR2_CLTH_INDEX& r) {
  r.ulIndex = i.U32();
  r.ulZaddr2 = i.U32();
  r.LnType = i.Type();
  r.clth.FromBytes(i.Pos(), Clothoid::STORE_SIZE);
  // FromBytes reads at the cursor without moving it, so the cursor is moved on here.
  i.Skip(Clothoid::STORE_SIZE);
}

// a polyline's points from an image whose fixed part has been read; FALSE when the count
// runs past the bytes or past what a point list holds
BOOL GetPolyPts(In& i, ZADDR2_POLY_INDEX& r) {
  // The count is the last field of the fixed part, so the caller's length check has already
  // covered it.
  const DWORD n = i.U32();
  // The limit keeps the cast to WORD below from cutting the count, and the length test comes
  // before anything is allocated.
  if (n > 0xFFFF || !i.Has((size_t)n * kPolyPt)) return FALSE;
  r.poly.Alloc((WORD)n);
  for (DWORD k = 0; k < n; k++) {
    // Separate declarations are evaluated from left to right. Three F64 calls as arguments of PT
    // would have no fixed order and could mix up the coordinates.
    double x = i.F64(), y = i.F64(), z = i.F64();
    r.poly.Add(PT(x, y, z));
  }
  return TRUE;
}

// Each Fill sets only the fields its kind has. The others keep what the caller had in them, so
// read info according to bKind.
void Fill(const ZADDR2_INDEX& r, KESSEN_INFODATA& f) {
  f.ulZaddr2 = r.ulZaddr2;
  f.LnType = r.LnType;
}
void Fill(const ZADDR2_R_INDEX& r, KESSEN_INFODATA& f) {
  f.ulZaddr2 = r.ulZaddr2;
  f.LnType = r.LnType;
  f.dR = r.dR;
  f.nArcSw = r.nArcSw;
}
void Fill(const ZADDR2_L_INDEX& r, KESSEN_INFODATA& f) {
  f.ulZaddr2 = r.ulZaddr2;
  f.dLen = r.dLen;
}
void Fill(const ZADDR2_RL_INDEX& r, KESSEN_INFODATA& f) {
  f.ulZaddr2 = r.ulZaddr2;
  f.dR = r.dR;
  f.nArcSw = r.nArcSw;
  f.dLen = r.dLen;
}
void Fill(const ZADDR2_SUI_INDEX& r, KESSEN_INFODATA& f) {
  f.ulZaddr2 = r.ulZaddr2;
  f.ulZaddr3 = r.ulZaddr3;
  f.LnType = r.LnType;
}
void Fill(const ZADDR2_DIR_INDEX& r, KESSEN_INFODATA& f) {
  f.LnType = r.LnType;
  f.dDir = r.dDir;
  f.dLen = r.dLen;
}
void Fill(const ZADDR2_POLY_INDEX& r, KESSEN_INFODATA& f) {
  f.ulZaddr2 = r.ulZaddr2;
  f.LnType = r.LnType;
  f.poly = r.poly;
}
void Fill(const ZADDR2_CLTH_INDEX& r, KESSEN_INFODATA& f) {
  f.ulZaddr2 = r.ulZaddr2;
  f.LnType = r.LnType;
  f.clth = r.clth;
}

template <class R>
ULONG Second(const R& r) {
  // A record type without ulZaddr2, the direction kind, yields 0xFFFFFFFF instead of failing to
  // compile.
  if constexpr (requires { r.ulZaddr2; }) return r.ulZaddr2;
  else return 0xFFFFFFFF;
}

// the record object's data: key point, then the record
template <class R>
std::vector<BYTE> ElmImage(DWORD key, const R& r) {
  std::vector<BYTE> v;
  v.reserve(4 + kFixed<R>);
  Out o(v);
  o.U32(key);
  Put(o, r);
  return v;
}

// a record object's data read back; FALSE when it is shorter than its form
template <class R>
BOOL FromElm(const BYTE* p, DWORD size, DWORD& key, R& r) {
  In i(p, size);
  // The smallest valid size is the key plus the fixed part, 4 + 12 = 16 bytes for a plain line.
  // Longer data is accepted and the rest ignored.
  if (!p || !i.Has(4 + kFixed<R>)) return FALSE;
  key = i.U32();
  Get(i, r);
  if constexpr (std::is_same_v<R, ZADDR2_POLY_INDEX>) return GetPolyPts(i, r);
  return TRUE;
}

// the stream form: fixed records as their bytes, a polyline with its point count and points
template <class R>
void WriteRec(CArchive& ar, const R& r) {
  std::vector<BYTE> v;
  Out o(v);
  Put(o, r);
  ar.Write(v.data(), (UINT)v.size());
}

template <class R>
void ReadRec(CArchive& ar, R& r) {
  // The fixed part is read as one block, and a short read throws before any field is used.
  BYTE b[kFixed<R>];
  if (ar.Read(b, (UINT)sizeof b) != sizeof b) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  In i(b, sizeof b);
  Get(i, r);
  if constexpr (std::is_same_v<R, ZADDR2_POLY_INDEX>) {
    const DWORD n = i.U32();
    // An archive reports a bad count by exception, where GetPolyPts returns FALSE. Both the limit
    // and the remaining bytes are checked before Alloc.
    if (n > 0xFFFF) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ar.CheckRemaining((ULONGLONG)n * kPolyPt);
    r.poly.Alloc((WORD)n);
    for (DWORD k = 0; k < n; k++) {
      double x, y, z;
      // The points are not in the block read above, so they come straight from the archive, in the
      // x, y, z order that Put wrote.
      ar >> x >> y >> z;
      r.poly.Add(PT(x, y, z));
    }
  }
}

template <class R>
DWORD ElmSize(const R& r) {
  // Must equal the length ElmImage produces, as it is passed on as the data size. A polyline of 10
  // points gives 4 + 16 + 240 = 260.
  if constexpr (std::is_same_v<R, ZADDR2_POLY_INDEX>) return (DWORD)(4 + kFixed<R> + (size_t)r.poly.GetNum() * kPolyPt);
  else return (DWORD)(4 + kFixed<R>);
}

}  // namespace

// ---- construction

CKessenIndex::CKessenIndex(CVDocument* pDoc, WORD wDivNum, WORD wDivMsk)
    : m_pDoc(pDoc),
      m_wDivNum(wDivNum),
      m_wDivMsk(wDivMsk),
      m_maps(KessenKindMap<ZADDR2_INDEX>(1000, 5003), KessenKindMap<ZADDR2_R_INDEX>(100, 17),
             KessenKindMap<ZADDR2_L_INDEX>(100, 17), KessenKindMap<ZADDR2_RL_INDEX>(100, 17),
             KessenKindMap<ZADDR2_SUI_INDEX>(100, 17), KessenKindMap<ZADDR2_DIR_INDEX>(100, 17),
             KessenKindMap<ZADDR2_POLY_INDEX>(100, 17), KessenKindMap<ZADDR2_CLTH_INDEX>(100, 17)) {
  // 0xFFFFFFFF in a slot means that the kind has no section in the element model.
  std::fill(std::begin(m_ulSection), std::end(m_ulSection), 0xFFFFFFFF);
}

CKessenIndex::~CKessenIndex() = default;

// The counter is advanced on a copy and stored only on success, so a failed call leaves
// m_ulLastIndex as it was. With division 2 and mask 0b01, a last index of 4 leads to 6.
ULONG CKessenIndex::_GetNewIndex() {
  DWORD c = m_ulLastIndex;
  if (!SvyDivNextNo(c, 0xFFFFFFFF, m_wDivNum, m_wDivMsk)) return 0xFFFFFFFF;
  m_ulLastIndex = c;
  return c;
}

// ---- lookup or add

template <int K, class R>
BOOL CKessenIndex::AppendRecordObj(DEM* dem, WORD sys, ULONG section, DWORD key, const R& rec) const {
  const DWORD size = ElmSize(rec);
  // Checked before the image is built; the header below also holds the size in a WORD.
  if (!dem || size > DEMEXT_MAXDATA) return FALSE;
  std::vector<BYTE> v = ElmImage(key, rec);
  DEMEXT obj(dem, DEM_NONE, section);
  // Codes of neighbouring kinds are two apart, so kind 3 gets KESSEN_EXT_RECORD + 6. ActivateObj
  // reverses this.
  DEMEXT_HEAD h{(WORD)size, sys, KESSEN_EXT_RECORD + 2 * (ULONG)K};
  return obj.SetData(h, v.data(), size) && obj.Append();
}

// Returns the number of a matching record, or stores rec under a new one. A match is found even
// when the list is full; 0xFFFFFFFF means the record was refused or the numbers have run out.
template <int K, class R, class SameF>
ULONG CKessenIndex::LookupOrAdd(DWORD key, R&& rec, SameF same) {
  auto& map = Map<K>();
  if (auto* d = map.Find(key)) {
    for (const auto& r : d->aRec)
      if (same(r)) return r.ulIndex;
    if ((DWORD)d->aRec.size() >= KESSEN_MAXREC) return 0xFFFFFFFF;
  }
  if constexpr (K == 6)
    if (rec.poly.GetNum() > KESSEN_MAXPOLYPT) return 0xFFFFFFFF;  // its record object would not fit
  // Taken only after the limits have been tested, so a refused record uses up no number.
  const ULONG index = _GetNewIndex();
  if (index == 0xFFFFFFFF) return index;
  rec.ulIndex = index;
  // The entry for the key is fetched only once a number is in hand, so a refusal leaves no empty
  // list behind.
  auto& list = map.Get(key).aRec;
  list.push_back(std::move(rec));
  // A set slot means the index already lives in the element model, so the new record must follow
  // it there. Before that, ToDemMode will write it with the rest.
  if (m_ulSection[K] != 0xFFFFFFFF && m_pDoc)
    AppendRecordObj<K>(m_pDoc->GetDem(), m_pDoc->GetSysNo(), m_ulSection[K], key, list.back());
  return index;
}

// A line has no direction: the smaller address is the key and the larger the second point, so (9,
// 4) and (4, 9) give the same number. The type is stored but not compared.
ULONG CKessenIndex::GetLnIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type) {
  ZADDR2_INDEX r;
  r.ulZaddr2 = std::max(a, b);
  r.LnType = type;
  const ULONG other = r.ulZaddr2;
  return LookupOrAdd<0>(std::min(a, b), std::move(r), [&](const ZADDR2_INDEX& x) { return x.ulZaddr2 == other; });
}

// Unlike a plain line, an arc keeps its direction. It is stored under a as given, so a call with a
// and b exchanged looks under another key.
ULONG CKessenIndex::GetArcIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type, double rad, LONG arcSw) {
  ZADDR2_R_INDEX r;
  r.ulZaddr2 = b;
  r.LnType = type;
  r.dR = rad;
  r.nArcSw = arcSw;
  const ZADDR2_R_INDEX key = r;
  return LookupOrAdd<1>(a, std::move(r), [&](const ZADDR2_R_INDEX& x) { return Same(x, key); });
}

ULONG CKessenIndex::GetLnHigeIndex(ULONG a, ULONG b, double len) {
  ZADDR2_L_INDEX r;
  r.ulZaddr2 = b;
  r.dLen = len;
  const ZADDR2_L_INDEX key = r;
  return LookupOrAdd<2>(a, std::move(r), [&](const ZADDR2_L_INDEX& x) { return Same(x, key); });
}

ULONG CKessenIndex::GetArcHigeIndex(ULONG a, ULONG b, double rad, LONG arcSw, double len) {
  ZADDR2_RL_INDEX r;
  r.ulZaddr2 = b;
  r.dR = rad;
  r.nArcSw = arcSw;
  r.dLen = len;
  const ZADDR2_RL_INDEX key = r;
  return LookupOrAdd<3>(a, std::move(r), [&](const ZADDR2_RL_INDEX& x) { return Same(x, key); });
}

// Only a is the key and has a fixed role; b and c may be exchanged.
ULONG CKessenIndex::GetSuiIndex(ULONG a, ULONG b, ULONG c, SVYCAD_LN_TYPE type) {
  ZADDR2_SUI_INDEX r;
  r.ulZaddr2 = b;
  r.ulZaddr3 = c;
  r.LnType = type;
  const ZADDR2_SUI_INDEX key = r;
  return LookupOrAdd<4>(a, std::move(r), [&](const ZADDR2_SUI_INDEX& x) { return Same(x, key); });
}

ULONG CKessenIndex::GetDirIndex(ULONG a, SVYCAD_LN_TYPE type, double dir, double len) {
  ZADDR2_DIR_INDEX r;
  r.LnType = type;
  r.dDir = dir;
  r.dLen = len;
  const ZADDR2_DIR_INDEX key = r;
  return LookupOrAdd<5>(a, std::move(r), [&](const ZADDR2_DIR_INDEX& x) { return Same(x, key); });
}

// When a polyline from a to b is already known, its number is returned and the poly passed in is
// ignored. One with more than KESSEN_MAXPOLYPT points is refused.
ULONG CKessenIndex::GetPolyLnIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type, const POLY& poly) {
  ZADDR2_POLY_INDEX r;
  r.ulZaddr2 = b;
  r.LnType = type;
  r.poly = poly;
  return LookupOrAdd<6>(a, std::move(r), [&](const ZADDR2_POLY_INDEX& x) { return x.ulZaddr2 == b; });
}

// As with polylines, the first clothoid stored between a and b stays, and a different clth does
// not replace it.
ULONG CKessenIndex::GetClthLnIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type, const Clothoid& clth) {
  ZADDR2_CLTH_INDEX r;
  r.ulZaddr2 = b;
  r.LnType = type;
  r.clth = clth;
  return LookupOrAdd<7>(a, std::move(r), [&](const ZADDR2_CLTH_INDEX& x) { return x.ulZaddr2 == b; });
}

// ---- search

template <int K, class SameF>
ULONG CKessenIndex::Search(DWORD key, SameF same) const {
  // Only looks: a key that is missing is not created, and no number is used up.
  if (const auto* d = KindMap<K>().Find(key))
    for (const auto& r : d->aRec)
      if (same(r)) return r.ulIndex;
  return 0xFFFFFFFF;
}

ULONG CKessenIndex::SrchLnIndex(ULONG a, ULONG b) const {
  // Must order the points exactly as GetLnIndex does, or lines stored there would not be found.
  const ULONG hi = std::max(a, b);
  return Search<0>(std::min(a, b), [&](const ZADDR2_INDEX& x) { return x.ulZaddr2 == hi; });
}

// The radius is compared exactly, so pass the value that was stored; one calculated anew may
// differ in the last bit and miss.
ULONG CKessenIndex::SrchArcIndex(ULONG a, ULONG b, double r, LONG arcSw) const {
  return Search<1>(a, [&](const ZADDR2_R_INDEX& x) { return x.ulZaddr2 == b && x.dR == r && x.nArcSw == arcSw; });
}

ULONG CKessenIndex::SrchLnHigeIndex(ULONG a, ULONG b, double len) const {
  return Search<2>(a, [&](const ZADDR2_L_INDEX& x) { return x.ulZaddr2 == b && x.dLen == len; });
}

ULONG CKessenIndex::SrchArcHigeIndex(ULONG a, ULONG b, double r, LONG arcSw, double len) const {
  return Search<3>(
      a, [&](const ZADDR2_RL_INDEX& x) { return x.ulZaddr2 == b && x.dLen == len && x.dR == r && x.nArcSw == arcSw; });
}

ULONG CKessenIndex::SrchSuiIndex(ULONG a, ULONG b, ULONG c) const {
  return Search<4>(a, [&](const ZADDR2_SUI_INDEX& x) {
    return (x.ulZaddr2 == b && x.ulZaddr3 == c) || (x.ulZaddr2 == c && x.ulZaddr3 == b);
  });
}

ULONG CKessenIndex::SrchDirIndex(ULONG a, double dir, double len) const {
  return Search<5>(a, [&](const ZADDR2_DIR_INDEX& x) { return x.dDir == dir && x.dLen == len; });
}

ULONG CKessenIndex::SrchPolyLnIndex(ULONG a, ULONG b) const {
  return Search<6>(a, [&](const ZADDR2_POLY_INDEX& x) { return x.ulZaddr2 == b; });
}

ULONG CKessenIndex::SrchClthLnIndex(ULONG a, ULONG b) const {
  return Search<7>(a, [&](const ZADDR2_CLTH_INDEX& x) { return x.ulZaddr2 == b; });
}

// ---- information

template <int K>
int CKessenIndex::InfoByIndex(ULONG ulIndex, KESSEN_INFODATA& info) const {
  // The maps are keyed by point, so finding a number means walking them. ForEach offers no early
  // stop here, and the flag turns the remaining visits into nothing; the return inside the lambda
  // leaves only the current key.
  int found = 0;
  KindMap<K>().ForEach([&](DWORD key, const auto& d) {
    if (found) return;
    for (const auto& r : d.aRec)
      if (r.ulIndex == ulIndex) {
        Fill(r, info);
        // Relies on the kind codes running on from KESSEN_CODE_LN without gaps, in the order of K.
        info.bKind = (BYTE)(KESSEN_CODE_LN + K);
        info.ulZaddr1 = key;
        found = 1;
        return;
      }
  });
  return found;
}

template <int K>
int CKessenIndex::InfoUnder(DWORD key, ULONG ulIndex, ULONG second, bool checkSecond, KESSEN_INFODATA& info) const {
  // Looks under one key only, which is much cheaper than InfoByIndex. info is written only when a
  // record fits, so it is unchanged on 0.
  const auto* d = KindMap<K>().Find(key);
  if (!d) return 0;
  for (const auto& r : d->aRec) {
    if (r.ulIndex != ulIndex) continue;
    if (checkSecond) {
      bool ok = Second(r) == second;
      // Kind 4 has two further points, and either may be the one asked for.
      if constexpr (K == 4) ok = ok || r.ulZaddr3 == second;
      if (!ok) continue;
    }
    Fill(r, info);
    info.bKind = (BYTE)(KESSEN_CODE_LN + K);
    info.ulZaddr1 = key;
    return 1;
  }
  return 0;
}

// Tries the kinds in order and stops at the first that knows the number. Passing bKind to the next
// overload saves walking the other maps.
int CKessenIndex::GetKessenInfo(ULONG ulIndex, KESSEN_INFODATA& info) const {
  return InfoByIndex<0>(ulIndex, info) || InfoByIndex<1>(ulIndex, info) || InfoByIndex<2>(ulIndex, info) ||
                 InfoByIndex<3>(ulIndex, info) || InfoByIndex<4>(ulIndex, info) || InfoByIndex<5>(ulIndex, info) ||
                 InfoByIndex<6>(ulIndex, info) || InfoByIndex<7>(ulIndex, info)
             ? 1
             : 0;
}

int CKessenIndex::GetKessenInfo(ULONG ulIndex, BYTE bKind, KESSEN_INFODATA& info) const {
  switch (bKind) {
    case KESSEN_CODE_LN: return InfoByIndex<0>(ulIndex, info);
    case KESSEN_CODE_ARC: return InfoByIndex<1>(ulIndex, info);
    case KESSEN_CODE_LNHIGE: return InfoByIndex<2>(ulIndex, info);
    case KESSEN_CODE_ARCHIGE: return InfoByIndex<3>(ulIndex, info);
    case KESSEN_CODE_SUI: return InfoByIndex<4>(ulIndex, info);
    case KESSEN_CODE_DIR: return InfoByIndex<5>(ulIndex, info);
    case KESSEN_CODE_POLY: return InfoByIndex<6>(ulIndex, info);
    case KESSEN_CODE_CLTH: return InfoByIndex<7>(ulIndex, info);
    default: return 0;
  }
}

int CKessenIndex::GetKessenInfo(ULONG ulIndex, int nPts, const ULONG* pAddr, BYTE bKind, KESSEN_INFODATA& info) const {
  if (!pAddr || bKind < KESSEN_CODE_LN || bKind > KESSEN_CODE_CLTH) return 0;
  // The number of points must fit the kind exactly: one for a direction, three for
  // KESSEN_CODE_SUI, two for the rest.
  const int need = bKind == KESSEN_CODE_DIR ? 1 : (bKind == KESSEN_CODE_SUI ? 3 : 2);
  if (nPts != need) return 0;
  ULONG lo = pAddr[0], hi = 0xFFFFFFFF;
  if (nPts >= 2) {
    hi = pAddr[1];
    if (hi != 0xFFFFFFFF && hi < lo) std::swap(lo, hi);
  }
  // a line found from either end: first under the smaller point, then under the larger
  auto either = [&](auto info1, auto info2) { return info1() || info2(); };
  switch (bKind) {
    // One lookup is enough, because GetLnIndex files a line under its smaller point: {9, 4}
    // becomes lo = 4 and hi = 9.
    case KESSEN_CODE_LN: return InfoUnder<0>(lo, ulIndex, hi, true, info);
    case KESSEN_CODE_CLTH: return InfoUnder<7>(lo, ulIndex, hi, true, info);
    // An arc from 9 to 4 is filed under 9, while the swap above made lo = 4. The first lookup
    // misses it and the second, under hi, finds it.
    case KESSEN_CODE_ARC:
      return either([&] { return InfoUnder<1>(lo, ulIndex, hi, true, info); },
                    [&] { return InfoUnder<1>(hi, ulIndex, lo, true, info); });
    case KESSEN_CODE_LNHIGE:
      return either([&] { return InfoUnder<2>(lo, ulIndex, hi, true, info); },
                    [&] { return InfoUnder<2>(hi, ulIndex, lo, true, info); });
    case KESSEN_CODE_ARCHIGE:
      return either([&] { return InfoUnder<3>(lo, ulIndex, hi, true, info); },
                    [&] { return InfoUnder<3>(hi, ulIndex, lo, true, info); });
    case KESSEN_CODE_POLY:
      return either([&] { return InfoUnder<6>(lo, ulIndex, hi, true, info); },
                    [&] { return InfoUnder<6>(hi, ulIndex, lo, true, info); });
    case KESSEN_CODE_SUI: return InfoUnder<4>(lo, ulIndex, hi, true, info);
    // There is no second point to compare, so the key and the number decide.
    case KESSEN_CODE_DIR: return InfoUnder<5>(lo, ulIndex, 0, false, info);
    default: return 0;
  }
}

// ---- the element model

template <int K>
BOOL CKessenIndex::WriteKind(DEM* dem, WORD sys) {
  // The section goes in first because the records need its number as their parent. It is written
  // even for a kind without records, as LookupOrAdd appends only where a slot is set.
  DEMEXT section(dem);
  section.SetHead(sys, KESSEN_EXT_SECTION + 2 * (ULONG)K);
  if (!section.Append()) return FALSE;
  // Stored before the records are written, so that ToDemMode can find and remove the section if
  // one of them fails.
  m_ulSection[K] = section.GetNo();
  BOOL ok = TRUE;
  KindMap<K>().ForEach([&](DWORD key, const auto& d) {
    for (const auto& r : d.aRec) {
      // ForEach runs on after a failure, so this test keeps further records from being written.
      if (!ok) return;
      ok = AppendRecordObj<K>(dem, sys, section.GetNo(), key, r);
    }
  });
  return ok;
}

int CKessenIndex::ToDemMode() {
  // Slot 0 answers for all eight, since this method writes the sections together or clears the
  // slots again. A second call therefore writes nothing twice.
  if (m_ulSection[0] != 0xFFFFFFFF) return 1;
  DEM* dem = m_pDoc ? m_pDoc->GetDem() : nullptr;
  if (!dem) return 0;
  const WORD sys = m_pDoc->GetSysNo();
  BOOL ok;
  {
    // The inner block ends the guard's life before the return, but after the clean-up, so the
    // removals also run with flushing off.
    CDocFlushSw guard(m_pDoc);
    ok = WriteKind<0>(dem, sys) && WriteKind<1>(dem, sys) && WriteKind<2>(dem, sys) && WriteKind<3>(dem, sys) &&
         WriteKind<4>(dem, sys) && WriteKind<5>(dem, sys) && WriteKind<6>(dem, sys) && WriteKind<7>(dem, sys);
    if (!ok) {
      // all or nothing: the sections written go again, and the index stays in memory only
      for (ULONG& no : m_ulSection) {
        // The && chain stops at the first kind that fails, so the slots of later kinds may still
        // be empty.
        if (no == 0xFFFFFFFF) continue;
        DEMOBJ obj(dem, no);
        obj.Remove();
        no = 0xFFFFFFFF;
      }
    }
  }
  return ok ? 1 : 0;
}

// Notes the number of a section already in the element model. The code picks the slot:
// KESSEN_EXT_SECTION + 6 is slot 3. Codes out of range or at an odd offset are ignored.
void CKessenIndex::SetLoadDemExtNo(const DEMEXT* pSection) {
  if (!pSection || pSection->IsError()) return;
  const ULONG code = pSection->GetExtCode();
  if (code < KESSEN_EXT_SECTION || code > KESSEN_EXT_SECTION + 2 * (KESSEN_KIND_COUNT - 1) ||
      (code - KESSEN_EXT_SECTION) % 2)
    return;
  m_ulSection[(code - KESSEN_EXT_SECTION) / 2] = pSection->GetNo();
}

// Adds the record to the map or takes it out, according to bOn. The number comes with the data, so
// none is drawn from the counter. Returns 0 for data that is too short, a full list or, when
// taking out, an unknown key.
template <int K>
int CKessenIndex::ActivateRec(const BYTE* p, DWORD size, int bOn) {
  KESSEN_REC<K> rec;
  DWORD key;
  if (!FromElm(p, size, key, rec)) return 0;
  auto& map = Map<K>();
  if (bOn) {
    auto& list = map.Get(key).aRec;
    if ((DWORD)list.size() >= KESSEN_MAXREC) return 0;
    const ULONG index = rec.ulIndex;
    list.push_back(std::move(rec));
    // Raises the counter past numbers that come from outside, so that _GetNewIndex does not give
    // them out again. 0xFFFFFFFF means no number and would exhaust the counter at once.
    if (index > m_ulLastIndex && index != 0xFFFFFFFF) m_ulLastIndex = index;
    return 1;
  }
  auto* d = map.Find(key);
  if (!d) return 0;
  auto& list = d->aRec;
  // Matching is by Same, not by index number. The counter is not lowered, so the numbers of
  // removed records are not reused.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& x) { return Same(x, rec); }), list.end());
  // A key without records is dropped, so it is not counted or written to a stream as an empty
  // list.
  if (list.empty()) map.Remove(key);
  return 1;
}

int CKessenIndex::ActivateObj(const DEMEXT* pRecord, int bOn) {
  if (!pRecord || !pRecord->IsValid()) return 0;
  const ULONG code = pRecord->GetExtCode();
  // Lets through only even offsets from 0 to 14, which is why the default branch of the switch
  // below can stand for kind 7.
  if (code < KESSEN_EXT_RECORD || code > KESSEN_EXT_RECORD + 2 * (KESSEN_KIND_COUNT - 1) ||
      (code - KESSEN_EXT_RECORD) % 2)
    return 0;
  const BYTE* p = pRecord->GetDataPtr();
  const DWORD size = pRecord->GetDataSize();
  switch ((code - KESSEN_EXT_RECORD) / 2) {
    case 0: return ActivateRec<0>(p, size, bOn);
    case 1: return ActivateRec<1>(p, size, bOn);
    case 2: return ActivateRec<2>(p, size, bOn);
    case 3: return ActivateRec<3>(p, size, bOn);
    case 4: return ActivateRec<4>(p, size, bOn);
    case 5: return ActivateRec<5>(p, size, bOn);
    case 6: return ActivateRec<6>(p, size, bOn);
    default: return ActivateRec<7>(p, size, bOn);
  }
}

int CKessenIndex::ActivateObj(ULONG ulExtNo, int bOn) {
  DEM* dem = m_pDoc ? m_pDoc->GetDem() : nullptr;
  // Without a model or a number there is nothing to load, and 0 is returned before an object is
  // built.
  if (!dem || ulExtNo == 0xFFFFFFFF) return 0;
  DEMEXT obj(dem, ulExtNo);
  return ActivateObj(&obj, bOn);
}

// ---- the stream form

template <int K>
void CKessenIndex::WriteKindStream(CArchive& ar) const {
  const auto& map = KindMap<K>();
  // Layout per kind: the number of keys, then for each key the key, its record count and the
  // records.
  ar << (DWORD)map.GetCount();
  map.ForEach([&](DWORD key, const auto& d) {
    ar << key << (DWORD)d.aRec.size();
    for (const auto& r : d.aRec) WriteRec(ar, r);
  });
}

template <int K>
void CKessenIndex::ReadKindStream(CArchive& ar) {
  using Rec = KESSEN_REC<K>;
  LONG keys;
  ar >> keys;
  // Each key takes at least 8 bytes, its address and its count, so an impossible number of keys is
  // refused before the loop. Zero or a negative number reads no keys.
  if (keys > 0) ar.CheckRemaining((ULONGLONG)keys * 8);
  for (LONG k = 0; k < keys; k++) {
    DWORD key, n;
    ar >> key >> n;
    if (n > KESSEN_MAXREC) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    // A polyline counts here with its fixed part only; ReadRec checks the bytes of its points.
    ar.CheckRemaining((ULONGLONG)n * kFixed<Rec>);
    std::vector<Rec> recs;
    for (DWORD i = 0; i < n; i++) {
      Rec r;
      ReadRec(ar, r);
      recs.push_back(std::move(r));
    }
    // The list is put in the map only when complete, so an exception in the middle of a key leaves
    // no partial list under it.
    Map<K>().Put(key, std::move(recs));
  }
}

void CKessenIndex::Write(CArchive& ar) const {
  // The counter is stored too. Rebuilt from the records alone, it could fall back to numbers that
  // were given out and later removed.
  ar << (DWORD)m_ulLastIndex;
  WriteKindStream<0>(ar);
  WriteKindStream<1>(ar);
  WriteKindStream<2>(ar);
  WriteKindStream<3>(ar);
  WriteKindStream<4>(ar);
  WriteKindStream<5>(ar);
  WriteKindStream<6>(ar);
  WriteKindStream<7>(ar);
}

void CKessenIndex::Read(CArchive& ar) {
  DWORD last;
  ar >> last;
  m_ulLastIndex = last;
  // The stream carries no kind marks, so the order of these calls must be the one in Write.
  ReadKindStream<0>(ar);
  ReadKindStream<1>(ar);
  ReadKindStream<2>(ar);
  ReadKindStream<3>(ar);
  ReadKindStream<4>(ar);
  ReadKindStream<5>(ar);
  ReadKindStream<6>(ar);
  ReadKindStream<7>(ar);
}

// Write runs inside StoreToStream, whose result goes back to the caller unchanged.
int CKessenIndex::WriteToStream(IStream* pStream) const {
  return svy::StoreToStream(pStream, [&](CArchive& ar) { Write(ar); });
}

int CKessenIndex::ReadFromStream(IStream* pStream) {
  return svy::LoadFromStream(pStream, [&](CArchive& ar) { Read(ar); });
}
