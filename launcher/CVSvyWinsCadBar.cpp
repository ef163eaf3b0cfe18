/*
 * Wraps the palette dialog in a dockable pane and fits one to the other. The pane window is made
 * first and the palette inside it, so size and show messages can arrive while there is no palette
 * yet. The frame's snap, attribute and tooltip notices are handed on only when a palette exists.
 * Two sizes are kept: the one needed around the palette and the last one used while floating.
 */
#include "launcher/CVSvyWinsCadBar.h"

#include "frame/SvyBarState.h"
#include "frame/SvyPaneDialog.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsCadDlg.h"
#include "mfc/CSettingsStore.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNCREATE(CVSvyWinsCadBar, CVBasePane)

BEGIN_MESSAGE_MAP(CVSvyWinsCadBar, CVBasePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

constexpr char kStateKey[] = "VSvyWinsCadBar";
constexpr DWORD kPaneStyle = 0x56002848;
constexpr int kMargin = 2;
// The survey CAD document's system.
constexpr UINT kCadSysNo = 4;

}  // namespace

CVSvyWinsCadBar::CVSvyWinsCadBar() { m_bDisableAnimation = TRUE; }

CVSvyWinsCadBar::~CVSvyWinsCadBar() = default;

int CVSvyWinsCadBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Any base result but -1 becomes 0, because -1 makes MFC destroy the new window.
  return CVBasePane::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

int CVSvyWinsCadBar::CreateSvyWinsCadBar(CWnd* pParent) {
  if (!Create(SJIS("ZARPH CADメニュー"), pParent, CSize(320, 400), TRUE, kPaneID, kPaneStyle, AFX_CBRS_REGULAR_TABS,
              AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE))
    return 0;
  if (m_pDlg) {
    // The window goes while the dialog object is still whole, so its overridden handlers can still
    // run.
    if (m_pDlg->GetSafeHwnd()) m_pDlg->DestroyWindow();
    m_pDlg.reset();
  }
  m_pDlg = std::make_unique<CVSvyWinsCadDlg>(this);
  if (!m_pDlg->CreatePalette()) {
    // The palette is dropped before the pane's window, so messages sent during the destruction
    // find no palette.
    m_pDlg.reset();
    DestroyWindow();
    return 0;
  }
  m_szNeed = SvyPaneSizeAround(this, m_pDlg.get(), kMargin);
  PlaceDlg();
  m_pDlg->ShowWindow(SW_SHOW);
  // Set last, so it replaces any size OnSize stored during creation.
  m_szFloat = m_szNeed;
  return 1;
}

void CVSvyWinsCadBar::PlaceDlg() { SvyPlacePaneDialog(this, m_pDlg.get(), kMargin); }

void CVSvyWinsCadBar::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  // A docked size is not kept, since OnBeforeFloat would then float the pane at it.
  if (IsFloating()) m_szFloat = CSize(cx, cy);
  PlaceDlg();
}

void CVSvyWinsCadBar::OnShowWindow(BOOL bShow, UINT nStatus) {
  if (m_pDlg && m_pDlg->GetSafeHwnd()) m_pDlg->ShowToolWnds(bShow);
  CVBasePane::OnShowWindow(bShow, nStatus);
}

// Left empty so the base pane's own handling of a right click does not run.
void CVSvyWinsCadBar::OnContextMenu(CWnd*, CPoint) {}

void CVSvyWinsCadBar::AcitveToolWnd() {
  if (m_pDlg) m_pDlg->OpenFloatingToolWnds();
}

void CVSvyWinsCadBar::SnapModeChanged(WORD wMode, WORD wFlags) {
  if (m_pDlg) m_pDlg->SetSnapStates(wMode, wFlags);
}

void CVSvyWinsCadBar::UpdateGraphicData() {
  if (m_pDlg) m_pDlg->UpdateAttrButtons();
}

void CVSvyWinsCadBar::UpdateToolTip() {
  if (m_pDlg) m_pDlg->UpdateToolTip();
}

BOOL CVSvyWinsCadBar::OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) {
  const BOOL ok = CVBasePane::OnBeforeFloat(rectFloat, dockMethod);
  // Only the far edges move: with left at 100 and a width of 320, right becomes 420.
  rectFloat.right = rectFloat.left + m_szFloat.cx;
  rectFloat.bottom = rectFloat.top + m_szFloat.cy;
  return ok;
}

void CVSvyWinsCadBar::GetMinSize(CSize& size) const {
  // The frame's switch that raises a pane to its needed size is not kept by the survey
  // frame yet, so the base's minimum stands.
  CVBasePane::GetMinSize(size);
}

int CVSvyWinsCadBar::AllowShowOnPaneMenu() const {
  CVDocument* doc = TlkGetActiveDocument();
  return doc && doc->GetSysNo() == kCadSysNo ? 1 : 0;
}

BOOL CVSvyWinsCadBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvyLoadBarState(GetProfileSectionA(lpszProfileName, nIndex, uiID, kStateKey),
                         [&] { return CVBasePane::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvyWinsCadBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSectionA(lpszProfileName, nIndex, uiID, kStateKey),
                         [&] { return CVBasePane::SaveState(lpszProfileName, nIndex, uiID); });
}
