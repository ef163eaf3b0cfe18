// The records of the drawing-element model as the model keeps them. Only the model, its
// object classes and its stream code include this; callers work through DEMOBJ and its kinds.
#pragma once

#include <cstring>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

#include "dem/DemTypes.h"
#include "geometry/Clothoid.h"
#include "geometry/POLY.h"

// record flags (not part of what callers see as the object's state)
inline constexpr BYTE DEMREC_DELETED = 0x01;  // removed; kept for undo and reclaimed on save
inline constexpr BYTE DEMREC_VACANT = 0x02;   // its addition was undone; the number waits for redo

// Links and identity shared by every record.
struct DemRecHead {
  BYTE kind = 0;
  BYTE rflags = 0;
  ULONG no = DEM_NONE;
  ULONG parent = DEM_NONE;
  ULONG first = DEM_NONE;
  ULONG last = DEM_NONE;
  ULONG next = DEM_NONE;
  ULONG prev = DEM_NONE;
  bool IsLive() const { return (rflags & (DEMREC_DELETED | DEMREC_VACANT)) == 0; }
};

// root switches
inline constexpr BYTE DEMROOT_CONTPAGE = 0x01;  // the last page rectangle is carried on

struct DemRootRec {
  RECTX rect{0.0, 0.0, 1000.0, 1000.0};
  MTRX mtrx;
  DEM_GRIDDATA grid;
  BYTE bSw = 0;
  BYTE bDrawSwMode = 0;
  BYTE bLastPageFlag = 0;
  WORD wLastPage = 0;
  RECTX lastPageRect{0.0, 0.0, 0.0, 0.0};
  ULONG ulCurDiv = DEM_NONE;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.rect, s.mtrx, s.grid, s.bSw, s.bDrawSwMode, s.bLastPageFlag, s.wLastPage, s.lastPageRect,
                    s.ulCurDiv);
  }
  friend bool operator==(const DemRootRec&, const DemRootRec&) = default;
};
DEM_FIELDS_COVER(DemRootRec);

// page switches
inline constexpr BYTE DEMPAGE_CRT = 0x01;
inline constexpr BYTE DEMPAGE_DEV = 0x02;
inline constexpr BYTE DEMPAGE_SELECT = 0x04;
inline constexpr BYTE DEMPAGE_SELECTEX = 0x08;
inline constexpr BYTE DEMPAGE_PAPER = 0x10;

struct DemPageRec {
  ULONG ulId = 0;
  CString strName;
  double dWidth = 1000.0;
  double dHeight = 1000.0;
  BYTE bSw = DEMPAGE_CRT | DEMPAGE_DEV | DEMPAGE_SELECT;
  ULONG ulCurDiv = DEM_NONE;
  ULONG ulParam[2] = {0, 0};
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.ulId, s.strName, s.dWidth, s.dHeight, s.bSw, s.ulCurDiv, s.ulParam[0], s.ulParam[1]);
  }
  friend bool operator==(const DemPageRec&, const DemPageRec&) = default;
};
DEM_FIELDS_COVER(DemPageRec);

// division switches
inline constexpr WORD DEMDIV_PAPER = 0x0001;
inline constexpr WORD DEMDIV_BTM = 0x0002;
inline constexpr WORD DEMDIV_HIDE = 0x0004;
inline constexpr WORD DEMDIV_USERSEL = 0x0008;
inline constexpr WORD DEMDIV_REAL = 0x0010;
inline constexpr WORD DEMDIV_EXT = 0x0020;

struct DemDivRec {
  ULONG ulId = 0;
  CString strName;
  WORD wSw = DEMDIV_USERSEL;
  WORD wParent = 0;  // the 16-bit parent word: number of a parent division in the page, 0 none
  ULONG ulSysParam = 0;
  MTRX mtrx;
  BYTE bDrawSw = 0x07;  // passes that draw the division: the walk filter tests it
  ULONG ulExtNo = DEM_NONE;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.ulId, s.strName, s.wSw, s.wParent, s.ulSysParam, s.mtrx, s.bDrawSw, s.ulExtNo);
  }
  friend bool operator==(const DemDivRec&, const DemDivRec&) = default;
};
DEM_FIELDS_COVER(DemDivRec);

