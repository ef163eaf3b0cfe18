// The model stream: a head, then every record that is not deleted, parents before their
// children and children in their order, then the parts table. Little-endian throughout.
//
//   u32 "DEMM", u16 version word, u16 0, u32 record count, u32 parts count
//   record: u8 kind, u8 0, u32 number, u32 parent number, u32 body length, body
//   parts:  u16 length + path bytes, f64 width, f64 height
//
// Bodies (texts: u16 length + CP932 bytes; points: three f64; matrices: the 74 stored bytes):
//   root      rect (4 f64), matrix, grid (u8 shown, u8 snap, 4 f64), u8 switches,
//             u8 draw-switch mode, u8 last-page flag, u16 last page, rect, u32 current division
//   page      u32 ID, text name, f64 width, f64 height, u8 switches, u32 current division,
//             2 u32 page parameters
//   division  u32 ID, text name, u16 switches, u16 parent word, u32 system parameter,
//             matrix, u8 draw byte, u32 extension-data number
//   element   u8 kind, u8 area, u8 width, u8 style, u16 pen, u16 layer, u8 order, u8 point
//             mode, u16 switches, u32 owner, u32 system parameter, u32 extension-data number,
//             u32 parts number, then by kind: point (point, f64 size), line (2 points), arc (3
//             points), circle (point, f64 radius), symbol (point, 3 f64), polyline (u8 1, u16
//             count, points), text (u8 1, point, text, 3 f64, 3 u8), clothoid (u8 1, its 81
//             bytes), several polylines (u8 1, u16 polyline count, each: u16 count, points);
//             the u8 is 0 (and nothing follows) while such an element has no geometry
//   extension u16 state word, then the header record (u16 data size, u16 system number,
//             u32 code) and the data
//
// The reader takes a record only under a parent already read and of a kind that may hold it,
// so a stream cannot describe a cycle; every count and length is checked against the bytes
// that remain, and the model is replaced only when the whole stream was read.
#include <unordered_set>

#include "dem/DEM.h"
#include "dem/DemBytes.h"

