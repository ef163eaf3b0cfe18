/*
 * Fills and lays out a toolbar control and keeps its button states current. Loading a toolbar
 * resource sets the buttons, then the sizes, then the bitmap, whose strip is loaded with the image
 * width just set. Button data lives in the control and is read and written as TBBUTTON records.
 * During an update each button that is not a separator passes through CToolCmdUI, which sends the
 * resulting state back by command id.
 */
#include "mfc/CToolBar.h"

#include <vector>

#include "mfc/CDynLinkLibrary.h"
#include "win32/ControlPaint.h"
#include "win32/Resources.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {
// For a separator the control reads iBitmap as a width in pixels, not as an image number.
constexpr int kSeparatorWidth = 6;
constexpr COLORREF kButtonFaceGrey = RGB(192, 192, 192);
}  // namespace

// The bar owns its image strip and destroys it here and when LoadBitmap replaces it.
CToolBar::~CToolBar() { svy::DestroyImageStrip(m_hImages); }

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  m_cxLeftBorder = rcBorders.left;
  m_cxRightBorder = rcBorders.right;
  m_cyTopBorder = rcBorders.top;
  m_cyBottomBorder = rcBorders.bottom;
  if (!CreateBar(TOOLBARCLASSNAME, dwCtrlStyle, dwStyle, pParentWnd, nID)) return FALSE;
  // The control must know the structure size before any button is added. The sizes follow because
  // earlier SetSizes calls, made without a window, were only stored.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  SetSizes(m_sizeButton, m_sizeImage);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(LPCTSTR name) {
  UINT id = svy::ResourceId(name);
  return id ? LoadToolBar(id) : FALSE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  HINSTANCE h = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_TOOLBAR);
  svy::ResourceSet* rs = svy::ModuleResources(h);
  const svy::ToolBarTemplate* t = rs ? rs->FindToolBar(nIDResource) : nullptr;
  if (!t) return FALSE;
  if (!SetButtons(t->buttons.data(), (int)t->buttons.size())) return FALSE;
  // The margin of 7 leaves room for the button's edges: a 16 by 15 image gives a 23 by 22 button.
  SetSizes(SIZE{t->width + 7, t->height + 7}, SIZE{t->width, t->height});
  return LoadBitmap(nIDResource);
}

BOOL CToolBar::LoadBitmap(LPCTSTR name) {
  UINT id = svy::ResourceId(name);
  return id ? LoadBitmap(id) : FALSE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  HINSTANCE h = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_BITMAP);
  HIMAGELIST images = svy::LoadImageStrip(h, nIDResource, m_sizeImage.cx, kButtonFaceGrey);
  // The new strip is loaded before the old one is destroyed, so a failed load leaves the present
  // images in use.
  if (!images) return FALSE;
  svy::DestroyImageStrip(m_hImages);
  m_hImages = images;
  SendMessage(TB_SETIMAGELIST, 0, (LPARAM)images);
  return TRUE;
}

// Replaces all buttons and needs the window to exist. Null ids gives every entry command 0.
BOOL CToolBar::SetButtons(const UINT* ids, int n) {
  if (!m_hWnd || n < 0) return FALSE;
  while (SendMessage(TB_BUTTONCOUNT) > 0) SendMessage(TB_DELETEBUTTON, 0);
  std::vector<TBBUTTON> buttons;
  int image = 0;
  for (int i = 0; i < n; ++i) {
    TBBUTTON b{};
    b.idCommand = ids ? (int)ids[i] : 0;
    if (b.idCommand == ID_SEPARATOR) {
      b.fsStyle = TBSTYLE_SEP;
      b.iBitmap = kSeparatorWidth;
    } else {
      b.fsState = TBSTATE_ENABLED;
      // Separators use up no image: a button, a separator and a button get images 0 and 1 for the
      // two buttons.
      b.iBitmap = image++;
    }
    buttons.push_back(b);
  }
  // An empty list counts as success without asking the control.
  return buttons.empty() || SendMessage(TB_ADDBUTTONSA, buttons.size(), (LPARAM)buttons.data());
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
  // Without a window the sizes are only kept; CreateEx sends them later.
  if (!m_hWnd) return;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
  Invalidate();
}

UINT CToolBar::GetItemID(int i) const {
  TBBUTTON b{};
  return SendMessage(TB_GETBUTTON, i, (LPARAM)&b) ? (UINT)b.idCommand : 0;
}

void CToolBar::GetItemRect(int i, LPRECT lpRect) const {
  // When the control gives no rectangle, the caller gets an empty one instead of stale values.
  if (lpRect && !SendMessage(TB_GETITEMRECT, i, (LPARAM)lpRect)) *lpRect = RECT{};
}

