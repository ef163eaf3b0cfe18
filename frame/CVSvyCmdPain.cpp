/*
 * Fits a dockable pane round a dialog that lives elsewhere. SetChild records the dialog and its
 * window handle, takes the size limits from its size control, and floats or docks the pane. From
 * then on window messages do the work: sizing lays the dialog out, size queries answer with its
 * limits, and closing the pane destroys its window. The handle is kept beside the pointer because
 * it can still be tested once the dialog object is gone. DumpSystemMetrics at the end is a
 * separate diagnostic that shares nothing with the pane.
 */
#include "frame/CVSvyCmdPain.h"

#include <cstdio>
#include <cstring>

#include "frame/SvyBarState.h"
#include "framelib/CVDocView.h"
#include "framelib/CMFCToolBarButton.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "gdi/WinGdi.h"
#include "suite/CVfxDialog.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"

SVY_IMPLEMENT_SERIAL(CVSvyCmdPain, CVBasePane, 1)

BEGIN_MESSAGE_MAP(CVSvyCmdPain, CVBasePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_GETMINMAXINFO()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
// Runs what waits in the queue. A quit is posted again with its code and ends the drain,
// so the host's loop still sees it.
void DrainMessages() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      // The loop must end here: going on would fetch the quit that was just posted, again and
      // again.
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// At most nMax bytes of a text, cut at a whole character.
CString CutWhole(const CString& s, int nMax) {
  // Steps through the text by characters of one or two bytes. With a limit of 255 and 128 two-byte
  // characters, n reaches 254, the next step would make 256, and 254 bytes are returned.
  const char* p = s;
  int n = 0, len = s.GetLength();
  while (n < len) {
    // A lead byte standing last in the text counts as a single byte, so n cannot pass the length.
    int step = _ismbblead((BYTE)p[n]) && n + 1 < len ? 2 : 1;
    if (n + step > nMax) break;
    n += step;
  }
  return s.Left(n);
}

// The dialog's least and largest sizes from its size control; FALSE without one.
BOOL DialogMinMax(CVfxDialog* pDlg, MINMAXINFO& mmi) {
  iSizControl* siz = pDlg ? pDlg->GetSizControl() : nullptr;
  if (!siz) return FALSE;
  // Cleared first, so a limit the control does not set stays 0, which OnGetMinMaxInfo takes as no
  // maximum.
  mmi = MINMAXINFO{};
  return siz->OnGetMinMaxInfo(&mmi);
}
}  // namespace

BOOL CVSvyCmdPain::Init(CWnd* pParent) {
  // The pane starts without a caption; SetChild gives it the dialog's text when it floats the
  // pane.
  return CDockablePane::Create("", pParent, CSize(200, 200), TRUE, 4103,
                               WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE,
                               AFX_CBRS_REGULAR_TABS, 0x0F);
}

BOOL CVSvyCmdPain::IsChildWindow() const { return m_hChild && ::IsWindow(m_hChild); }

void CVSvyCmdPain::SetChild(CVfxDialog* pDlg, BOOL bFloat, CRect) {
  m_pChild = pDlg;
  m_hChild = pDlg ? pDlg->GetSafeHwnd() : nullptr;
  // A null dialog, or one without a window, only replaces the stored child: the pane stays where
  // it is and the former dialog is not destroyed.
  if (!IsChildWindow()) return;
  // Waiting messages are handled before the dialog's limits and the pane's rectangle are read.
  DrainMessages();
  MINMAXINFO mmi;
  if (pDlg->GetSizControl()) {
    if (DialogMinMax(pDlg, mmi)) {
      // These sizes must be stored before the pane floats, because OnBeforeFloat takes the
      // floating size from m_sizeFloat.
      m_sizeFloat = CSize(mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y);
      m_sizeMin = m_sizeFloat;
    }
    if (bFloat) {
      CRect r;
      GetWindowRect(&r);
      // Only the top left corner counts here, since OnBeforeFloat recomputes right and bottom; a
      // pane at 100, 200 asks for 94, 173.
      r.left -= 6;
      r.top -= 27;
      CString text;
      pDlg->GetWindowText(text);
      if (!text.IsEmpty()) SetWindowText(CutWhole(text, 255));
      FloatPane(r, DM_UNKNOWN, true);
      // Laid out explicitly, as floating at an unchanged size need not bring a size message.
      LayoutChildren();
    } else if (auto* frame = dynamic_cast<CVFrameWnd*>(TlkGetMainWnd())) {
      // Docking needs the main window to be a CVFrameWnd; under another kind of main window the
      // pane is left as it is.
      frame->DockingPane(AFX_IDW_DOCKBAR_LEFT, this);
    }
  }
  DrainMessages();
}