namespace {
constexpr DWORD kModelMagic = 0x4D4D4544;  // "DEMM"
constexpr size_t kMinRecord = 14;
// the oldest data this reader takes (the layout has not changed since)
constexpr WORD kOldestVersion = 0x0100;

// a point list: u16 count, the points
void WritePoly(DemByteWriter& w, const POLY& p) {
  w.U16(p.GetNum());
  for (int i = 0; i < p.GetNum(); i++) w.Pt(p[i]);
}

bool ReadPoly(DemByteReader& r, POLY& p) {
  const WORD n = r.U16();
  if (!r.Need((size_t)n * 24)) return false;
  p.Alloc(n);
  for (WORD i = 0; i < n; i++) p.Add(r.Pt());
  return r.Ok();
}

void WriteBody(DemByteWriter& w, const DemRecHead* h) {
  switch (h->kind) {
    case DEMOBJ_ROOT: w.Field(static_cast<const DemRootNode*>(h)->b); break;
    case DEMOBJ_PAGE: w.Field(static_cast<const DemPageNode*>(h)->b); break;
    case DEMOBJ_DIVISION: w.Field(static_cast<const DemDivNode*>(h)->b); break;
    case DEMOBJ_ELEMENT: {
      const DemElmRec& b = static_cast<const DemElmNode*>(h)->b;
      w.Field(b);
      DemElmRec::Geometry(b, [&](const auto& x) { w.Field(x); });
      switch (b.bKind) {
        case DELM_KIND_PLN:
          w.U8(b.var ? 1 : 0);
          if (b.var) WritePoly(w, b.var->poly);
          break;
        case DELM_KIND_MPLN:
          w.U8(b.var ? 1 : 0);
          if (b.var) {
            w.U16((WORD)b.var->polys.size());
            for (const POLY& p : b.var->polys) WritePoly(w, p);
          }
          break;
        case DELM_KIND_STR:
          w.U8(b.var ? 1 : 0);
          if (b.var) w.Field(b.var->str);
          break;
        case DELM_KIND_CLOTHOID:
          w.U8(b.var ? 1 : 0);
          if (b.var) {
            BYTE c[Clothoid::STORE_SIZE];
            b.var->clothoid.ToBytes(c);
            w.Bytes(c, sizeof c);
          }
          break;
        default: break;  // groups hold their elements as children
      }
      break;
    }
    case DEMOBJ_EXT: {
      const DemExtRec& b = static_cast<const DemExtNode*>(h)->b;
      w.U16(b.wState);
      // the header record, then the data it announces
      w.U16((WORD)b.Size());
      w.U16(b.wSysNo);
      w.U32(b.ulCode);
      if (b.Size()) w.Bytes(b.Data(), b.Size());
      break;
    }
    default: break;  // the extension root has no body
  }
}

bool KindKnown(BYTE kind) {
  return kind == DEMOBJ_ROOT || kind == DEMOBJ_EXTROOT || kind == DEMOBJ_PAGE || kind == DEMOBJ_DIVISION ||
         kind == DEMOBJ_ELEMENT || kind == DEMOBJ_EXT;
}

bool ParentFitsLoad(BYTE kind, const DemRecHead* p) {
  switch (kind) {
    case DEMOBJ_PAGE: return p->kind == DEMOBJ_ROOT;
    case DEMOBJ_DIVISION: return p->kind == DEMOBJ_PAGE;
    case DEMOBJ_ELEMENT:
      return p->kind == DEMOBJ_DIVISION ||
             (p->kind == DEMOBJ_ELEMENT && static_cast<const DemElmNode*>(p)->b.bKind == DELM_KIND_GROUP);
    case DEMOBJ_EXT: return p->kind == DEMOBJ_EXTROOT || p->kind == DEMOBJ_EXT;
    default: return false;
  }
}

// reads one body; false when it is malformed
bool ReadBody(DemByteReader& r, DemRecHead* h) {
  switch (h->kind) {
    case DEMOBJ_ROOT: r.Field(static_cast<DemRootNode*>(h)->b); return r.Ok();
    case DEMOBJ_PAGE: r.Field(static_cast<DemPageNode*>(h)->b); return r.Ok();
    case DEMOBJ_DIVISION: r.Field(static_cast<DemDivNode*>(h)->b); return r.Ok();
    case DEMOBJ_ELEMENT: {
      DemElmRec& b = static_cast<DemElmNode*>(h)->b;
      r.Field(b);
      switch (b.bKind) {
        case DELM_KIND_GROUP: break;
        case DELM_KIND_PT:
        case DELM_KIND_LN:
        case DELM_KIND_ARC:
        case DELM_KIND_CRL:
        case DELM_KIND_SYM: DemElmRec::Geometry(b, [&](auto& x) { r.Field(x); }); break;
        case DELM_KIND_PLN:
        case DELM_KIND_STR:
        case DELM_KIND_CLOTHOID:
        case DELM_KIND_MPLN: {
          BYTE has = r.U8();
          if (has > 1) return false;
          if (!has) break;
          auto v = std::make_shared<DemElmVar>();
          if (b.bKind == DELM_KIND_PLN) {
            if (!ReadPoly(r, v->poly)) return false;
          } else if (b.bKind == DELM_KIND_MPLN) {
            // every polyline holds at least its count
            const WORD n = r.U16();
            if (!r.Need((size_t)n * 2)) return false;
            v->polys.resize(n);
            for (POLY& p : v->polys)
              if (!ReadPoly(r, p)) return false;
          } else if (b.bKind == DELM_KIND_STR) {
            r.Field(v->str);
          } else {
            const BYTE* c = r.Take(Clothoid::STORE_SIZE);
            if (!c || !v->clothoid.FromBytes(c, Clothoid::STORE_SIZE)) return false;
          }
          b.var = std::move(v);
          break;
        }
        default: return false;
      }
      return r.Ok();
    }
    case DEMOBJ_EXT: {
      DemExtRec& b = static_cast<DemExtNode*>(h)->b;
      b.wState = r.U16();
      WORD size = r.U16();
      b.wSysNo = r.U16();
      b.ulCode = r.U32();
      const BYTE* d = r.Take(size);
      if (!r.Ok()) return false;
      b.Assign(d, size);
      return true;
    }
    default: return true;
  }
}
}  // namespace

void DEM::SaveToBytes(std::vector<BYTE>& out) const {
  out.clear();
  out.reserve(64 + (size_t)m_store->Count(DEMOBJ_ELEMENT) * 96 + (size_t)m_store->Count(DEMOBJ_EXT) * 40);
  DemByteWriter w(out);
  w.U32(kModelMagic);
  w.U16(m_saveVersion ? m_saveVersion : DEM_VERSION);
  w.U16(0);
  const size_t countAt = w.Size();
  w.U32(0);
  w.U32((DWORD)m_parts.size());
  DWORD count = 0;
  auto put = [&](const DemRecHead* h) {
    w.U8(h->kind);
    w.U8(0);
    w.U32(h->no);
    w.U32(h->kind == DEMOBJ_ROOT || h->kind == DEMOBJ_EXTROOT ? DEM_NONE : h->parent);
    const size_t lenAt = w.Size();
    w.U32(0);
    WriteBody(w, h);
    w.PatchU32(lenAt, (DWORD)(w.Size() - lenAt - 4));
    count++;
  };
  // the two roots, then each tree in pre-order, without recursion; what is deleted is left
  // out with its subtree
  put(m_store->Get(DEM_ROOTNO));
  put(m_store->Get(DEM_EXTROOTNO));
  for (ULONG rootNo : {DEM_ROOTNO, DEM_EXTROOTNO}) {
    std::vector<ULONG> st{rootNo};
    std::vector<ULONG> kids;
    while (!st.empty()) {
      const DemRecHead* h = m_store->Get(st.back());
      st.pop_back();
      if (!h || !h->IsLive()) continue;
      if (h->no != rootNo) put(h);
      kids.clear();
      for (ULONG c = h->first; c != DEM_NONE;) {
        const DemRecHead* k = m_store->Get(c);
        if (!k) break;
        kids.push_back(c);
        c = k->next;
      }
      for (size_t i = kids.size(); i-- > 0;) st.push_back(kids[i]);
    }
  }
  w.PatchU32(countAt, count);
  for (const PartsRec& p : m_parts) {
    w.Str(p.path);
    w.F64(p.a);
    w.F64(p.b);
  }
}

