/*
 * Reads, stores and removes the items of a figure block, a keyed memory block held in an extension
 * object with one item per mask bit. A CFigInfo request names items by its mask and points at the
 * caller's variables. The block is found, loaded into a CKeyMem, worked on there and, after a
 * change, saved back whole. The overloads for an element go through its extension object and flush
 * what they change; those for an extension object leave flushing that object itself to the caller.
 * The functions for single items are requests with one bit.
 */
#include "datamodel/SvyCadFig.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DemFunc.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"

namespace SvyCadFig {

namespace {

// The figure block at or below an extension object. An element that is being deleted, or
// whose addition is being undone, has its blocks out of the model; its event still reads
// them, so below such an object the blocks count whatever their state.
ULONG FindFigExt(DEMEXT* from, WORD sys) {
  if (!from || from->IsError() || !from->IsAppended()) return DEM_NONE;
  ULONG found = SerchExtData(from, sys, FIG_EXTCODE);
  // The walk by hand is only for a deleted object in which the ordinary search found nothing.
  if (found != DEM_NONE || !from->IsDelete()) return found;
  DEM* dem = from->GetDem();
  std::vector<ULONG> stack{from->GetNo()};
  while (!stack.empty()) {
    const ULONG n = stack.back();
    stack.pop_back();
    DEMEXT e(dem, n);
    // Only an unreadable object is skipped, together with all below it; the deletion state is
    // deliberately not tested here.
    if (e.IsError()) continue;
    if (e.GetSysNo() == sys && e.GetExtCode() == FIG_EXTCODE) return n;
    std::vector<ULONG> kids;
    for (ULONG c = e.GetFirstChildNo(); c != DEM_NONE;) {
      kids.push_back(c);
      DEMOBJ k(dem, c);
      c = k.GetNextNo();
    }
    // Pushed in reverse so that the first child is popped first: children A, B, C are visited as A
    // with its subtree, then B, then C.
    for (size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i]);
  }
  return DEM_NONE;
}

// the element's own extension object: the one its number names, or a new one
std::unique_ptr<DEMEXT> ElmExt(DEMELM* elm) {
  const ULONG no = elm->GetExtDataNo();
  if (no != DEM_NONE) {
    auto ext = std::make_unique<DEMEXT>(elm->GetDem(), no);
    // An unreadable object falls through to a new one. SetFig tells the two cases apart by
    // IsAppended().
    if (!ext->IsError()) return ext;
  }
  return std::make_unique<DEMEXT>(elm->GetDem());
}

// Types that declare STORE_SIZE are stored in their packed byte form, others as their memory
// image, so changing the type of a plain item changes its stored size.
template <class V>
BOOL GetValue(const CKeyMem& km, DWORD key, V& v) {
  if constexpr (requires { V::STORE_SIZE; }) {
    // a shorter item overwrites only its own bytes of the value
    BYTE b[V::STORE_SIZE];
    v.ToBytes(b);
    if (!km.GetData(key, b, sizeof b)) return FALSE;
    v.FromBytes(b);
    return TRUE;
  } else {
    return km.GetData(key, &v, sizeof v);
  }
}

template <class V>
BOOL SetValue(CKeyMem& km, DWORD key, const V& v) {
  if constexpr (requires { V::STORE_SIZE; }) {
    BYTE b[V::STORE_SIZE];
    v.ToBytes(b);
    return km.SetData(key, b, sizeof b);
  } else {
    return km.SetData(key, &v, sizeof v);
  }
}

BOOL GetZan(const CKeyMem& km, CZanQsk& v) {
  // Read into a temporary so that v keeps its value when the item is missing or cannot be read.
  CZanQsk tmp;
  CKeyMem::CObAdapter<CZanQsk> a(tmp);
  if (!km.GetObject(FIG_ZANQSK, a)) return FALSE;
  v = tmp;
  return TRUE;
}

BOOL SetZan(CKeyMem& km, const CZanQsk& v) {
  // Serialize also loads and is therefore not const, so storing a const value needs a copy.
  CZanQsk tmp(v);
  CKeyMem::CObAdapter<CZanQsk> a(tmp);
  return km.SetObject(FIG_ZANQSK, a);
}

// the items of the request copied out of a block, in bit order
DWORD GetItems(const CKeyMem& km, const CFigInfo& f) {
  // An item that is absent, or whose pointer is null, is just left out of the result and the
  // others are still read. Asking for FIG_ADDR and FIG_CZCODE in a block that has only the address
  // returns FIG_ADDR.
  DWORD got = 0;
  const DWORD m = f.m_dwMask;
  if ((m & FIG_ADDR) && f.m_pAddr && GetValue(km, FIG_ADDR, *f.m_pAddr)) got |= FIG_ADDR;
  if ((m & FIG_ZSKIDX) && f.m_pZskIdx && GetValue(km, FIG_ZSKIDX, *f.m_pZskIdx)) got |= FIG_ZSKIDX;
  if ((m & FIG_SANFUGO) && f.m_pSanFugo && GetValue(km, FIG_SANFUGO, *f.m_pSanFugo)) got |= FIG_SANFUGO;
  if ((m & FIG_QSKPLACE) && f.m_pQskPlace && GetValue(km, FIG_QSKPLACE, *f.m_pQskPlace)) got |= FIG_QSKPLACE;
  if ((m & FIG_ZANQSK) && f.m_pZanQsk && GetZan(km, *f.m_pZanQsk)) got |= FIG_ZANQSK;
  if ((m & FIG_CZCODE) && f.m_pCzCode && GetValue(km, FIG_CZCODE, *f.m_pCzCode)) got |= FIG_CZCODE;
  if ((m & FIG_3SYABLK) && f.m_p3SyaBlk && GetValue(km, FIG_3SYABLK, *f.m_p3SyaBlk)) got |= FIG_3SYABLK;
  if ((m & FIG_YOUPLACE) && f.m_pYouPlace && GetValue(km, FIG_YOUPLACE, *f.m_pYouPlace)) got |= FIG_YOUPLACE;
  if ((m & FIG_CBNBUNZOKU) && f.m_pCbnBunZoku && GetValue(km, FIG_CBNBUNZOKU, *f.m_pCbnBunZoku)) got |= FIG_CBNBUNZOKU;
  return got;
}

// the items of the request stored into a block, in bit order; FALSE at the first that fails
BOOL SetItems(CKeyMem& km, const CFigInfo& f) {
  const DWORD m = f.m_dwMask;
  // Unlike in GetItems, a set bit with a null pointer is a failure here. Items stored before the
  // failure stay in km, so the caller must not save it after FALSE.
  auto need = [](const void* p) { return p != nullptr; };
  if ((m & FIG_ADDR) && !(need(f.m_pAddr) && SetValue(km, FIG_ADDR, *f.m_pAddr))) return FALSE;
  if ((m & FIG_ZSKIDX) && !(need(f.m_pZskIdx) && SetValue(km, FIG_ZSKIDX, *f.m_pZskIdx))) return FALSE;
  if ((m & FIG_SANFUGO) && !(need(f.m_pSanFugo) && SetValue(km, FIG_SANFUGO, *f.m_pSanFugo))) return FALSE;
  if ((m & FIG_QSKPLACE) && !(need(f.m_pQskPlace) && SetValue(km, FIG_QSKPLACE, *f.m_pQskPlace))) return FALSE;
  if ((m & FIG_ZANQSK) && !(need(f.m_pZanQsk) && SetZan(km, *f.m_pZanQsk))) return FALSE;
  if ((m & FIG_CZCODE) && !(need(f.m_pCzCode) && SetValue(km, FIG_CZCODE, *f.m_pCzCode))) return FALSE;
  if ((m & FIG_3SYABLK) && !(need(f.m_p3SyaBlk) && SetValue(km, FIG_3SYABLK, *f.m_p3SyaBlk))) return FALSE;
  if ((m & FIG_YOUPLACE) && !(need(f.m_pYouPlace) && SetValue(km, FIG_YOUPLACE, *f.m_pYouPlace))) return FALSE;
  if ((m & FIG_CBNBUNZOKU) && !(need(f.m_pCbnBunZoku) && SetValue(km, FIG_CBNBUNZOKU, *f.m_pCbnBunZoku))) return FALSE;
  return TRUE;
}

// The item keys are the mask bits themselves, so shifting one bit through the range visits each
// key; mask bits outside the range are ignored.
void RemoveItems(CKeyMem& km, DWORD mask) {
  for (DWORD bit = FIG_ADDR; bit <= FIG_CBNBUNZOKU; bit <<= 1)
    if (mask & bit) km.Remove(bit);
}

// removes the items from the figure block of that object itself
int RemoveFrom(DEMEXT& ext, DWORD mask) {
  CKeyMem km;
  if (!LoadFigBlock(ext, km)) return 0;
  RemoveItems(km, mask);
  return SaveFigBlock(ext, km) ? 1 : 0;
}

}  // namespace

