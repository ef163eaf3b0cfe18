/*
 * Hosts a dialog inside a dockable pane and passes data set-up, database events and look changes
 * on to it. CreateSvyWinsBar must succeed first; without a dialog the forwarding methods do
 * nothing. The pane keeps two sizes: the one the dialog needs, which sets the minimum, and the
 * last floating one, which is used when the pane floats again.
 */
#include "launcher/CVSvyWinsBar.h"

#include "frame/SvyBarState.h"
#include "frame/SvyPaneDialog.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsDlg.h"
#include "mfc/CSettingsStore.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNCREATE(CVSvyWinsBar, CVBasePane)

BEGIN_MESSAGE_MAP(CVSvyWinsBar, CVBasePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

constexpr char kStateKey[] = "VSvyWinsBar";
constexpr DWORD kPaneStyle = 0x56002848;
constexpr int kMargin = 2;
// The survey CAD document's system.
constexpr UINT kCadSysNo = 4;

}  // namespace

CVSvyWinsBar::CVSvyWinsBar() { m_bDisableAnimation = TRUE; }

CVSvyWinsBar::~CVSvyWinsBar() = default;

int CVSvyWinsBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  return CVBasePane::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

int CVSvyWinsBar::CreateSvyWinsBar(CWnd* pParent) {
  if (!Create(SJIS("ZARPHメニュー"), pParent, CSize(320, 400), TRUE, kPaneID, kPaneStyle, AFX_CBRS_REGULAR_TABS,
              AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE))
    return 0;
  // On a repeated call the old dialog's window is destroyed before its object is released and a
  // new one is made.
  if (m_pDlg) {
    if (m_pDlg->GetSafeHwnd()) m_pDlg->DestroyWindow();
    SetWinsDlg(nullptr);
  }
  m_pOwnDlg = std::make_unique<CVSvyWinsDlg>(this);
  m_pDlg = m_pOwnDlg.get();
  if (!m_pDlg->Create()) {
    // A pane without its dialog is not kept: both are taken down, and the caller gets 0.
    SetWinsDlg(nullptr);
    DestroyWindow();
    return 0;
  }
  m_szNeed = SvyPaneSizeAround(this, m_pDlg, kMargin);
  PlaceDlg();
  // Set last, so it replaces a floating size that OnSize may have stored during creation.
  m_szFloat = m_szNeed;
  return 1;
}

void CVSvyWinsBar::PlaceDlg() { SvyPlacePaneDialog(this, m_pDlg, kMargin); }

void CVSvyWinsBar::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  // Docked sizes are not stored, so docking does not change the size the pane floats with later.
  if (IsFloating()) m_szFloat = CSize(cx, cy);
  PlaceDlg();
}

// Left empty so that a right click does not reach the base pane's handling.
void CVSvyWinsBar::OnContextMenu(CWnd*, CPoint) {}

void CVSvyWinsBar::SetuptData() {
  if (!m_pDlg || !m_pDlg->GetSafeHwnd()) return;
  m_pDlg->SetupData();
  m_pDlg->ShowWindow(SW_SHOW);
}

void CVSvyWinsBar::AfterLoadData() {
  if (m_pDlg) m_pDlg->RestoreCurrentButton();
}

void CVSvyWinsBar::SetWinsDlg(CVSvyWinsDlg* pDlg) {
  // Deletes the pane's own dialog unless that same one is passed in. A dialog set here is not
  // owned by the pane.
  if (m_pOwnDlg && m_pOwnDlg.get() != pDlg) m_pOwnDlg.reset();
  m_pDlg = pDlg;
}

UINT CVSvyWinsBar::GetCurrentID() const { return m_pDlg ? m_pDlg->GetCurrentButton() : SVYWINS_GROUP1_FIRST; }

void CVSvyWinsBar::OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record,
                                 PARTDB_BLKTYPE block, unsigned short n) {
  // Events of other block types, or without a dialog, are neither recorded nor passed on.
  if (!m_pDlg || (block != 3 && block != 8)) return;
  m_events.push_back({type, mode, record, block, n});
  m_pDlg->OnPartDbEvent((int)type, (int)mode, (DWORD)record, (int)block, n);
}

void CVSvyWinsBar::OnDocTblEvent(tagDOCTBLE_VENT_TYPE nKind, COleVariant varDocNo) {
  if (m_pDlg) m_pDlg->OnDocTblEvent((int)nKind, COleVariant(varDocNo));
  varDocNo.Clear();
}

void CVSvyWinsBar::ChangeFrameLook() {
  if (m_pDlg && m_pDlg->GetSafeHwnd()) m_pDlg->ApplyFrameLook();
}

void CVSvyWinsBar::DrawMarking() {
  if (!m_pDlg) return;
  m_pDlg->DrawMarking(FALSE);
  m_pDlg->DrawMarking(TRUE);
}

BOOL CVSvyWinsBar::OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) {
  const BOOL ok = CVBasePane::OnBeforeFloat(rectFloat, dockMethod);
  // The base may change the rectangle, so the size is put in after it, keeping the top left
  // corner: left 100 and width 320 give right 420.
  rectFloat.right = rectFloat.left + m_szFloat.cx;
  rectFloat.bottom = rectFloat.top + m_szFloat.cy;
  return ok;
}

void CVSvyWinsBar::GetMinSize(CSize& size) const {
  CVBasePane::GetMinSize(size);
  if (!SvyGetMainFrame() || !CVSvyFrameWnd::IsEnablePaneMinSize()) return;
  // The larger of the base's minimum and the dialog's need wins in each direction. A need of 300 x
  // 200 over a base of 100 x 50 gives 300 x 200, and 300 x 229 when docked.
  size.cx = std::max(size.cx, m_szNeed.cx);
  size.cy = std::max(size.cy, m_szNeed.cy);
  if (IsDocked()) size.cy += 29;
}

int CVSvyWinsBar::AllowShowOnPaneMenu() const {
  CVDocument* doc = TlkGetActiveDocument();
  // Without an active document the answer is 0, as for a document of system 4.
  return doc && doc->GetSysNo() != kCadSysNo ? 1 : 0;
}

BOOL CVSvyWinsBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  // Loading and saving must build the section with the same key, or a saved state is not found
  // again. The base call is handed over as a function for the helper to run.
  return SvyLoadBarState(GetProfileSectionA(lpszProfileName, nIndex, uiID, kStateKey),
                         [&] { return CVBasePane::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvyWinsBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSectionA(lpszProfileName, nIndex, uiID, kStateKey),
                         [&] { return CVBasePane::SaveState(lpszProfileName, nIndex, uiID); });
}
