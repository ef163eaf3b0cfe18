// A table from a 32-bit key (a part number or a coordinate-point address) to the key's
// drawing objects: an outer 16-bit table by the key's high half whose entries are inner
// 16-bit tables by its low half. The table owns the object sets it holds.
#pragma once
#include "partdrawing/TFlatTbl16.h"
#include "win32/WinTypes.h"

class DemDrawData;
class SVYPZJKN;
class TPartzuObjectSet;
class TSvyPartzuDB;

class TFlatTbl32 {
 public:
  TFlatTbl32() = default;
  TFlatTbl32(const TFlatTbl32&) = delete;
  TFlatTbl32& operator=(const TFlatTbl32&) = delete;
  // deletes every object set and the inner tables
  virtual ~TFlatTbl32();

  // Every part the store draws, in ascending number.
  virtual void DrawAllPart(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, int nMode);
  // Every point the store draws, in ascending address.
  virtual void DrawAllZa(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, DemDrawData* pDrawData);

  TPartzuObjectSet* Get(DWORD key) const;
  // 1, or 0 when an inner table or page cannot be made; storing null clears the entry
  int Set(DWORD key, TPartzuObjectSet* pSet);
  int Has(DWORD key) const { return Get(key) != nullptr; }

 protected:
  // Calls fn(key, set) for every entry in ascending key order.
  template <class Fn>
  void ForEach(Fn fn) {
    m_outer.ResetIterator();
    TFlatTbl16::ENTRY e;
    WORD hi;
    while (m_outer.GetNext(e, hi)) {
      auto* inner = reinterpret_cast<TFlatTbl16*>(e);
      inner->ResetIterator();
      TFlatTbl16::ENTRY v;
      WORD lo;
      while (inner->GetNext(v, lo)) fn(((DWORD)hi << 16) | lo, reinterpret_cast<TPartzuObjectSet*>(v));
    }
  }

  TFlatTbl16 m_outer;
};