void CVSvyCmdPain::LayoutChildren() {
  if (!GetSafeHwnd()) return;
  // The first call only asks which area the bars leave, and moves nothing. The dialog is placed in
  // that area, and the last call then really positions the bars.
  RepositionBars(0xE800, 0xE8FF, 0, reposQuery, &m_rcChild);
  if (IsChildWindow())
    ::MoveWindow(m_hChild, m_rcChild.left, m_rcChild.top, m_rcChild.Width(), m_rcChild.Height(), TRUE);
  RepositionBars(0xE800, 0xE8FF, 0);
}

int CVSvyCmdPain::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CVBasePane::OnCreate(lpCreateStruct) == -1) return -1;
  HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT);
  // The second stock font is a fallback for when the first cannot be had.
  if (!font) font = ::GetStockObject(ANSI_VAR_FONT);
  SendMessage(WM_SETFONT, (WPARAM)font, FALSE);
  return 0;
}

void CVSvyCmdPain::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  // A minimised pane has no useful client area, and laying out then would squeeze the dialog to
  // nothing.
  if (nType != SIZE_MINIMIZED) LayoutChildren();
}

void CVSvyCmdPain::OnDestroy() { CVBasePane::OnDestroy(); }

void CVSvyCmdPain::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  // The default handling fills the structure first, so whatever the dialog does not limit keeps
  // the system's value.
  Default();
  MINMAXINFO mmi;
  if (!IsChildWindow() || !DialogMinMax(m_pChild, mmi)) return;
  lpMMI->ptMinTrackSize = mmi.ptMinTrackSize;
  // Each axis is taken alone: a maximum of 0 by 600 keeps the system's width limit and caps only
  // the height at 600.
  if (mmi.ptMaxTrackSize.x) lpMMI->ptMaxTrackSize.x = mmi.ptMaxTrackSize.x;
  if (mmi.ptMaxTrackSize.y) lpMMI->ptMaxTrackSize.y = mmi.ptMaxTrackSize.y;
  // The query also moves the dialog back to the client area's corner, without changing its size.
  CRect rc;
  GetClientRect(&rc);
  ::SetWindowPos(m_hChild, nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVSvyCmdPain::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

BOOL CVSvyCmdPain::PreTranslateMessage(MSG* pMsg) {
  CView* view = TlkGetActiveView();
  BOOL drawingView = view && view->IsKindOf(RUNTIME_CLASS(CVDocView));
  if (pMsg->message == WM_MOUSEWHEEL && drawingView) {
    // The wheel message carries screen coordinates, which are negative on a monitor left of or
    // above the main one. The casts to short keep the sign: a low word of 0xFFF6 is -10, not
    // 65526.
    CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    CRect r;
    GetWindowRect(&r);
    if (!r.PtInRect(pt)) {
      // A wheel turn outside the pane belongs to the drawing. It is posted to the view, and TRUE
      // stops it from being dispatched here as well.
      view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
  }
  // Key presses go to the drawing view wherever the pointer is, so the dialog's controls get none
  // through this path while such a view is active.
  if (pMsg->message == WM_KEYDOWN && drawingView) {
    view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CVBasePane::PreTranslateMessage(pMsg);
}

void CVSvyCmdPain::OnPressCloseButton() {
  // The base class decides first whether the pane closes; the dialog's window is destroyed only
  // when the pane is really hidden afterwards.
  CVBasePane::OnPressCloseButton();
  // the dialog may be a modeless one that deletes itself with its window: only its
  // handle is used from here on
  if (!IsVisible() && IsChildWindow()) ::DestroyWindow(m_hChild);
}

BOOL CVSvyCmdPain::OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) {
  BOOL ok = CVBasePane::OnBeforeFloat(rectFloat, dockMethod);
  // The size comes from the dialog's minimum whatever rectangle is passed in: with left 94, top
  // 173 and a size of 300 by 400, right becomes 394 and bottom 573.
  rectFloat.right = rectFloat.left + m_sizeFloat.cx;
  rectFloat.bottom = rectFloat.top + m_sizeFloat.cy;
  return ok;
}

void CVSvyCmdPain::GetMinSize(CSize& size) const {
  CVBasePane::GetMinSize(size);
  // The dialog's minimum holds only for a floating pane; a docked one keeps the framework's. Each
  // axis takes the larger value, so 50 by 300 against 200 by 100 gives 200 by 300.
  if (!IsFloating()) return;
  if (m_sizeMin.cx > size.cx) size.cx = m_sizeMin.cx;
  if (m_sizeMin.cy > size.cy) size.cy = m_sizeMin.cy;
}

BOOL CVSvyCmdPain::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  // The lambda captures this call's arguments by reference, so it must not be kept beyond the
  // call.
  return SvyLoadBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "SvyCmdPain"),
                         [&] { return CVBasePane::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvyCmdPain::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "SvyCmdPain"),
                         [&] { return CVBasePane::SaveState(lpszProfileName, nIndex, uiID); });
}