// This number marks whose blocks are handled: searching, loading and saving all use it, so a block
// stored under another system number is not touched. Without an application object it is 0.
WORD GetAppSysNo() {
  CVApp* app = TlkGetApp();
  return app ? (WORD)app->GetCurSysNo() : 0;
}

BOOL LoadFigBlock(const DEMEXT& ext, CKeyMem& km) {
  DEMEXT_HEAD h;
  // No header or no data counts as success and leaves km as passed in. That lets SetFig start a
  // new block on a fresh object.
  if (!ext.GetHead(h) || h.wSize == 0) return TRUE;
  // Data of another system or code is refused, which keeps SetFig from overwriting it.
  if (h.wSysNo != GetAppSysNo() || h.ulCode != FIG_EXTCODE) return FALSE;
  const DWORD size = ext.GetDataSize();
  // malloc(0) may return null, which would look like a lack of memory, so at least one byte is
  // requested.
  void* p = std::malloc(size ? size : 1);
  if (!p) return FALSE;
  // The tests run left to right, so Attach sees only a complete read whose size agrees with the
  // header. Once it succeeds the buffer belongs to km; on any failure it is freed here.
  if (ext.GetData(p, size) != size || size != h.wSize || !km.Attach(p, FIG_MAXBLOCK, size)) {
    std::free(p);
    return FALSE;
  }
  return TRUE;
}

