// The connection-line index of a document: one 32-bit index for each distinct line between
// coordinate points (straight lines, arcs, whiskers, perpendiculars, direction lines,
// polylines, clothoids), found again from its end points and shape. The index is the key of
// the document's connection-line maps.
//
// The index can mirror itself into the document's element model: a section object for each
// of the eight kinds (codes 1010, 1012 … 1024) under the extension root, with one record
// object (1011, 1013 … 1025) per line, so that the lines are saved with the model and follow
// its undo and redo. The index in memory stays complete and is the one searched.
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "attributes/SvyCadJkn_LnAttr.h"
#include "geometry/Clothoid.h"
#include "geometry/POLY.h"
#include "mfc/CArchive.h"
#include "mfc/CMap.h"
#include "win32/WinTypes.h"

class CVDocument;
class DEM;
class DEMEXT;
struct IStream;

// kinds of connection line and the kind codes of their information
inline constexpr int KESSEN_KIND_COUNT = 8;
inline constexpr BYTE KESSEN_CODE_LN = 33;
inline constexpr BYTE KESSEN_CODE_ARC = 34;
inline constexpr BYTE KESSEN_CODE_LNHIGE = 35;
inline constexpr BYTE KESSEN_CODE_ARCHIGE = 36;
inline constexpr BYTE KESSEN_CODE_SUI = 37;
inline constexpr BYTE KESSEN_CODE_DIR = 38;
inline constexpr BYTE KESSEN_CODE_POLY = 39;
inline constexpr BYTE KESSEN_CODE_CLTH = 40;
// extension codes: the section of kind k is 1010 + 2k, its records 1011 + 2k
inline constexpr ULONG KESSEN_EXT_SECTION = 1010;
inline constexpr ULONG KESSEN_EXT_RECORD = 1011;
// a key holds at most this many records
inline constexpr DWORD KESSEN_MAXREC = 65535;
// the most points of a polyline whose record object fits in 65535 bytes
inline constexpr WORD KESSEN_MAXPOLYPT = 2729;

// The records of the eight kinds; the first field is always the index.
struct ZADDR2_INDEX {  // straight line, under the smaller point
  ULONG ulIndex = 0;
  ULONG ulZaddr2 = 0;  // the larger point
  SVYCAD_LN_TYPE LnType{};
};
struct ZADDR2_R_INDEX {  // arc
  ULONG ulIndex = 0;
  ULONG ulZaddr2 = 0;
  SVYCAD_LN_TYPE LnType{};
  double dR = 0.0;
  LONG nArcSw = 0;
};
struct ZADDR2_L_INDEX {  // line whisker
  ULONG ulIndex = 0;
  ULONG ulZaddr2 = 0;
  double dLen = 0.0;
};
struct ZADDR2_RL_INDEX {  // arc whisker
  ULONG ulIndex = 0;
  ULONG ulZaddr2 = 0;
  double dR = 0.0;
  LONG nArcSw = 0;
  double dLen = 0.0;
};
struct ZADDR2_SUI_INDEX {  // perpendicular
  ULONG ulIndex = 0;
  ULONG ulZaddr2 = 0;
  ULONG ulZaddr3 = 0;
  SVYCAD_LN_TYPE LnType{};
};
struct ZADDR2_DIR_INDEX {  // direction line
  ULONG ulIndex = 0;
  SVYCAD_LN_TYPE LnType{};
  double dDir = 0.0;
  double dLen = 0.0;
};
struct ZADDR2_POLY_INDEX {  // polyline
  ULONG ulIndex = 0;
  ULONG ulZaddr2 = 0;
  SVYCAD_LN_TYPE LnType{};
  POLY poly;
};
struct ZADDR2_CLTH_INDEX {  // clothoid
  ULONG ulIndex = 0;
  ULONG ulZaddr2 = 0;
  SVYCAD_LN_TYPE LnType{};
  Clothoid clth;
};

// the record type of kind K
template <int K>
using KESSEN_REC =
    std::tuple_element_t<K, std::tuple<ZADDR2_INDEX, ZADDR2_R_INDEX, ZADDR2_L_INDEX, ZADDR2_RL_INDEX, ZADDR2_SUI_INDEX,
                                       ZADDR2_DIR_INDEX, ZADDR2_POLY_INDEX, ZADDR2_CLTH_INDEX>>;

