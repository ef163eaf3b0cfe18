// The survey frame's settings: the record's setters, the DM draw switches reached through
// the frame, and the values the application profile keeps per call.
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CWinApp.h"

namespace {

// the overall-view pane's drawing options: draw through a temporary image, and its variant
constexpr DWORD kAllWinTempImage = 1u << 29;
constexpr DWORD kAllWinTempImageEx = 1u << 30;

// Without an application object reads give the default and writes are dropped, so the callers need
// no test of their own.
int ProfileInt(LPCSTR key, int nDefault) {
  CWinApp* app = AfxGetApp();
  return app ? (int)app->GetProfileInt(SVYFRAME_SECTION, key, nDefault) : nDefault;
}
void WriteInt(LPCSTR key, int n) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(SVYFRAME_SECTION, key, n);
}
CString ProfileString(LPCSTR key) {
  CWinApp* app = AfxGetApp();
  return app ? app->GetProfileString(SVYFRAME_SECTION, key, "") : CString();
}
void WriteString(LPCSTR key, LPCSTR value) {
  // Null is stored as empty text, because WriteProfileString takes a null value as an order to
  // delete the entry.
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(SVYFRAME_SECTION, key, value ? value : "");
}

}  // namespace

// Like the setters below, it does nothing while there is no settings record; the value is not kept
// for later.
void CVSvyFrameWnd::SetPzOrderPartDoc(unsigned char n) {
  if (m_pSettings) m_pSettings->nPzOrderPartDoc = n;
}
void CVSvyFrameWnd::SetPzOrderCadDoc(unsigned char n) {
  if (m_pSettings) m_pSettings->nPzOrderCadDoc = n;
}
void CVSvyFrameWnd::SetPzPaintOrder(unsigned char n) {
  if (m_pSettings) m_pSettings->nPzOrderPaint = n;
}
void CVSvyFrameWnd::SetPZExFontSw(unsigned char n) {
  if (m_pSettings) m_pSettings->bPzExFontSw = n;
}
void CVSvyFrameWnd::SetPZExFontName(const CString& name) {
  if (m_pSettings) m_pSettings->strPzExFontName = name;
}

void CVSvyFrameWnd::SetDemDrawTempImageMode(unsigned char n) {
  if (!m_pSettings) return;
  // The value is stored before the pane is updated, because the update reads the mode back through
  // its getter.
  m_pSettings->bDrawTempImageMode = n;
  ApplyTempImageModeToAllWinPane();
}

void CVSvyFrameWnd::ApplyTempImageModeToAllWinPane() {
  CVAllWinPane* pane = PAllWinPane();
  if (!pane) return;
  // The variant bit is cleared in both modes and the pane's other options are kept. With the mode
  // on, 0x40000001 becomes 0x20000001; with it off, 0x00000001.
  DWORD dw = pane->GetDrawOption() & ~kAllWinTempImageEx;
  if (GetDemDrawTempImageMode()) dw |= kAllWinTempImage;
  else dw &= ~kAllWinTempImage;
  pane->SetDrawOption(dw);
}

BOOL CVSvyFrameWnd::GetDmDraw(UINT nID) const {
  // Without the filter bar everything counts as drawn, while SetDmDraw then changes nothing and
  // returns FALSE.
  return m_pDmFilterBar ? (m_pDmFilterBar->GetBaseDrawFilter(nID) ? TRUE : FALSE) : TRUE;
}

BOOL CVSvyFrameWnd::SetDmDraw(UINT nID, BOOL bOn) {
  return m_pDmFilterBar ? (m_pDmFilterBar->SetBaseDrawFilter(nID, bOn) ? TRUE : FALSE) : FALSE;
}

// The default holds until a value has been written: this mode starts on, the sheet mode below
// starts off.
BOOL CVSvyFrameWnd::GetModeCmdPain() const { return ProfileInt("_ModePainCmd", 1) != 0; }
void CVSvyFrameWnd::SetModeCmdPain(BOOL b) { WriteInt("_ModePainCmd", b ? 1 : 0); }
BOOL CVSvyFrameWnd::GetModeCmdSheet() const { return ProfileInt("_ModeSheetCmd", 0) != 0; }
void CVSvyFrameWnd::SetModeCmdSheet(BOOL b) { WriteInt("_ModeSheetCmd", b ? 1 : 0); }
BOOL CVSvyFrameWnd::ReadArrangeToolBarMode() const { return ProfileInt("_ARRANGETOOLBAR", 1) != 0; }
// The number is stored as given, but the reader only asks whether it is zero, so a stored 2 reads
// back as TRUE. The two modes below work the same way.
void CVSvyFrameWnd::WriteArrangeToolBarMode(int n) { WriteInt("_ARRANGETOOLBAR", n); }
BOOL CVSvyFrameWnd::ReadAutoPartPaneMode() const { return ProfileInt("_AUTOPARTPANE", 1) != 0; }
void CVSvyFrameWnd::WriteAutoPartPaneMode(int n) { WriteInt("_AUTOPARTPANE", n); }
BOOL CVSvyFrameWnd::ReadAutoSvyFlowBarMode() const { return ProfileInt("_AUTOSVYFLOWBAR", 1) != 0; }
void CVSvyFrameWnd::WriteAutoSvyFlowBarMode(int n) { WriteInt("_AUTOSVYFLOWBAR", n); }
CString CVSvyFrameWnd::ReadRecentCategory() const { return ProfileString("_RECENTCATEGORY"); }
void CVSvyFrameWnd::WriteRecentCategory(LPCSTR lpszName) { WriteString("_RECENTCATEGORY", lpszName); }

CString CVSvyFrameWnd::ReadDetachMiniCmdPaneGroup(UINT nSysNo) const {
  // 0 stands for the system of the active document, or the part system, 3, when none is open.
  if (nSysNo == 0) {
    CVDocument* doc = TlkGetActiveDocument();
    nSysNo = doc ? doc->GetSysNo() : 3;
  }
  CString key;
  // The number is padded with zeros to five places: system 3 reads "_DetachCmdGroup_00003".
  key.Format("%s_%05d", "_DetachCmdGroup", nSysNo);
  return ProfileString(key);
}

void CVSvyFrameWnd::UpdateSvyDrawSwBar() {
  if (m_pDrawSwBar) m_pDrawSwBar->UpdateData();
}
