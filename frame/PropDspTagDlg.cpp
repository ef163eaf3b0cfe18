/*
 * Shows the four filter tabs of a dockable pane and tells the parent which one is chosen. A user's
 * choice goes from OnSelChange into the profile and on through Report; CreateTabs and
 * UpdateTabIndex select by code and call Report themselves. Part documents and other documents
 * each have their own remembered index. At the side positions a click on the chosen tab also folds
 * the docked pane to a narrow strip or opens it again, for which OnClickTab relies on a flag that
 * OnSelChange set just before.
 */
#include "frame/PropDspTagDlg.h"

#include "documents/CVSvyPartDocument.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVBasePane.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CWinApp.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(PropDspTagDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(PropDspTagDlg, CVfxDialog)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_NOTIFY(NM_CLICK, PropDspTagDlg::IDC_TAB, &PropDspTagDlg::OnClickTab)
ON_NOTIFY(TCN_SELCHANGE, PropDspTagDlg::IDC_TAB, &PropDspTagDlg::OnSelChange)
END_MESSAGE_MAP()

int DrawSwBarTabIndex(LPCSTR lpszKey, int nDefault) {
  CWinApp* app = AfxGetApp();
  const int n = app ? (int)app->GetProfileInt(DRAWSWBAR_SECTION, lpszKey, nDefault) : nDefault;
  // a user-edited index outside the tabs takes the default
  return n >= 0 && n <= 3 ? n : nDefault;
}

namespace {

const char* const kTabs[4] = {"基本", "ﾚｲﾔ", "色", "幅"};
// below this width the pane shows only its tab buttons
constexpr int kFoldedWidth = 50;
constexpr int kUnfoldedWidth = 226;

bool PartActive(CVDocument* doc) { return doc && doc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)); }

}  // namespace

PropDspTagDlg::PropDspTagDlg(CWnd* pParent, int nTabPos) : CVfxDialog(IDD, pParent), m_nTabPos(nTabPos) {
  if (CWinApp* app = AfxGetApp()) {
    m_crTab = (COLORREF)app->GetProfileInt(DRAWSWBAR_SECTION, "TabColor", 0xFFFFFF);
    // 0 means that no unfolded width is known yet; OnClickTab then opens the pane at 226.
    m_nWideWidth = (int)app->GetProfileInt(DRAWSWBAR_SECTION, "SepWith", 0);
  }
  m_images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 10);
  for (int i = 0; i < 4; ++i) {
    m_hIcons[i] = (HICON)::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(501 + i), IMAGE_ICON, 16, 16, LR_SHARED);
    if (m_hIcons[i]) m_images.Add(m_hIcons[i]);
  }
}

PropDspTagDlg::~PropDspTagDlg() = default;

BOOL PropDspTagDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  CreateTabs(m_nTabPos);
  return TRUE;
}

int PropDspTagDlg::CreateTabs(int nTabPos) {
  m_nTabPos = nTabPos;
  int index = DrawSwBarTabIndex("TabIndex", 0);
  if (m_pTab && m_pTab->GetSafeHwnd()) {
    // On a rebuild the current tab is read before the old control goes, so a change of position
    // keeps the user's choice; the profile counts only the first time.
    index = m_pTab->GetCurSel();
    m_pTab->DestroyWindow();
  }
  m_pTab = std::make_unique<CTabCtrl>();
  CRect client;
  GetClientRect(&client);
  const bool vertical = nTabPos == 1 || nTabPos == 2;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (vertical) style |= WS_VISIBLE | TCS_BUTTONS | TCS_VERTICAL | (nTabPos == 2 ? TCS_RIGHT : 0);
  if (!m_pTab->Create(style, client, this, IDC_TAB)) {
    m_pTab.reset();
    return 0;
  }
  if (CFont* font = TlkGetDefaultGUIFont()) m_pTab->SetFont(font, FALSE);
  if (vertical) {
    m_pTab->SetImageListHandle(m_images.GetSafeHandle());
    m_pTab->SetItemSize(CSize(client.Height() / 3 - 5, 24));
    m_pTab->SetMinTabWidth(64);
  }
  for (int i = 0; i < 4; ++i) {
    if (vertical) m_pTab->InsertItem(TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, i, svy::Utf8ToCp932(kTabs[i]).c_str(), i, 0);
    else m_pTab->InsertItem(TCIF_TEXT | TCIF_PARAM, i, svy::Utf8ToCp932(kTabs[i]).c_str(), 0, 0);
  }
  m_pTab->ShowWindow(SW_SHOW);
  if (index < 0 || index > 3) index = 0;
  // Selecting by code sends no TCN_SELCHANGE, so the parent would not learn of the tab without the
  // Report that follows.
  m_pTab->SetCurSel(index);
  Report(index);
  return 1;
}

