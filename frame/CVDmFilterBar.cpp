/*
 * Wraps the DM filter dialog in a dockable pane and answers filter queries through it, with a
 * fixed answer when there is no dialog. CreateDmFilterBar has to run first: it makes the pane
 * window, then the dialog inside it, and measures the size that later serves as minimum size and
 * first floating size. From then on each resize places the dialog again. Saving and loading keep
 * the main frame's display mode in the pane's own section, before the base class handles its part
 * of the layout.
 */
#include "frame/CVDmFilterBar.h"

#include "documents/CVSvyCadDocument.h"
#include "frame/SvyBarState.h"
#include "frame/SvyPaneDialog.h"
#include "frame/CVDmFilterDlg.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "mfc/CSettingsStore.h"
#include "win32/Mbcs.h"

SVY_IMPLEMENT_SERIAL(CVDmFilterBar, CVBasePane, 1)

BEGIN_MESSAGE_MAP(CVDmFilterBar, CVBasePane)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

constexpr char kStateKey[] = "VDmFilterBar";
// child, visible, clip siblings and children, top alignment with bottom border,
// multi-float and hide-in-place
constexpr DWORD kPaneStyle = 0x56002848;
// Passed both when the pane size is measured around the dialog and when the dialog is placed, so
// the two agree.
constexpr int kMargin = 2;
// the height a docked pane's caption takes above the dialog
constexpr int kDockedCaption = 29;

}  // namespace

CVDmFilterBar::CVDmFilterBar() = default;

CVDmFilterBar::~CVDmFilterBar() {
  // the documents' filter must not reach a pane that is gone
  if (SvyGetCurDmFilterBar() == this) SvySetCurDmFilterBar(nullptr);
}

int CVDmFilterBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CVBasePane::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CVDmFilterBar::OnDestroy() { CVBasePane::OnDestroy(); }

void CVDmFilterBar::OnPaint() { CVBasePane::OnPaint(); }

void CVDmFilterBar::OnShowWindow(BOOL bShow, UINT nStatus) { CVBasePane::OnShowWindow(bShow, nStatus); }

int CVDmFilterBar::CreateDmFilterBar(CWnd* pParent) {
  if (!Create(SJIS("ＤＭフィルタ"), pParent, CSize(320, 400), TRUE, kPaneID, kPaneStyle, AFX_CBRS_REGULAR_TABS,
              AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE))
    return 0;
  // A dialog left by an earlier call loses its window before its object is freed and replaced.
  if (m_pDlg) {
    if (m_pDlg->GetSafeHwnd()) m_pDlg->DestroyWindow();
    m_pDlg.reset();
  }
  m_pDlg = std::make_unique<CVDmFilterDlg>(this);
  if (!m_pDlg->CreateFilterDlg()) {
    // The dialog object goes before the pane window, so a failed call leaves neither behind and
    // the null checks in the other methods take over.
    m_pDlg.reset();
    DestroyWindow();
    return 0;
  }
  m_szDlg = SvyPaneSizeAround(this, m_pDlg.get(), kMargin);
  PlaceDlg();
  m_pDlg->ShowWindow(SW_SHOW);
  // Until the user resizes a floating pane, it floats at the size measured around the dialog.
  m_szFloat = m_szDlg;
  return 1;
}

void CVDmFilterBar::PlaceDlg() { SvyPlacePaneDialog(this, m_pDlg.get(), kMargin); }

void CVDmFilterBar::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  // Only floating sizes are remembered, so docking does not overwrite the size that OnBeforeFloat
  // restores.
  if (IsFloating()) m_szFloat = CSize(cx, cy);
  PlaceDlg();
}

void CVDmFilterBar::SetDocument(CVDocument* pDoc) {
  if (m_pDlg) m_pDlg->SetDocument(pDoc);
}

const CVDocument* CVDmFilterBar::GetDocument() const { return m_pDlg ? m_pDlg->GetDocument() : nullptr; }