int DEM::LoadFromBytes(const BYTE* data, size_t size) {
  DemByteReader r(data, size);
  const DWORD magic = r.U32();
  if (!r.Ok()) return m_lastError = DEM_ERR_TRUNCATED;
  if (magic != kModelMagic) return m_lastError = DEM_ERR_MAGIC;
  const WORD version = r.U16();
  const WORD reserved = r.U16();
  const DWORD count = r.U32();
  const DWORD nParts = r.U32();
  if (!r.Ok()) return m_lastError = DEM_ERR_TRUNCATED;
  if (version < kOldestVersion || version > DEM_VERSION || reserved != 0) return m_lastError = DEM_ERR_VERSION;
  if (count < 2) return m_lastError = DEM_ERR_COUNT;
  if ((size_t)count > r.Left() / kMinRecord) return m_lastError = DEM_ERR_TRUNCATED;

  auto store = std::make_unique<DemStore>(false);
  for (DWORD i = 0; i < count; i++) {
    const BYTE kind = r.U8();
    const BYTE flags = r.U8();
    const ULONG no = r.U32();
    const ULONG parent = r.U32();
    const DWORD len = r.U32();
    if (!r.Ok() || len > r.Left()) return m_lastError = DEM_ERR_TRUNCATED;
    if (!KindKnown(kind) || flags != 0) return m_lastError = DEM_ERR_BODY;
    // the two roots come first, at their own numbers; everything else after them
    const bool rootKind = kind == DEMOBJ_ROOT || kind == DEMOBJ_EXTROOT;
    if ((i == 0) != (kind == DEMOBJ_ROOT) || (i == 1) != (kind == DEMOBJ_EXTROOT)) return m_lastError = DEM_ERR_PARENT;
    if (rootKind ? (no != (kind == DEMOBJ_ROOT ? DEM_ROOTNO : DEM_EXTROOTNO) || parent != DEM_NONE)
                 : (no < DEM_FIRSTNO || no == DEM_NONE))
      return m_lastError = DEM_ERR_NUMBER;
    DemRecHead* p = nullptr;
    if (!rootKind) {
      p = store->Get(parent);
      if (!p || !ParentFitsLoad(kind, p)) return m_lastError = DEM_ERR_PARENT;
    }
    if (store->Get(no)) return m_lastError = DEM_ERR_NUMBER;
    DemRecHead* h = store->NewRecord(kind, no);
    if (!h) return m_lastError = DEM_ERR_NUMBER;
    DemByteReader br(r.Take(len), len);
    if (!ReadBody(br, h) || br.Left() != 0) return m_lastError = DEM_ERR_BODY;
    if (p) store->LinkLast(p, h);
  }
  // the limits of this model hold for what it loads
  if (store->Count(DEMOBJ_PAGE) > m_init.wMaxPage || store->Count(DEMOBJ_ELEMENT) > m_init.ulMaxElement ||
      store->Count(DEMOBJ_EXT) > m_init.ulMaxExt)
    return m_lastError = DEM_ERR_COUNT;
  // every part record holds at least its 18 bytes
  if ((size_t)nParts > r.Left() / 18) return m_lastError = DEM_ERR_TRUNCATED;
  std::vector<PartsRec> parts;
  parts.reserve(nParts);
  for (DWORD i = 0; i < nParts; i++) {
    PartsRec pr;
    pr.path = r.Str();
    pr.a = r.F64();
    pr.b = r.F64();
    if (!r.Ok()) return m_lastError = DEM_ERR_TRUNCATED;
    parts.push_back(pr);
  }
  if (!r.Ok()) return m_lastError = DEM_ERR_TRUNCATED;
  if (r.Left() != 0) return m_lastError = DEM_ERR_COUNT;
  Reset(std::move(store), version);
  m_parts = std::move(parts);
  return m_lastError = DEM_OK;
}
