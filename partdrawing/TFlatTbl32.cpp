/*
 * Reaches an object set in two steps, the key's high half choosing an inner table and its low half
 * the entry: 0x00020005 is entry 5 of inner table 2. Drawing walks both levels and leaves to the
 * store whether and how each key is drawn.
 */
#include "partdrawing/TFlatTbl32.h"

#include <new>

#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TSvyPartzuDB.h"

TFlatTbl32::~TFlatTbl32() {
  m_outer.ResetIterator();
  TFlatTbl16::ENTRY e;
  WORD hi;
  while (m_outer.GetNext(e, hi)) {
    auto* inner = reinterpret_cast<TFlatTbl16*>(e);
    inner->ResetIterator();
    TFlatTbl16::ENTRY v;
    WORD lo;
    while (inner->GetNext(v, lo)) {
      delete reinterpret_cast<TPartzuObjectSet*>(v);
      inner->Set(lo, 0);
    }
    delete inner;
  }
}

TPartzuObjectSet* TFlatTbl32::Get(DWORD key) const {
  auto* inner = reinterpret_cast<TFlatTbl16*>(m_outer.Get((WORD)(key >> 16)));
  return inner ? reinterpret_cast<TPartzuObjectSet*>(inner->Get((WORD)key)) : nullptr;
}

// Storing over an entry does not delete the set that was there.
int TFlatTbl32::Set(DWORD key, TPartzuObjectSet* pSet) {
  auto* inner = reinterpret_cast<TFlatTbl16*>(m_outer.Get((WORD)(key >> 16)));
  if (!inner) {
    inner = new (std::nothrow) TFlatTbl16;
    if (!inner) return 0;
    if (!m_outer.Set((WORD)(key >> 16), reinterpret_cast<TFlatTbl16::ENTRY>(inner))) {
      // Nothing else refers to the new inner table yet, so it must be freed here.
      delete inner;
      return 0;
    }
  }
  return inner->Set((WORD)key, reinterpret_cast<TFlatTbl16::ENTRY>(pSet));
}

void TFlatTbl32::DrawAllPart(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, int /*nMode*/) {
  // The walk uses the tables' own iterators, so nothing called from it may start another walk over
  // this table.
  ForEach([&](DWORD key, TPartzuObjectSet*) {
    int sel = 0;
    if (pDB->IsDrawPart(key, pJkn, &sel)) pDB->DrawPart(key, pJkn, sel);
  });
}

void TFlatTbl32::DrawAllZa(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, DemDrawData* /*pDrawData*/) {
  ForEach([&](DWORD key, TPartzuObjectSet*) {
    int sel = 0;
    // The switch that allows the drawing is also handed on to DrawZa.
    if (int sw = pDB->IsDrawZa(key, pJkn, &sel)) pDB->DrawZa(key, pJkn, (BYTE)sw, sel);
  });
}