// the records of one key, in the order they were added
template <class R>
struct KESSEN_MAPDATA {
  std::vector<R> aRec;
  int GetCount() const { return (int)aRec.size(); }
};

// What GetKessenInfo answers: only the fields of the found kind are filled.
struct KESSEN_INFODATA {
  BYTE bKind = 0;      // 33 to 40
  ULONG ulZaddr1 = 0;  // the key point
  ULONG ulZaddr2 = 0;
  ULONG ulZaddr3 = 0;
  SVYCAD_LN_TYPE LnType{};
  double dR = 0.0;
  LONG nArcSw = 0;
  double dLen = 0.0;  // also the length value of a direction line
  double dDir = 0.0;
  POLY poly;
  Clothoid clth;
};

// One kind's records by key; a copy owns its own records.
template <class R>
class KessenKindMap {
 public:
  using Data = KESSEN_MAPDATA<R>;
  KessenKindMap(UINT nBlock, UINT nHash) : m_map((INT_PTR)nBlock) { m_map.InitHashTable(nHash); }
  KessenKindMap(const KessenKindMap& o) : m_map(10) { CopyFrom(o); }
  KessenKindMap& operator=(const KessenKindMap& o) {
    if (this != &o) {
      RemoveAll();
      CopyFrom(o);
    }
    return *this;
  }
  ~KessenKindMap() { RemoveAll(); }

  Data* Find(DWORD key) const {
    Data* d = nullptr;
    return m_map.Lookup(key, d) ? d : nullptr;
  }
  Data& Get(DWORD key) {
    Data*& d = m_map[key];
    if (!d) d = new Data;
    return *d;
  }
  // the key's records replaced (an empty list forgets the key)
  void Put(DWORD key, std::vector<R>&& recs) {
    if (recs.empty()) {
      Remove(key);
      return;
    }
    Get(key).aRec = std::move(recs);
  }
  void Remove(DWORD key) {
    if (Data* d = Find(key)) {
      delete d;
      m_map.RemoveKey(key);
    }
  }
  void RemoveAll() {
    ForEach([](DWORD, Data& d) { delete &d; });
    m_map.RemoveAll();
  }
  INT_PTR GetCount() const { return m_map.GetCount(); }
  template <class F>
  void ForEach(F f) const {
    POSITION pos = m_map.GetStartPosition();
    while (pos) {
      DWORD key;
      Data* d;
      m_map.GetNextAssoc(pos, key, d);
      f(key, *d);
    }
  }

 private:
  void CopyFrom(const KessenKindMap& o) {
    m_map.InitHashTable(o.m_map.GetHashTableSize());
    o.ForEach([&](DWORD key, const Data& d) { m_map[key] = new Data(d); });
  }
  CMap<DWORD, DWORD, Data*, Data*> m_map;
};

class CKessenIndex {
 public:
  CKessenIndex(CVDocument* pDoc, WORD wDivNum, WORD wDivMsk);
  // a copy owns its own records
  CKessenIndex(const CKessenIndex& o) = default;
  CKessenIndex& operator=(const CKessenIndex& o) = default;
  ~CKessenIndex();

  CVDocument* GetDoc() const { return m_pDoc; }
  ULONG GetLastIndex() const { return m_ulLastIndex; }
  // the section object of a kind (all ones without one)
  ULONG GetSectionNo(int nKind) const {
    return nKind >= 0 && nKind < KESSEN_KIND_COUNT ? m_ulSection[nKind] : 0xFFFFFFFF;
  }

