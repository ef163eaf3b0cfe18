/*
 * Keeps drawing objects by raw pointer until it deletes them, and widens one shared extent as each
 * is appended.
 */
#include "partdrawing/TPartzuObjectSet.h"

#include "partdrawing/TPartzuObject.h"

TPartzuObjectSet::TPartzuObjectSet() : m_rect(RECTX::Empty()) { m_objs.SetSize(0, 10); }

TPartzuObjectSet::~TPartzuObjectSet() {
  for (INT_PTR i = 0; i < m_objs.GetSize(); ++i) delete static_cast<TPartzuObject*>(m_objs[i]);
}

int TPartzuObjectSet::Append(TPartzuObject* pObj) {
  if (!pObj) return 0;
  m_objs.Add(pObj);
  pObj->MakeArea(m_rect);
  return 1;
}