// element switches; the permissions are on in a new element
inline constexpr WORD DELM_SW_CHANGE = 0x0001;
inline constexpr WORD DELM_SW_CUT = 0x0002;
inline constexpr WORD DELM_SW_ATTR = 0x0004;
inline constexpr WORD DELM_SW_DEL = 0x0008;
inline constexpr WORD DELM_SW_MOVE = 0x0010;
inline constexpr WORD DELM_SW_COPY = 0x0020;
inline constexpr WORD DELM_SW_HOJO = 0x0040;
inline constexpr WORD DELM_SW_CRT = 0x0080;
inline constexpr WORD DELM_SW_HIDE = 0x0100;
inline constexpr WORD DELM_SW_EXT = 0x0200;
inline constexpr WORD DELM_SW_SVYMARK = 0x0400;
inline constexpr WORD DELM_SW_HOLLOW = 0x0800;
inline constexpr WORD DELM_SW_CLOSED = 0x1000;
inline constexpr WORD DELM_SW_SYMFLAG = 0x2000;
inline constexpr WORD DELM_SW_DEFAULT =
    DELM_SW_CHANGE | DELM_SW_CUT | DELM_SW_ATTR | DELM_SW_DEL | DELM_SW_MOVE | DELM_SW_COPY | DELM_SW_CRT;

// The variable part of polyline, text, clothoid and several-polyline elements, shared between
// copies and never changed in place.
struct DemElmVar {
  POLY poly;
  DEM_STRDATA str;
  Clothoid clothoid;
  std::vector<POLY> polys;
  friend bool operator==(const DemElmVar& a, const DemElmVar& b) {
    return a.poly == b.poly && a.str == b.str && a.clothoid == b.clothoid && a.polys == b.polys;
  }
};

// One element. Fixed geometry lives in pt: a line pt[0]-pt[1]; an arc through pt[0], pt[1],
// pt[2]; a point, circle or symbol at pt[0] with its values V(0..2) (point size, radius,
// symbol angle, scale and offset) in the place of pt[1]; the symbol's parts number in ulAux.
struct DemElmRec {
  BYTE bKind = 0;
  BYTE bArea = 0;
  BYTE bWidth = 0;
  BYTE bStyle = 0;
  WORD wPen = 0;
  WORD wLayer = 0;
  BYTE bOrder = 0;
  BYTE bPtMode = 0;
  WORD wSw = DELM_SW_DEFAULT;
  ULONG ulOwner = DEM_NONE;
  ULONG ulSysParam = 0;
  ULONG ulExtNo = DEM_NONE;
  ULONG ulAux = DEM_NONE;
  PT pt[3];
  double V(int i) const { return i == 0 ? pt[1].x : (i == 1 ? pt[1].y : pt[1].z); }
  double& V(int i) { return i == 0 ? pt[1].x : (i == 1 ? pt[1].y : pt[1].z); }
  std::shared_ptr<const DemElmVar> var;
  // the fields every element stores; its geometry follows by kind
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.bKind, s.bArea, s.bWidth, s.bStyle, s.wPen, s.wLayer, s.bOrder, s.bPtMode, s.wSw, s.ulOwner,
                    s.ulSysParam, s.ulExtNo, s.ulAux);
  }
  // The fixed geometry its kind stores: a point or circle its size or radius V(0) after
  // pt[0], a symbol its three values V(0..2). Polylines, texts, clothoids and elements of
  // several polylines keep theirs in var.
  template <class Self, class F>
  static void Geometry(Self& s, F&& f) {
    switch (s.bKind) {
      case DELM_KIND_PT:
      case DELM_KIND_CRL:
        f(s.pt[0]);
        f(s.pt[1].x);
        break;
      case DELM_KIND_LN:
      case DELM_KIND_SYM:
        f(s.pt[0]);
        f(s.pt[1]);
        break;
      case DELM_KIND_ARC:
        for (auto& p : s.pt) f(p);
        break;
      default: break;
    }
  }
  friend bool operator==(const DemElmRec& a, const DemElmRec& b);
};
// the fields, three points and the variable part
static_assert(demfields::MemberCount<DemElmRec>() == demfields::ListedCount<DemElmRec>() + 3 + 1,
              "DemElmRec: a member is missing from its field list");

struct DemExtRec {
  WORD wSysNo = 0;
  ULONG ulCode = 0;
  WORD wState = 0;
  // Small blocks live in the record itself; larger ones in a heap block shared between
  // copies and never changed in place.
  static constexpr DWORD kInline = 16;
  DWORD size = 0;
  BYTE inl[kInline] = {};
  std::shared_ptr<const BYTE[]> data;
  DWORD Size() const { return size; }
  const BYTE* Data() const { return size == 0 ? nullptr : (size <= kInline ? inl : data.get()); }
  void Assign(const void* p, DWORD n) {
    size = n;
    data.reset();
    std::memset(inl, 0, sizeof inl);
    if (n == 0) return;
    if (n <= kInline) {
      std::memcpy(inl, p, n);
      return;
    }
    std::shared_ptr<BYTE[]> d = std::make_shared_for_overwrite<BYTE[]>(n);
    std::memcpy(d.get(), p, n);
    data = std::move(d);
  }
  friend bool operator==(const DemExtRec& a, const DemExtRec& b);
};