void DumpSystemMetrics() {
  struct Metric {
    const char* name;
    int index;
  };
  static const Metric kMetrics[] = {
      {"SM_ARRANGE", SM_ARRANGE},
      {"SM_CLEANBOOT", SM_CLEANBOOT},
      {"SM_CMONITORS", SM_CMONITORS},
      {"SM_CMOUSEBUTTONS", SM_CMOUSEBUTTONS},
      {"SM_CXBORDER", SM_CXBORDER},
      {"SM_CYBORDER", SM_CYBORDER},
      {"SM_CXCURSOR", SM_CXCURSOR},
      {"SM_CYCURSOR", SM_CYCURSOR},
      {"SM_CXDLGFRAME", SM_CXDLGFRAME},
      {"SM_CYDLGFRAME", SM_CYDLGFRAME},
      {"SM_CXDOUBLECLK", SM_CXDOUBLECLK},
      {"SM_CYDOUBLECLK", SM_CYDOUBLECLK},
      {"SM_CXDRAG", SM_CXDRAG},
      {"SM_CYDRAG", SM_CYDRAG},
      {"SM_CXEDGE", SM_CXEDGE},
      {"SM_CYEDGE", SM_CYEDGE},
      {"SM_CXFIXEDFRAME", SM_CXFIXEDFRAME},
      {"SM_CYFIXEDFRAME", SM_CYFIXEDFRAME},
      {"SM_CXFRAME", SM_CXFRAME},
      {"SM_CYFRAME", SM_CYFRAME},
      {"SM_CXFULLSCREEN", SM_CXFULLSCREEN},
      {"SM_CYFULLSCREEN", SM_CYFULLSCREEN},
      {"SM_CXHSCROLL", SM_CXHSCROLL},
      {"SM_CYHSCROLL", SM_CYHSCROLL},
      {"SM_CXHTHUMB", SM_CXHTHUMB},
      {"SM_CXICON", SM_CXICON},
      {"SM_CYICON", SM_CYICON},
      {"SM_CXICONSPACING", SM_CXICONSPACING},
      {"SM_CYICONSPACING", SM_CYICONSPACING},
      {"SM_CXMAXIMIZED", SM_CXMAXIMIZED},
      {"SM_CYMAXIMIZED", SM_CYMAXIMIZED},
      {"SM_CXMAXTRACK", SM_CXMAXTRACK},
      {"SM_CYMAXTRACK", SM_CYMAXTRACK},
      {"SM_CXMENUCHECK", SM_CXMENUCHECK},
      {"SM_CYMENUCHECK", SM_CYMENUCHECK},
      {"SM_CXMENUSIZE", SM_CXMENUSIZE},
      {"SM_CYMENUSIZE", SM_CYMENUSIZE},
      {"SM_CXMIN", SM_CXMIN},
      {"SM_CYMIN", SM_CYMIN},
      {"SM_CXMINIMIZED", SM_CXMINIMIZED},
      {"SM_CYMINIMIZED", SM_CYMINIMIZED},
      {"SM_CXMINSPACING", SM_CXMINSPACING},
      {"SM_CYMINSPACING", SM_CYMINSPACING},
      {"SM_CXMINTRACK", SM_CXMINTRACK},
      {"SM_CYMINTRACK", SM_CYMINTRACK},
      {"SM_CXSCREEN", SM_CXSCREEN},
      {"SM_CYSCREEN", SM_CYSCREEN},
      {"SM_CXSIZE", SM_CXSIZE},
      {"SM_CYSIZE", SM_CYSIZE},
      {"SM_CXSIZEFRAME", SM_CXSIZEFRAME},
      {"SM_CYSIZEFRAME", SM_CYSIZEFRAME},
      {"SM_CXSMICON", SM_CXSMICON},
      {"SM_CYSMICON", SM_CYSMICON},
      {"SM_CXSMSIZE", SM_CXSMSIZE},
      {"SM_CYSMSIZE", SM_CYSMSIZE},
      {"SM_CXVIRTUALSCREEN", SM_CXVIRTUALSCREEN},
      {"SM_CYVIRTUALSCREEN", SM_CYVIRTUALSCREEN},
      {"SM_CXVSCROLL", SM_CXVSCROLL},
      {"SM_CYVSCROLL", SM_CYVSCROLL},
      {"SM_CYCAPTION", SM_CYCAPTION},
      {"SM_CYKANJIWINDOW", SM_CYKANJIWINDOW},
      {"SM_CYMENU", SM_CYMENU},
      {"SM_CYSMCAPTION", SM_CYSMCAPTION},
      {"SM_CYVTHUMB", SM_CYVTHUMB},
      {"SM_DBCSENABLED", SM_DBCSENABLED},
      {"SM_DEBUG", SM_DEBUG},
      {"SM_IMMENABLED", SM_IMMENABLED},
      {"SM_MENUDROPALIGNMENT", SM_MENUDROPALIGNMENT},
      {"SM_MIDEASTENABLED", SM_MIDEASTENABLED},
      {"SM_MOUSEPRESENT", SM_MOUSEPRESENT},
      {"SM_MOUSEWHEELPRESENT", SM_MOUSEWHEELPRESENT},
      {"SM_NETWORK", SM_NETWORK},
      {"SM_PENWINDOWS", SM_PENWINDOWS},
      {"SM_REMOTESESSION", SM_REMOTESESSION},
      {"SM_SECURE", SM_SECURE},
      {"SM_SAMEDISPLAYFORMAT", SM_SAMEDISPLAYFORMAT},
      {"SM_SHOWSOUNDS", SM_SHOWSOUNDS},
      {"SM_SLOWMACHINE", SM_SLOWMACHINE},
      {"SM_SWAPBUTTON", SM_SWAPBUTTON},
      {"SM_XVIRTUALSCREEN", SM_XVIRTUALSCREEN},
      {"SM_YVIRTUALSCREEN", SM_YVIRTUALSCREEN},
  };
  for (const Metric& m : kMetrics) {
    char line[64];
    // The longest name has 20 characters, so the values line up and a line fits the buffer with
    // room to spare. A screen width of 1920 prints SM_CXSCREEN, nine spaces and [1920].
    snprintf(line, sizeof line, "%-20s[%d]\n", m.name, ::GetSystemMetrics(m.index));
    OutputDebugString(line);
  }
}