BOOL SaveFigBlock(DEMEXT& ext, const CKeyMem& km) {
  // An empty block is refused and the object keeps its former data.
  if (km.IsEmpty()) return FALSE;
  const DWORD total = km.GetTotalSize();
  // the header's size field has 16 bits
  if (total > FIG_MAXBLOCK) return FALSE;
  return ext.SetData(DEMEXT_HEAD{(WORD)total, GetAppSysNo(), FIG_EXTCODE}, km.GetBlock(), total);
}

// ---- whole requests

DWORD GetFig(DEMEXT* pExt, CFigInfo& info) {
  const ULONG no = FindFigExt(pExt, GetAppSysNo());
  // This also covers a null pExt, for which FindFigExt returns DEM_NONE, so pExt may be
  // dereferenced below.
  if (no == DEM_NONE) return 0;
  DEMEXT ext(pExt->GetDem(), no);
  CKeyMem km;
  if (!LoadFigBlock(ext, km)) return 0;
  return GetItems(km, info);
}

DWORD GetFig(DEMOBJ* pElm, CFigInfo& info) {
  // The cast gives null both for a null pointer and for an object that is not an element; either
  // way the result is 0.
  DEMELM* elm = dynamic_cast<DEMELM*>(pElm);
  if (!elm || elm->GetExtDataNo() == DEM_NONE) return 0;
  DEMEXT ext(elm->GetDem(), elm->GetExtDataNo());
  if (ext.IsError()) return 0;
  return GetFig(&ext, info);
}

int SetFig(DEMEXT* pExt, const CFigInfo& info) {
  // Works on this very object and does not search below it as GetFig does. It need not be appended
  // yet, which the element overload relies on for a new object.
  if (!pExt || pExt->IsError()) return 0;
  CKeyMem km;
  // The stored items are loaded first so that those outside the mask survive the save.
  if (!LoadFigBlock(*pExt, km)) return 0;
  // the block is saved only when every item went in
  if (!SetItems(km, info)) return 0;
  return SaveFigBlock(*pExt, km) ? 1 : 0;
}

int SetFig(DEMOBJ* pElm, const CFigInfo& info) {
  DEMELM* elm = dynamic_cast<DEMELM*>(pElm);
  if (!elm || !elm->GetDem()) return 0;
  std::unique_ptr<DEMEXT> ext = ElmExt(elm);
  // An existing block is changed where it lies, in the element's own extension object or below it,
  // so the element does not get a second one.
  if (ext->IsAppended()) {
    const ULONG found = SerchExtData(ext.get(), GetAppSysNo(), FIG_EXTCODE);
    if (found != DEM_NONE) {
      // The block is in the object already held, so the change and the flush go through ext and
      // not through a second DEMEXT of the same number.
      if (found == ext->GetNo()) return SetFig(ext.get(), info) && ext->Flush() ? 1 : 0;
      DEMEXT blk(elm->GetDem(), found);
      return SetFig(&blk, info) && blk.Flush() ? 1 : 0;
    }
  }
  // With no block found, the items go into the element's own extension object. If that holds other
  // data, LoadFigBlock refuses and the result is 0.
  if (!SetFig(ext.get(), info)) return 0;
  if (ext->IsAppended()) return ext->Flush() ? 1 : 0;
  // The order matters: the data is set before the object is appended, and the element is linked to
  // its number only afterwards. If the append fails, the element is unchanged.
  if (!ext->Append()) return 0;
  elm->SetExtDataNo(ext->GetNo());
  elm->ExtMode(1);
  return elm->Flush() ? 1 : 0;
}

