#include "framelib/CVPartMngBar.h"

#include "gdi/CDC.h"

IMPLEMENT_DYNAMIC(CVPartMngBar, CWnd)

namespace {
const char kBarClass[] = "SvyPartMngBar";

void RegisterBarClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kBarClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CVPartMngBar::CVPartMngBar() = default;

CVPartMngBar::~CVPartMngBar() = default;

BOOL CVPartMngBar::Create(CWnd* pParent, UINT nID) {
  RegisterBarClass();
  if (!CWnd::CreateEx(0, kBarClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100,
                      pParent ? pParent->GetSafeHwnd() : nullptr, (HMENU)(UINT_PTR)nID, nullptr))
    return FALSE;
  for (int t = 0; t < kViewTypes; ++t) {
    auto v = std::make_unique<CVPartMngView>();
    if (!v->CreateEx(0, kBarClass, "", WS_CHILD | (t == m_nActiveType ? WS_VISIBLE : 0), 0, 0, 100, 100, GetSafeHwnd(),
                     (HMENU)(UINT_PTR)(100 + t), nullptr))
      return FALSE;
    m_views[t] = std::move(v);
  }
  return TRUE;
}

CVPartMngView* CVPartMngBar::GetView(int nType) const {
  auto it = m_views.find(nType);
  return it == m_views.end() ? nullptr : it->second.get();
}

BOOL CVPartMngBar::SetActiveViewType(int nType) {
  CVPartMngView* v = GetView(nType);
  if (!v || !v->GetSafeHwnd()) return FALSE;
  for (auto& [t, view] : m_views)
    if (view->GetSafeHwnd()) view->ShowWindow(t == nType ? SW_SHOWNOACTIVATE : SW_HIDE);
  m_nActiveType = nType;
  return TRUE;
}

void CVPartMngBar::DrawPartState(CDC* pDC, const RECT& rcCell, DWORD dwPartAddr) {
  m_dwLastDrawn = dwPartAddr;
  if (!pDC) return;
  // a small square at the cell's left, its colour from the part's address bits
  int h = rcCell.bottom - rcCell.top, s = h > 4 ? h - 4 : h;
  COLORREF c = (dwPartAddr & 1) ? RGB(0, 160, 0) : RGB(160, 160, 160);
  pDC->FillSolidRect(rcCell.left + 2, rcCell.top + (h - s) / 2, s, s, c);
}