struct DemRootNode : DemRecHead {
  DemRootRec b;
};
struct DemPageNode : DemRecHead {
  DemPageRec b;
};
struct DemDivNode : DemRecHead {
  DemDivRec b;
};
struct DemElmNode : DemRecHead {
  DemElmRec b;
};
struct DemExtNode : DemRecHead {
  DemExtRec b;
};

using DemBodyImage = std::variant<DemRootRec, DemPageRec, DemDivRec, DemElmRec, DemExtRec>;

// Records of one kind in large arrays: their addresses stay put, and records made one after
// the other lie one after the other, so that walks run through memory in order.
template <class N>
class DemPool {
 public:
  N* New() {
    if (m_used == m_size) {
      // small models stay small: chunks grow from 8 records to 4096
      m_size = m_chunks.empty() ? 8 : (m_size < 4096 ? m_size * 2 : 4096);
      m_chunks.push_back(std::make_unique<N[]>(m_size));
      m_used = 0;
    }
    return &m_chunks.back()[m_used++];
  }

 private:
  std::vector<std::unique_ptr<N[]>> m_chunks;
  size_t m_used = 0;
  size_t m_size = 0;
};

// Every record by number. Records live in pools (addresses stay put as records are added), so
// an open object can read its record in place.
class DemStore {
 public:
  // a store with its two roots, or (for a loader) an empty one
  explicit DemStore(bool withRoots = true);
  DemStore(const DemStore&) = delete;
  DemStore& operator=(const DemStore&) = delete;

  DemRecHead* Get(ULONG no) const {
    size_t c = no >> kChunkBits;
    return c < m_obj.size() && m_obj[c] ? m_obj[c][no & kChunkMask] : nullptr;
  }
  // a record that exists and is not vacant
  DemRecHead* GetPresent(ULONG no) const {
    DemRecHead* h = Get(no);
    return h && !(h->rflags & DEMREC_VACANT) ? h : nullptr;
  }
  ULONG NextNo() const { return m_nextNo; }
  // calls f(record) for every record, in number order
  template <class F>
  void ForEach(F f) const {
    for (size_t c = 0; c < m_obj.size(); c++) {
      if (!m_obj[c]) continue;
      for (size_t i = 0; i <= kChunkMask; i++)
        if (DemRecHead* h = m_obj[c][i]) f(h);
    }
  }

  DemRootNode& Root() { return *static_cast<DemRootNode*>(Get(DEM_ROOTNO)); }
  const DemRootNode& Root() const { return *static_cast<const DemRootNode*>(Get(DEM_ROOTNO)); }

  // A new record with the next free number (or the given one, while loading); unlinked.
  // Null when the number is taken or the number space is used up.
  DemRecHead* NewRecord(BYTE kind, ULONG no = DEM_NONE);

  // links a record under its parent, after the sibling `after` (DEM_NONE: as the last child;
  // DEM_ROOTNO is never a sibling so the roots serve as "first" through LinkFirst)
  void LinkLast(DemRecHead* parent, DemRecHead* child);
  void LinkAfter(DemRecHead* parent, DemRecHead* child, ULONG after);
  void LinkFirst(DemRecHead* parent, DemRecHead* child);
  void Unlink(DemRecHead* child);

  // the body of a record as an image, and a body written back from one
  static DemBodyImage Image(const DemRecHead* h);
  static void Restore(DemRecHead* h, const DemBodyImage& img);
  // approximate bytes a record occupies, for the free-space and undo accounting
  static ULONG Bytes(const DemRecHead* h);

  // present (live or deleted) records of one kind
  ULONG Count(BYTE kind) const;
  void AddCount(BYTE kind, int d);

 private:
  // numbers map to records through chunks of 4096, so that sparse numbers cost little
  static constexpr unsigned kChunkBits = 12;
  static constexpr ULONG kChunkMask = (1u << kChunkBits) - 1;
  std::vector<std::unique_ptr<DemRecHead*[]>> m_obj;
  DemPool<DemRootNode> m_roots;
  DemPool<DemPageNode> m_pages;
  DemPool<DemDivNode> m_divs;
  DemPool<DemElmNode> m_elms;
  DemPool<DemExtNode> m_exts;
  ULONG m_nextNo = DEM_FIRSTNO;
  ULONG m_count[5] = {0, 0, 0, 0, 0};
};

int DemKindIndex(BYTE kind);