  // ---- lookup or add: the index of the matching line, a new one when there is none
  // (0xFFFFFFFF when no index is left, the key is full, or a polyline is too long)
  ULONG GetLnIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type);
  ULONG GetArcIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type, double r, LONG arcSw);
  ULONG GetLnHigeIndex(ULONG a, ULONG b, double len);
  ULONG GetArcHigeIndex(ULONG a, ULONG b, double r, LONG arcSw, double len);
  ULONG GetSuiIndex(ULONG a, ULONG b, ULONG c, SVYCAD_LN_TYPE type);
  ULONG GetDirIndex(ULONG a, SVYCAD_LN_TYPE type, double dir, double len);
  ULONG GetPolyLnIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type, const POLY& poly);
  ULONG GetClthLnIndex(ULONG a, ULONG b, SVYCAD_LN_TYPE type, const Clothoid& clth);

  // ---- search: the index of the matching line or 0xFFFFFFFF
  ULONG SrchLnIndex(ULONG a, ULONG b) const;
  ULONG SrchArcIndex(ULONG a, ULONG b, double r, LONG arcSw) const;
  ULONG SrchLnHigeIndex(ULONG a, ULONG b, double len) const;
  ULONG SrchArcHigeIndex(ULONG a, ULONG b, double r, LONG arcSw, double len) const;
  ULONG SrchSuiIndex(ULONG a, ULONG b, ULONG c) const;
  ULONG SrchDirIndex(ULONG a, double dir, double len) const;
  ULONG SrchPolyLnIndex(ULONG a, ULONG b) const;
  ULONG SrchClthLnIndex(ULONG a, ULONG b) const;

  // ---- information of a line (1 when found)
  int GetKessenInfo(ULONG ulIndex, KESSEN_INFODATA& info) const;
  int GetKessenInfo(ULONG ulIndex, BYTE bKind, KESSEN_INFODATA& info) const;
  int GetKessenInfo(ULONG ulIndex, int nPts, const ULONG* pAddr, BYTE bKind, KESSEN_INFODATA& info) const;

  // ---- the element model
  int ToDemMode();
  void SetLoadDemExtNo(const DEMEXT* pSection);
  int ActivateObj(const DEMEXT* pRecord, int bOn);
  int ActivateObj(ULONG ulExtNo, int bOn);

  // ---- the stream form
  int ReadFromStream(IStream* pStream);
  int WriteToStream(IStream* pStream) const;

  // the next index under the document's divided numbering; 0xFFFFFFFF when none is left
  ULONG _GetNewIndex();

  // the records of kind K by key
  template <int K>
  const auto& KindMap() const {
    return std::get<K>(m_maps);
  }

 private:
  template <int K>
  auto& Map() {
    return std::get<K>(m_maps);
  }
  template <int K, class R, class Same>
  ULONG LookupOrAdd(DWORD key, R&& rec, Same same);
  template <int K, class Same>
  ULONG Search(DWORD key, Same same) const;
  template <int K>
  int InfoByIndex(ULONG ulIndex, KESSEN_INFODATA& info) const;
  template <int K>
  int InfoUnder(DWORD key, ULONG ulIndex, ULONG second, bool checkSecond, KESSEN_INFODATA& info) const;
  template <int K>
  int ActivateRec(const BYTE* p, DWORD size, int bOn);
  template <int K>
  BOOL WriteKind(DEM* dem, WORD sys);
  template <int K>
  void WriteKindStream(CArchive& ar) const;
  template <int K>
  void ReadKindStream(CArchive& ar);
  // a record object of kind K appended to its section
  template <int K, class R>
  BOOL AppendRecordObj(DEM* dem, WORD sys, ULONG section, DWORD key, const R& rec) const;
  void Write(CArchive& ar) const;
  void Read(CArchive& ar);

  CVDocument* m_pDoc;
  WORD m_wDivNum;
  WORD m_wDivMsk;
  ULONG m_ulLastIndex = 0;
  std::tuple<KessenKindMap<ZADDR2_INDEX>, KessenKindMap<ZADDR2_R_INDEX>, KessenKindMap<ZADDR2_L_INDEX>,
             KessenKindMap<ZADDR2_RL_INDEX>, KessenKindMap<ZADDR2_SUI_INDEX>, KessenKindMap<ZADDR2_DIR_INDEX>,
             KessenKindMap<ZADDR2_POLY_INDEX>, KessenKindMap<ZADDR2_CLTH_INDEX>>
      m_maps;
  ULONG m_ulSection[KESSEN_KIND_COUNT];
};