// Packs the style in the low word and the state in the high word with the enabled bit (4)
// inverted: an enabled plain button has high word 0, a disabled one 4.
UINT CToolBar::GetButtonStyle(int i) const {
  TBBUTTON b{};
  if (!SendMessage(TB_GETBUTTON, i, (LPARAM)&b)) return 0;
  // the class library's TBBS_DISABLED is the control's missing TBSTATE_ENABLED
  return MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
}

// Reads the button first so that its command and image survive the change of style.
void CToolBar::SetButtonStyle(int i, UINT nStyle) {
  UINT id = 0, old = 0;
  int image = 0;
  GetButtonInfo(i, id, old, image);
  SetButtonInfo(i, id, nStyle, image);
}

void CToolBar::GetButtonInfo(int i, UINT& nID, UINT& nStyle, int& iImage) const {
  TBBUTTON b{};
  // For an invalid index the output arguments keep their values, so callers should initialise
  // them.
  if (!SendMessage(TB_GETBUTTON, i, (LPARAM)&b)) return;
  nID = (UINT)b.idCommand;
  nStyle = MAKELONG(b.fsStyle, b.fsState ^ TBSTATE_ENABLED);
  iImage = b.iBitmap;
}

void CToolBar::SetButtonInfo(int i, UINT nID, UINT nStyle, int iImage) {
  TBBUTTON b{};
  // Starts from the present record so that fields not given here, such as the text and the user
  // data, are kept.
  if (!SendMessage(TB_GETBUTTON, i, (LPARAM)&b)) return;
  b.idCommand = (int)nID;
  b.fsStyle = (BYTE)LOWORD(nStyle);
  // Inverting the same bit again undoes the packing of GetButtonInfo.
  b.fsState = (BYTE)(HIWORD(nStyle) ^ TBSTATE_ENABLED);
  b.iBitmap = iImage;
  // Deleting first frees index i, so the insertion puts the button back in its old place.
  SendMessage(TB_DELETEBUTTON, i);
  SendMessage(TB_INSERTBUTTONA, i, (LPARAM)&b);
}

// Adds up the button extents along the bar. Horizontally, with zero borders and 22 high buttons,
// rectangles 23, 23, 6 and 23 wide give 75 by 26. A stretched bar reports 32767 as its length.
CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  int n = GetCount();
  int along = 0;
  for (int i = 0; i < n; ++i) {
    RECT r{};
    GetItemRect(i, &r);
    along += bHorz ? r.right - r.left : r.bottom - r.top;
  }
  CSize size;
  // the control keeps two pixels above its buttons and as many below
  int across = (bHorz ? m_sizeButton.cy : m_sizeButton.cx) + 4 + m_cyTopBorder + m_cyBottomBorder;
  if (bHorz) size = CSize(bStretch ? 32767 : along + m_cxLeftBorder + m_cxRightBorder, across);
  else size = CSize(across, bStretch ? 32767 : along + m_cyTopBorder + m_cyBottomBorder);
  return size;
}

// The requested length is ignored; only the stretch and direction bits of nMode matter.
CSize CToolBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  auto* target = reinterpret_cast<CCmdTarget*>(pTarget);
  CToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)GetCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    TBBUTTON b{};
    if (!SendMessage(TB_GETBUTTON, state.m_nIndex, (LPARAM)&b) || (b.fsStyle & TBSTYLE_SEP)) continue;
    state.m_nID = (UINT)b.idCommand;
    state.DoUpdate(target, bDisableIfNoHndler);
    // An update handler may destroy the bar's window; the loop must then stop sending to it.
    if (!m_hWnd) return;
  }
}

// Returns the command id under the point, or -1 off the buttons and over separators.
INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  POINT p = point;
  int i = (int)SendMessage(TB_HITTEST, 0, (LPARAM)&p);
  TBBUTTON b{};
  if (i < 0 || !SendMessage(TB_GETBUTTON, i, (LPARAM)&b) || (b.fsStyle & TBSTYLE_SEP)) return -1;
  // Accepts the shortest version of the structure too, since the fields written here all lie
  // within it.
  if (pTI && pTI->cbSize >= TTTOOLINFOA_V1_SIZE) {
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)b.idCommand;
    GetItemRect(i, &pTI->rect);
    // Makes the tooltip ask for its text by notification when it is about to show.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return b.idCommand;
}

void CToolCmdUI::Enable(BOOL bOn) {
  // Tells DoUpdate that a handler has decided the state, so it does not disable the button for
  // want of one.
  m_bEnableChanged = TRUE;
  auto* bar = static_cast<CToolBar*>(m_pOther);
  bar->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? 1 : 0, 0));
}

// The button is found by command id, not by index. Any nonzero value checks it, so the
// indeterminate value 2 looks the same as 1.
void CToolCmdUI::SetCheck(int nCheck) {
  auto* bar = static_cast<CToolBar*>(m_pOther);
  bar->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck ? 1 : 0, 0));
}
