// The device context of a document view: the view window's client area, for drawing over
// what the view shows between two of its repaints (marks of selected objects, for instance).
// The context's state is saved when it is made and given back before it is released.
#pragma once
#include <utility>

#include "gdi/CDC.h"

class CVDocViewDC : public CClientDC {
 public:
  explicit CVDocViewDC(HWND hWnd);
  template <class V, class = decltype(std::declval<V*>()->GetSafeHwnd())>
  explicit CVDocViewDC(V* view) : CVDocViewDC(view ? (HWND)view->GetSafeHwnd() : HWND(nullptr)) {}
  ~CVDocViewDC() override;

 private:
  int m_saved = 0;
};
