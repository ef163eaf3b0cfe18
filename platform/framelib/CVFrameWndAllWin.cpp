// The main frame's drawings into its all-window pane from outside a repaint.
#include "framelib/CVAllWinPane.h"
#include "framelib/CVFrameWnd.h"
#include "gdi/CDC.h"

namespace {

CVAllWinPane* AllWinPane(const std::vector<CBasePane*>& panes) {
  for (CBasePane* p : panes)
    if (p && p->IsKindOf(RUNTIME_CLASS(CVAllWinPane))) return static_cast<CVAllWinPane*>(p);
  return nullptr;
}

}  // namespace

DWORD CVFrameWnd::GetAllWinPaneDrawOption() const {
  const CVAllWinPane* pane = AllWinPane(m_panes);
  return pane ? pane->GetDrawOption() : 0;
}

void CVFrameWnd::DrawAllWinPaneZoomRect(CDC* pDC) {
  const CVAllWinPane* pane = AllWinPane(m_panes);
  RECT r;
  if (!pDC || !pane || !pane->GetZoomRect(r)) return;
  // inverted, so that the second call takes the first away
  const int rop = pDC->SetROP2(R2_NOT);
  CGdiObject* brush = pDC->SelectStockObject(NULL_BRUSH);
  pDC->Rectangle(&r);
  if (brush) pDC->SelectObject(brush);
  pDC->SetROP2(rop);
}
