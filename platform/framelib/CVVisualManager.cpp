/*
 * Keeps one visual manager current and changes its look in place; the look picks the bar colour
 * from a fixed table.
 */
#include "framelib/CVVisualManager.h"

#include "framelib/CVBaseToolBar.h"

IMPLEMENT_DYNCREATE(CVVisualManager, CMFCVisualManager)

COLORREF CVVisualManager::GetLookColor(int nLook) {
  static const COLORREF kColors[VLOOK_COUNT] = {
      RGB(240, 240, 240),  // standard
      RGB(214, 227, 242),  // blue
      RGB(225, 228, 232),  // silver
      RGB(83, 83, 83),     // black
      RGB(218, 238, 243),  // aqua
  };
  return nLook >= 0 && nLook < VLOOK_COUNT ? kColors[nLook] : kColors[VLOOK_STANDARD];
}

CVVisualManager* CVVisualManager::SetTo(int nLook) {
  auto* cur = dynamic_cast<CVVisualManager*>(GetInstance());
  // Only a manager of another class is replaced, so repeated calls go on using the same object.
  if (!cur) {
    SetDefaultManager(RUNTIME_CLASS(CVVisualManager));
    cur = static_cast<CVVisualManager*>(GetInstance());
  }
  // A look of 7 becomes VLOOK_STANDARD, the same fallback as in GetLookColor.
  cur->m_nLook = nLook >= 0 && nLook < VLOOK_COUNT ? nLook : VLOOK_STANDARD;
  InvalidateNolockedToolBars();
  for (CMFCToolBar* bar : CMFCToolBar::GetAllToolBars())
    if (bar->IsLocked() && bar->GetSafeHwnd()) bar->Invalidate();
  return cur;
}