void PropDspTagDlg::Report(int nIndex) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_DRAWSWBAR_SELTAB, 0, (LPARAM)nIndex);
}

int PropDspTagDlg::GetExtent() const {
  if (!m_pTab || !m_pTab->GetSafeHwnd() || m_pTab->GetItemCount() == 0) return 0;
  CRect c, i;
  m_pTab->GetClientRect(&c);
  m_pTab->GetItemRect(0, &i);
  const DWORD style = m_pTab->GetStyle();
  // Vertical is tested first because TCS_RIGHT and TCS_BOTTOM are the same bit. The extent runs
  // from the outer edge to the far side of tab 0: for left tabs whose first item ends at x 26 it
  // is 26.
  if (style & TCS_VERTICAL) return (style & TCS_RIGHT) ? c.right - i.left : i.right - c.left;
  if (style & TCS_BOTTOM) return c.bottom - i.top;
  return i.bottom - c.top;
}

void PropDspTagDlg::UpdateTabIndex() {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc || !m_pTab || !m_pTab->GetSafeHwnd()) return;
  const int index = PartActive(doc) ? DrawSwBarTabIndex("TabIndex", 0) : DrawSwBarTabIndex("TabIndexCad", 1);
  if (index == m_pTab->GetCurSel()) return;
  m_pTab->SetCurSel(index);
  Report(index);
}

void PropDspTagDlg::OnSelChange(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  // Set even when the handler leaves early below, since the click notification follows in either
  // case.
  m_bSelChanged = true;
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc || !m_pTab) return;
  const int index = m_pTab->GetCurSel();
  if (CWinApp* app = AfxGetApp())
    app->WriteProfileInt(DRAWSWBAR_SECTION, PartActive(doc) ? "TabIndex" : "TabIndexCad", index);
  Report(index);
}

void PropDspTagDlg::OnSize(UINT nType, int cx, int cy) {
  if (m_pTab && m_pTab->GetSafeHwnd()) m_pTab->MoveWindow(0, 0, cx, cy);
  CVfxDialog::OnSize(nType, cx, cy);
}

void PropDspTagDlg::OnDestroy() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(DRAWSWBAR_SECTION, "TabColor", (int)m_crTab);
  for (HICON& h : m_hIcons) {
    if (h) ::DestroyIcon(h);
    h = nullptr;
  }
  if (m_pTab && m_pTab->GetSafeHwnd()) m_pTab->DestroyWindow();
  m_pTab.reset();
  CVfxDialog::OnDestroy();
}

void PropDspTagDlg::OnClickTab(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  const bool changed = m_bSelChanged;
  // The flag is consumed at once, so an early return below cannot leave it standing for a later
  // click.
  m_bSelChanged = false;
  if ((m_nTabPos != 1 && m_nTabPos != 2) || !m_pTab) return;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVBasePane* pane = frame ? frame->PSvyDrawSwBar() : nullptr;
  if (!pane || !pane->GetSafeHwnd()) return;
  const DWORD align = pane->GetCurrentAlignment();
  if (!pane->IsDocked() || !(align & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))) return;
  TCHITTESTINFO hit{};
  ::GetCursorPos(&hit.pt);
  m_pTab->ScreenToClient(&hit.pt);
  const int tab = m_pTab->HitTest(&hit);
  CRect wnd;
  pane->GetWindowRect(&wnd);
  const int w = wnd.Width();
  // A wide pane folds only on a click on the tab that was already chosen; a click that just
  // changed the tab, or one beside the tabs, ends here. A folded pane opens on either.
  if (w >= kFoldedWidth && (changed || tab != m_pTab->GetCurSel())) return;
  int width = 0;
  if (w >= kFoldedWidth) {
    m_nWideWidth = w;
    CRect first;
    m_pTab->GetItemRect(0, &first);
    // With a pane 200 wide and a first tab of 24, 200 is remembered and the pane goes to 34; the
    // next click finds 34 below 50 and brings 200 back.
    width = first.Width() + 10;
  } else {
    width = m_nWideWidth > kFoldedWidth ? m_nWideWidth : kUnfoldedWidth;
  }
  // docked again on the same side at the new width
  pane->SetDockSize(width);
  pane->SetWindowPos(nullptr, 0, 0, width, wnd.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->RecalcLayout();
}