int RemoveFig(DEMEXT* pExt, DWORD dwMask) {
  const ULONG no = FindFigExt(pExt, GetAppSysNo());
  if (no == DEM_NONE) return 0;
  // A block in pExt itself is left unflushed; the element overload below does that flush.
  if (no == pExt->GetNo()) return RemoveFrom(*pExt, dwMask);
  // a block below the object is a change of its own
  DEMEXT blk(pExt->GetDem(), no);
  return RemoveFrom(blk, dwMask) && blk.Flush() ? 1 : 0;
}

int RemoveFig(DEMOBJ* pElm, DWORD dwMask) {
  DEMELM* elm = dynamic_cast<DEMELM*>(pElm);
  if (!elm || !elm->GetDem()) return 0;
  std::unique_ptr<DEMEXT> ext = ElmExt(elm);
  // For an element without a usable extension object, ElmExt gives one not yet appended, which
  // FindFigExt rejects. The result is then 0 and nothing is added to the model.
  if (!RemoveFig(ext.get(), dwMask)) return 0;
  return ext->Flush() ? 1 : 0;
}

// ---- single items

#define SVYCADFIG_ITEM_IMPL(NAME, BIT, FIELD, GETTYPE, SETTYPE)   \
  int Get##NAME(DEMEXT* pExt, GETTYPE& v) {                       \
    CFigInfo f;                                                   \
    f.m_dwMask = BIT;                                             \
    f.FIELD = &v;                                                 \
    return GetFig(pExt, f) == BIT ? 1 : 0;                        \
  }                                                               \
  int Get##NAME(DEMOBJ* pElm, GETTYPE& v) {                       \
    CFigInfo f;                                                   \
    f.m_dwMask = BIT;                                             \
    f.FIELD = &v;                                                 \
    return GetFig(pElm, f) == BIT ? 1 : 0;                        \
  }                                                               \
  int Set##NAME(DEMEXT* pExt, SETTYPE v) {                        \
    GETTYPE copy(v);                                              \
    CFigInfo f;                                                   \
    f.m_dwMask = BIT;                                             \
    f.FIELD = &copy;                                              \
    return SetFig(pExt, f);                                       \
  }                                                               \
  int Set##NAME(DEMOBJ* pElm, SETTYPE v) {                        \
    GETTYPE copy(v);                                              \
    CFigInfo f;                                                   \
    f.m_dwMask = BIT;                                             \
    f.FIELD = &copy;                                              \
    return SetFig(pElm, f);                                       \
  }                                                               \
  int Remove##NAME(DEMEXT* pExt) { return RemoveFig(pExt, BIT); } \
  int Remove##NAME(DEMOBJ* pElm) { return RemoveFig(pElm, BIT); }

// Each use defines six functions: get, set and remove, for an extension object and for an element.
// A getter returns 1 only when the result mask equals its bit, so a missing item gives 0. A setter
// points the request at a local copy, since the same pointer fields serve for reading and a const
// argument could not be bound to them.
SVYCADFIG_ITEM_IMPL(Addr, FIG_ADDR, m_pAddr, ULONG, ULONG)
SVYCADFIG_ITEM_IMPL(ZskIdx, FIG_ZSKIDX, m_pZskIdx, BYTE, BYTE)
SVYCADFIG_ITEM_IMPL(SanFugo, FIG_SANFUGO, m_pSanFugo, WORD, WORD)
SVYCADFIG_ITEM_IMPL(QskPlace, FIG_QSKPLACE, m_pQskPlace, CQskPlace, const CQskPlace&)
SVYCADFIG_ITEM_IMPL(ZanQsk, FIG_ZANQSK, m_pZanQsk, CZanQsk, const CZanQsk&)
SVYCADFIG_ITEM_IMPL(CzCode, FIG_CZCODE, m_pCzCode, ULONG, ULONG)
SVYCADFIG_ITEM_IMPL(3SyaBlk, FIG_3SYABLK, m_p3SyaBlk, C3SyaBlk, const C3SyaBlk&)
SVYCADFIG_ITEM_IMPL(YouPlace, FIG_YOUPLACE, m_pYouPlace, CYouPlace, const CYouPlace&)
SVYCADFIG_ITEM_IMPL(CbnBunZoku, FIG_CBNBUNZOKU, m_pCbnBunZoku, CCbnBunZoku, const CCbnBunZoku&)
#undef SVYCADFIG_ITEM_IMPL

}  // namespace SvyCadFig
