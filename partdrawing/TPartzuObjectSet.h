// The drawing objects of one part or one coordinate point, with the extent they cover.
#pragma once
#include "geometry/RECTX.h"
#include "mfc/CPtrArray.h"

class TPartzuObject;

class TPartzuObjectSet {
 public:
  TPartzuObjectSet();
  TPartzuObjectSet(const TPartzuObjectSet&) = delete;
  TPartzuObjectSet& operator=(const TPartzuObjectSet&) = delete;
  // deletes every object
  ~TPartzuObjectSet();

  // Takes the object and grows the extent by it; 0 for a null object.
  int Append(TPartzuObject* pObj);
  // an index outside the set throws the class library's invalid-argument exception
  TPartzuObject* Get(int i) const { return static_cast<TPartzuObject*>(m_objs.GetAt(i)); }
  int GetNum() const { return (int)m_objs.GetSize(); }

  RECTX m_rect;  // starts empty

 private:
  CPtrArray m_objs;
};