int CVDmFilterBar::IsFilterCheck(CVDocument* pDoc, DEMELM* pElm, int bDraw, int bSelect, int bExport) const {
  return m_pDlg ? m_pDlg->IsFilterCheck(pDoc, pElm, bDraw, bSelect, bExport) : 1;
}

int CVDmFilterBar::IsFilterCheck(DEMELM*, int, int, int) const { return 1; }

// Without a dialog nothing is filtered, so the kind counts as drawn.
int CVDmFilterBar::GetBaseDrawFilter(UINT nID) const { return m_pDlg ? m_pDlg->GetBaseDrawFilter(nID) : 1; }

int CVDmFilterBar::SetBaseDrawFilter(UINT nID, int bOn) { return m_pDlg ? m_pDlg->SetBaseDrawFilter(nID, bOn) : 0; }

int CVDmFilterBar::GetStopFilter() const { return m_pDlg ? m_pDlg->GetStopFilter() : 0; }

void CVDmFilterBar::OnChangeDmCodeRec() {
  if (m_pDlg) m_pDlg->OnChangeDmCodeRec();
}

int CVDmFilterBar::OnChangeDmSelector(const CString&) { return 0; }

BOOL CVDmFilterBar::OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) {
  const BOOL ok = CVBasePane::OnBeforeFloat(rectFloat, dockMethod);
  // The base class chooses the position; only the extent is replaced. With left at 100 and a
  // remembered width of 320, right becomes 420.
  rectFloat.right = rectFloat.left + m_szFloat.cx;
  rectFloat.bottom = rectFloat.top + m_szFloat.cy;
  return ok;
}

void CVDmFilterBar::GetMinSize(CSize& size) const {
  CVBasePane::GetMinSize(size);
  if (!SvyGetMainFrame() || !CVSvyFrameWnd::IsEnablePaneMinSize()) return;
  // The base minimum is only ever raised. A dialog height of 400 gives at least 400 floating and
  // 429 docked, since the caption is added afterwards.
  size.cx = std::max(size.cx, m_szDlg.cx);
  size.cy = std::max(size.cy, m_szDlg.cy);
  if (IsDocked()) size.cy += kDockedCaption;
}

BOOL CVDmFilterBar::AllowShowOnPaneMenu() const {
  // the frame's own rule for this pane comes with its layout hooks; until then it is offered
  // whenever the survey frame is the main window
  return SvyGetMainFrame() ? TRUE : FALSE;
}

BOOL CVDmFilterBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  const CString section = GetProfileSectionA(lpszProfileName, nIndex, uiID, kStateKey);
  {
    // Opened read-only in the user's own settings. The inner block closes the store before the
    // base class loads its state.
    CSettingsStore store(FALSE, TRUE);
    if (!store.Open(section)) return FALSE;
    int version = 0;
    // A missing value leaves version at 0, which passes the check below. The 1 that SaveState
    // writes passes too, while 0x00010000 would end the load here with success and without the
    // base class.
    store.Read("Version", version);
    // a layout of a later kind is left alone
    if (((DWORD)version >> 16) != 0) return TRUE;
    int mode = 0;
    if (CVSvyFrameWnd* frame = SvyGetMainFrame(); frame && store.Read("ShowDmFilterMode", mode))
      frame->SetShowDmFilterMode(mode);
  }
  return CVBasePane::LoadState(lpszProfileName, nIndex, uiID);
}

BOOL CVDmFilterBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  const CString section = GetProfileSectionA(lpszProfileName, nIndex, uiID, kStateKey);
  {
    CSettingsStore store(FALSE, FALSE);
    // If the key cannot be created, these two values are skipped but the base class still saves
    // the layout.
    if (store.CreateKey(section)) {
      store.Write("Version", 1);
      if (CVSvyFrameWnd* frame = SvyGetMainFrame()) store.Write("ShowDmFilterMode", frame->GetShowDmFilterMode());
    }
  }
  return CVBasePane::SaveState(lpszProfileName, nIndex, uiID);
}
